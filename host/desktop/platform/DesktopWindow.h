// The desktop window and its GL ES 2 context: SDL video set up with a
// stencil buffer, a visible window (or a hidden one on SDL's offscreen
// driver for headless runs), and the sizes the frame loop needs.
#pragma once

#include <SDL.h>

namespace host {

class DesktopWindow {
 public:
  /// Chooses SDL's drivers for headless runs; call before open().
  static void prepareHeadless();

  DesktopWindow() = default;
  ~DesktopWindow() { close(); }
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  /// Starts SDL and opens a `width` x `height` window (hidden when
  /// `headless`) with a current GL ES 2 context; false (with the reason on
  /// stderr) when either fails.
  bool open(int width, int height, bool headless);
  /// Destroys the context and the window and shuts SDL down (idempotent).
  void close();

  /// Re-reads the window and drawable sizes (after a resize).
  void refreshSize();
  /// Drawable pixels per window unit (above 1 on high-density screens).
  float pixelsPerWindowUnit() const;
  int drawableWidth() const { return _drawW; }
  int drawableHeight() const { return _drawH; }
  Uint32 id() const { return _window ? SDL_GetWindowID(_window) : 0; }
  SDL_Window* window() const { return _window; }
  /// Shows the frame. Offscreen, swapping shows nothing and pushes no work
  /// through GL, so the frame is finished here: it is really drawn (and its
  /// time counted) and the driver's queue cannot pile up frame after frame.
  void swap();

 private:
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  bool _sdlStarted = false;
  bool _headless = false;
  int _drawW = 0, _drawH = 0, _winW = 0, _winH = 0;
};

}  // namespace host
