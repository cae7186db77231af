// The real play scene run by a program instead of a person: the game's content
// and tables, a player record in a store of the driver's choosing, a driven
// clock, and the director stepped with a fixed dt; a player object taps.
// Benchmarks, balance runs and soaks build one, step it and read the scene.
//
//   app::PlayDriver driver({resDir});
//   app::NearestFishPlayer player;
//   driver.setPlayer(&player);
//   if (driver.start()) driver.run(216000);  // an hour of play at 60 frames a second
//
// The engine starts and steps through the one runtime (engine/runtime):
// without drawing no window or GL context is needed (pictures stay
// undecoded); with `draw` the caller's current GL context draws every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Types.h"
#include "engine/runtime/Runtime.h"
#include "gex/Form.h"

class FormMap;
class Fish;

namespace engine {
class Renderer;
class Touch;
}  // namespace engine

namespace app {

class PlayDriver;

/// Someone at the screen: called before every frame, touches the sea through
/// the driver's press, move and release.
class PlayPlayer {
 public:
  virtual ~PlayPlayer() = default;
  virtual void beforeFrame(PlayDriver& driver) = 0;
};

/// The automatic player: keeps a finger on the nearest swimming fish the
/// cannon can turn to (continuous fire at the cannon's own rate), puts it
/// down again whenever the scene stopped following it, and closes any dialog
/// a tap opened (it buys nothing).
class NearestFishPlayer : public PlayPlayer {
 public:
  void beforeFrame(PlayDriver& driver) override;
  /// The fish aimed at in the last frame (nullptr: none in reach).
  const Fish* target() const { return _target; }
  /// Dialogs closed so far.
  int dialogsClosed() const { return _dialogsClosed; }
  /// When on, fish in front of the scene's buttons (layout names ending in
  /// "_btn") are passed over, so that a tap never changes the cannon, the
  /// multiplier or starts a skill. Off by default.
  void setAvoidButtons(bool on) { _avoidButtons = on; }

 private:
  /// The visible buttons' areas in the form's space.
  void findButtons(const FormMap& form);
  bool isOnButton(const engine::Vec2& p) const;

  const Fish* _target = nullptr;
  int _dialogsClosed = 0;
  bool _avoidButtons = false;
  std::vector<engine::Rect> _buttons;
  int _buttonFrames = 0;  ///< frames until the button areas are found again
};

/// Makes the loaded player record a seasoned player's: past the welcome and
/// daily gifts (the daily one taken at `nowEpochSeconds`), at least `level`
/// with every skill unlocked, holding `coins`. The driver's sea starts from
/// it, and so does the browser build's benchmark.
void makeSeasonedPlayer(int level, int coins, int64_t nowEpochSeconds);
/// The seasoned player the driver plays by default.
constexpr int kSeasonedLevel = 15;
constexpr int kSeasonedCoins = 100000000;

class PlayDriver {
 public:
  struct Options {
    /// The content folder (build/<preset>/res); names the pack lacks are read here.
    std::string resDir;
    /// Folder of the resource pack "zuka_res"; empty: loose files only.
    std::string packDir;
    /// The key-value store file; empty: a store in memory only (the record is
    /// still encoded every time the scene saves it, but never written out).
    std::string storePath;
    /// A folder searched before resDir: a copy of "gres/..." with edited files
    /// (balance runs on hand-edited tables); empty: none.
    std::string overlayDir;
    uint32_t seed = 7;
    /// Where the driven clock starts, milliseconds since 1970; 0: 2026-01-01
    /// 00:00 UTC. The sea reseeds its random source from the clock's seconds,
    /// so runs that should differ start at different times.
    uint64_t startMillis = 0;
    /// Seconds of game time per frame.
    float dt = 1.f / 60.f;
    /// Draws every frame (the caller's GL context is current): the runtime
    /// makes the GL defaults, the built-in programs and the renderer.
    bool draw = false;
    /// Window size in pixels, for the view the scene and its touches use: by
    /// default the design size, one pixel a point.
    engine::Size frameSize = gex::Form::kDesignSize;
    /// A seasoned player: past the welcome and daily gifts, this level with its
    /// skills unlocked (no guide holds the taps back) and these coins. A level
    /// of 0 leaves the stored (or default) record as it is.
    int level = kSeasonedLevel;
    int coins = kSeasonedCoins;
  };

  explicit PlayDriver(Options options);
  /// Leaves the scene and gives back the clock, the store and the director.
  ~PlayDriver();
  PlayDriver(const PlayDriver&) = delete;
  PlayDriver& operator=(const PlayDriver&) = delete;

  /// Loads the content, prepares the record and enters the play scene; false
  /// when the content is missing or the scene could not be built.
  bool start();
  /// Not owned; nullptr: nobody touches the sea.
  void setPlayer(PlayPlayer* player) { _player = player; }

  /// One frame: the player, the clock, the runtime's step (and the drawing);
  /// nothing before a successful start.
  void step();
  void run(long long frames) {
    for (long long i = 0; i < frames; ++i) step();
  }

  // Touches in design points, one finger, through the engine's touch dispatcher.
  void press(const engine::Vec2& p);
  void move(const engine::Vec2& p);
  void release();
  bool isPressed() const { return _pressed; }

  /// The play scene's form (nullptr before start or after the scene went).
  FormMap* form() const;
  long long frames() const { return _frames; }
  /// Game time so far, seconds.
  double gameSeconds() const { return _clock.elapsedSeconds(); }
  const Options& options() const { return _options; }
  /// The renderer the frames are drawn with (nullptr without `draw` or before start).
  engine::Renderer* renderer() const { return _runtime.renderer(); }

 private:
  Options _options;
  engine::Runtime _runtime;
  engine::SteppedClock _clock;
  long long _frames = 0;
  PlayPlayer* _player = nullptr;
  engine::Touch* _touch = nullptr;  ///< retained while the finger is down
  bool _pressed = false;
  bool _audioWasAllowed = true;
};

}  // namespace app
