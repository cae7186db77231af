// Scripted input for repeatable runs: a text file of timed taps, presses,
// moves, releases, drags and back presses in design points, turned into the
// SDL events a player would cause; the desktop host pushes them into its
// own event queue. Format (one step a line, '#' comments):
//   <seconds> tap <x> <y>
//   <seconds> down <x> <y> | move <x> <y> | up <x> <y>
//   <seconds> drag <x0> <y0> <x1> <y1> <duration>
//   <seconds> back
//   <seconds> key <name>              (a key by its SDL name: return, tab, p ...)
//   <seconds> minimise | restore      (the window, as the player would)
//   <seconds> close                   (the player closes the window)
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class GLView;
}  // namespace engine

namespace host {

class InputScript {
 public:
  enum class Kind { Down, Move, Up, Back, Key, Minimise, Restore, Close };
  struct Step {
    double time = 0.0;  ///< seconds since the start of the run
    Kind kind = Kind::Down;
    engine::Vec2 point;         ///< design points
    SDL_Keycode key = SDLK_UNKNOWN;  ///< the key of a Key step
    /// Down, Move, Up: 0 the mouse, k > 0 the finger the engine knows as
    /// touch k (a replayed session's fingers; scripts use the mouse).
    int touch = 0;
  };

  /// A drag is at most this many moves (60 a second up to 10 s, spread thinner beyond).
  static constexpr int kMostMovesPerDrag = 600;
  /// Steps later than this (seconds) are skipped: no run lasts a day.
  static constexpr double kLatestTime = 86400.0;

  /// Parses script text; lines that cannot be read, or whose times lie
  /// outside 0 .. kLatestTime, are skipped and named in problems().
  static InputScript parse(const std::string& text);
  /// A file that cannot be read gives no steps and says so in problems().
  static InputScript load(const std::string& path);

  const std::vector<Step>& steps() const { return _steps; }
  /// What was skipped, one entry a line: "line 3: unknown step 'jump'".
  const std::vector<std::string>& problems() const { return _problems; }
  /// Pushes the SDL events of every step due at or before `time` that has not
  /// been pushed yet, in window pixels of `view`'s frame.
  void pushDueEvents(double time, const engine::GLView& view, uint32_t windowId);
  bool finished() const { return _next >= _steps.size(); }

  /// The SDL event that `step` becomes.
  static SDL_Event toSdlEvent(const Step& step, const engine::GLView& view, uint32_t windowId);

 private:
  std::vector<Step> _steps;
  std::vector<std::string> _problems;
  size_t _next = 0;
};

}  // namespace host
