// A hidden SDL window with a GL ES 2 context made current, for the fuzz
// targets whose inputs reach textures and drawing. Header only: each fuzz
// program is one source file.
#pragma once

#include <SDL.h>

#include <cstdlib>

#include "engine/render/GL.h"
#include "engine/render/GraphicsReset.h"

namespace fuzz_support {

/// Opens the window (offscreen unless a video driver is set) and applies the
/// engine's default GL state; false when no context could be made.
inline bool openHiddenGL(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("fuzz", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return false;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return false;
  SDL_GL_MakeCurrent(window, context);
  engine::applyDefaultGLState();
  return true;
}

}  // namespace fuzz_support
