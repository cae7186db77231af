#include "engine/input/TouchInput.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLView.h"

namespace engine {
namespace {

/// The mouse is touch 0; fingers start at 1.
constexpr int kMouseTouchId = 0;

}  // namespace

TouchInput* TouchInput::getInstance() {
  static TouchInput s;
  return &s;
}

void TouchInput::handleTouchBegin(int id, float x, float y) {
  auto it = _touches.find(id);
  if (it != _touches.end()) {
    // A press without a release: end the old touch first.
    handleTouchCancel(id, x, y);
  }
  Touch* touch = Touch::create();
  touch->setTouchInfo(id, x, y);
  _touches[id] = touch;
  TouchDispatcher::getInstance()->touchesBegan({touch});
}

void TouchInput::handleTouchMove(int id, float x, float y) {
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  RefPtr<Touch> touch = it->second;
  touch->setTouchInfo(id, x, y);
  TouchDispatcher::getInstance()->touchesMoved({touch.get()});
}

void TouchInput::handleTouchEnd(int id, float x, float y) {
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  RefPtr<Touch> touch = it->second;
  _touches.erase(it);
  touch->setTouchInfo(id, x, y);
  TouchDispatcher::getInstance()->touchesEnded({touch.get()});
}

void TouchInput::handleTouchCancel(int id, float x, float y) {
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  RefPtr<Touch> touch = it->second;
  _touches.erase(it);
  touch->setTouchInfo(id, x, y);
  TouchDispatcher::getInstance()->touchesCancelled({touch.get()});
}

void TouchInput::cancelAllTouches() {
  std::vector<std::pair<int, Vec2>> all;
  for (const auto& t : _touches) all.emplace_back(t.first, t.second->getLocationInView());
  for (const auto& t : all) handleTouchCancel(t.first, t.second.x, t.second.y);
}

bool TouchInput::handleSdlEvent(const SDL_Event& e, float scale) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      handleTouchBegin(kMouseTouchId, e.button.x * scale, e.button.y * scale);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      handleTouchMove(kMouseTouchId, e.motion.x * scale, e.motion.y * scale);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      handleTouchEnd(kMouseTouchId, e.button.x * scale, e.button.y * scale);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      Size frame(960.f, 540.f);
      if (GLView* view = Director::getInstance()->getOpenGLView()) frame = view->getFrameSize();
      float x = e.tfinger.x * frame.width, y = e.tfinger.y * frame.height;
      int id = static_cast<int>(e.tfinger.fingerId % 1000000) + 1;
      if (e.type == SDL_FINGERDOWN) handleTouchBegin(id, x, y);
      else if (e.type == SDL_FINGERMOTION) handleTouchMove(id, x, y);
      else handleTouchEnd(id, x, y);
      return true;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) return false;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        KeypadDispatcher::getInstance()->dispatchBackClicked();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace engine
