/*
 * Turns one SDL event into a touch or back-key call in frame pixels, and reports whether it did
 * so, which decides if the event pump tells its observer. Mouse places are multiplied by the
 * window's pixel scale, while finger places are fractions multiplied by the frame size.
 */
#include "host/desktop/platform/SdlInput.h"

#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"

namespace host {

bool handleSdlInput(const SDL_Event& e, float scale) {
  engine::TouchInput* input = engine::TouchInput::getInstance();
  constexpr int mouse = engine::TouchInput::kMouseTouchId;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can repeat a finger as a mouse event marked with this id; dropping it keeps one finger
      // from counting as two touches.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      input->handleTouchBegin(mouse, e.button.x * scale, e.button.y * scale);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      input->handleTouchMove(mouse, e.motion.x * scale, e.motion.y * scale);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      input->handleTouchEnd(mouse, e.button.x * scale, e.button.y * scale);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      engine::GLView* view = engine::GLView::getCurrent();
      if (!view) return false;  // no frame to place the finger on
      const engine::Size frame = view->getFrameSize();
      const float x = e.tfinger.x * frame.width, y = e.tfinger.y * frame.height;
      // Finger 0 becomes touch 1 and finger 2500007 becomes touch 500008, so the id fits an int.
      const int id = static_cast<int>(e.tfinger.fingerId % 1000000) + 1;
      if (e.type == SDL_FINGERDOWN) input->handleTouchBegin(id, x, y);
      else if (e.type == SDL_FINGERMOTION) input->handleTouchMove(id, x, y);
      else input->handleTouchEnd(id, x, y);
      return true;
    }
    case SDL_KEYDOWN:
      // A held key gives one back press.
      if (e.key.repeat) return false;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        input->handleBackKey();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace host
