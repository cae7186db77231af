// The autoplayer: a scripted player for headless runs (fishgame --autoplay
// SECONDS). Each frame it may tap the sea, hold a finger down and drag it,
// press a named button of the screen or dialog in front, press the back key,
// answer the host's payment dialog (pay, deliver later or decline) and exit
// question (always stay), or send the game to the background and back. It
// acts only through the SDL events a player's mouse and keys would cause, at
// the buttons' places on the screen, and draws every choice from its own
// generator seeded by the run's seed, so a seeded run repeats exactly.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Types.h"
#include "host/desktop/tools/Tool.h"

namespace engine {
class GLView;
class Node;
}  // namespace engine

namespace host {

class DesktopSdkHost;

class Autoplayer : public Tool {
 public:
  explicit Autoplayer(uint32_t seed);

  /// beforeFrame with the frame's window and bridge.
  void beginFrame(ToolFrame& f) override;
  /// Prints the summary.
  int afterTeardown(int exitCode) override;

  /// Once a frame, before the events are pumped: decides what the player
  /// does next and pushes the events that are due. `width` x `height` are the
  /// drawable pixels, `pixelsPerWindowUnit` turns them into mouse places.
  void beforeFrame(int frame, const engine::GLView& view, uint32_t windowId, const DesktopSdkHost& bridge,
                   int width, int height, float pixelsPerWindowUnit);

  /// Two lines: what the player did over the run, and the buttons pressed.
  std::string summary() const;

  /// What was done, for the summary and the tests.
  struct Tally {
    int taps = 0;        ///< taps on the sea
    int holds = 0;       ///< fingers held down and dragged
    int presses = 0;     ///< named buttons pressed
    int backs = 0;       ///< back-key presses
    int backgrounds = 0; ///< trips to the background and back
    int paid = 0, delivered = 0, declined = 0;  ///< payment dialog answers
    int stays = 0;       ///< exit questions answered "stay"
    int scenes = 0;      ///< changes of screen seen (title to sea and back)
    std::map<std::string, int> buttons;  ///< presses by button name
  };
  const Tally& tally() const { return _tally; }

  /// Buttons by name; rows of a list repeat a name.
  using ButtonList = std::vector<std::pair<std::string, engine::Node*>>;
  /// The buttons a player could press now, in drawing order: visible named
  /// buttons of the dialog in front, or of the screen when no dialog shows,
  /// in `scene`; in front of the guide only the button it points at.
  static ButtonList pressableButtons(engine::Node* scene);

 private:
  struct Pending {
    int frame;
    SDL_Event event;
  };
  void plan(int frame, const engine::GLView& view, uint32_t windowId);
  void answerDialog(int frame, const DesktopSdkHost& bridge, uint32_t windowId, int width, int height,
                    float pixelsPerWindowUnit);
  /// Queues a touch down at `frame` and its release `hold` frames later,
  /// with moves towards `to` in between.
  void queueTouch(int frame, const engine::GLView& view, uint32_t windowId, const engine::Vec2& from,
                  const engine::Vec2& to, int hold);
  void queue(int frame, const SDL_Event& event) { _pending.push_back({frame, event}); }

  engine::Random _random;
  std::deque<Pending> _pending;  ///< in frame order
  int _busyUntil = 0;            ///< no new plan before this frame
  int _dialogSince = -1;         ///< frame the host's dialog was first seen, -1: none shows
  const engine::Node* _lastScene = nullptr;  ///< compared only, never used
  Tally _tally;
};

}  // namespace host
