// A hidden SDL window with a GL ES 2 context (stencil included) for drawing
// tests, plus pixel read-back helpers. Tests run on SDL's offscreen driver.
#pragma once

#include <SDL.h>

#include "engine/base/Types.h"

namespace testing_gl {

class GLTestContext {
 public:
  /// Opens a width x height surface and makes its context current.
  GLTestContext(int width = 960, int height = 540);
  ~GLTestContext();
  GLTestContext(const GLTestContext&) = delete;
  GLTestContext& operator=(const GLTestContext&) = delete;

  bool ok() const { return _context != nullptr; }
  SDL_Window* window() const { return _window; }
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  int _width;
  int _height;
};

/// Colour of one framebuffer pixel (x from the left, y from the bottom).
engine::Color4B pixelAt(int x, int y);
/// True when every channel differs by at most `tolerance`.
bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3);

}  // namespace testing_gl
