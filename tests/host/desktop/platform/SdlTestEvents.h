// SDL input events as a player would cause them, for the desktop host's tests.
#pragma once

#include <SDL.h>

namespace sdl_test {

/// A left-button press or release, or a motion, at window place (x, y).
inline SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

/// A finger event at fractions (fx, fy) of the window, from its top left.
inline SDL_Event finger(Uint32 type, float fx, float fy) {
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  e.tfinger.fingerId = 3;
  e.tfinger.x = fx;
  e.tfinger.y = fy;
  return e;
}

/// A key press (a repeat when `repeat` is set).
inline SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

}  // namespace sdl_test
