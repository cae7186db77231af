// A developer tool that plugs into the desktop frame loop: it may take an
// input event before the game does and gets each frame once the director
// has stepped (the picture drawn, before it is shown).
#pragma once

#include <SDL.h>

namespace host {

/// What the frame loop knows of the frame just made.
struct FrameInfo {
  int frame = 0;
  double dtSeconds = 0.0;  ///< the step the game was given
  double cpuMs = 0.0;      ///< the main thread's time for the step and the drawing
  unsigned drawCalls = 0;  ///< of the last drawn frame
};

class FrameTool {
 public:
  virtual ~FrameTool() = default;
  /// true when the tool took the event (the game does not see it).
  virtual bool handleEvent(const SDL_Event&) { return false; }
  /// Called after each director step.
  virtual void afterStep(const FrameInfo&) {}
};

}  // namespace host
