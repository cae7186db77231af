/*
 * Keeps one Touch per pointer id that is down and passes each phase on to TouchDispatcher. A begin
 * creates the entry; moves, ends and cancellations all go through finish, which ignores ids that
 * are not down.
 */
#include "engine/input/TouchInput.h"

#include <utility>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLView.h"

namespace engine {

TouchInput* TouchInput::getInstance() {
  static TouchInput s;
  return &s;
}

void TouchInput::handleTouchBegin(int id, float x, float y) {
  const Vec2 location = GLView::convertToDesign(Vec2(x, y));
  if (_touches.count(id)) {
    // A press without a release: end the old touch first.
    finish(id, location, Phase::Cancelled);
  }
  Touch* touch = Touch::create();
  touch->setLocation(id, location);
  _touches[id] = touch;
  TouchDispatcher::getInstance()->touchesBegan({touch});
}

void TouchInput::handleTouchMove(int id, float x, float y) {
  finish(id, GLView::convertToDesign(Vec2(x, y)), Phase::Moved);
}

void TouchInput::handleTouchEnd(int id, float x, float y) {
  finish(id, GLView::convertToDesign(Vec2(x, y)), Phase::Ended);
}

void TouchInput::handleTouchCancel(int id, float x, float y) {
  finish(id, GLView::convertToDesign(Vec2(x, y)), Phase::Cancelled);
}

void TouchInput::finish(int id, const Vec2& location, Phase phase) {
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  // This reference keeps the Touch alive through the dispatch once the map entry is gone.
  RefPtr<Touch> touch = it->second;
  // Erased before the handlers run, so a callback that begins the same id again or cancels all
  // touches does not meet the finished one.
  if (phase != Phase::Moved) _touches.erase(it);
  touch->setLocation(id, location);
  TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
  if (phase == Phase::Moved) dispatcher->touchesMoved({touch.get()});
  else if (phase == Phase::Ended) dispatcher->touchesEnded({touch.get()});
  else dispatcher->touchesCancelled({touch.get()});
}

void TouchInput::cancelAllTouches() {
  std::vector<std::pair<int, Vec2>> all;
  // Copied first because finish erases from _touches. If a handler ends one of these ids
  // meanwhile, finish finds no entry and skips it.
  for (const auto& t : _touches) all.emplace_back(t.first, t.second->getLocation());
  for (const auto& t : all) finish(t.first, t.second, Phase::Cancelled);
}

void TouchInput::handleBackKey() { KeypadDispatcher::getInstance()->dispatchBackClicked(); }

}  // namespace engine
