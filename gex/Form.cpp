// Forms hand every touch the engine gives them to their touch manager. Each
// handler keeps the form alive for its own duration: a dialog that closes
// itself from a button's click is removed (and released) in the middle of
// the touch manager's work, and is destroyed only once that work is done.
#include "gex/Form.h"

#include "gex/TouchMgr.h"

namespace gex {

const engine::Size Form::kDesignSize(960.f, 540.f);
engine::Size Form::_baseSize = kDesignSize;

Form* Form::createInst() {
  return engine::makeAutoreleased(new Form());
}

Form::Form() : _touchMgr(std::make_unique<TouchMgr>(this)) {}

Form::~Form() = default;

bool Form::init() {
  // The colour layer's own result does not matter: a form always starts.
  engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0), _baseSize.width, _baseSize.height);
  setTouchEnabled(true);
  return true;
}

EventMgr* Form::sharedUIEventMgr() {
  if (!_uiEventMgr) _uiEventMgr = std::make_unique<EventMgr>();
  return _uiEventMgr.get();
}

void Form::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  if (getOpacity() != 0) engine::LayerColor::draw(renderer, nodeToWorld);
}

bool Form::touchBegan(engine::Touch* touch, engine::Event* event) {
  if (!_isTouchDeal) return !_isClaimHitOnly;
  engine::RefPtr<Form> keep(this);
  const bool taken = _touchMgr->onTouchBegan(touch, event);
  return _isClaimHitOnly ? taken : true;
}

void Form::touchMoved(engine::Touch* touch, engine::Event* event) {
  if (!_isTouchDeal) return;
  engine::RefPtr<Form> keep(this);
  _touchMgr->onTouchMoved(touch, event);
}

void Form::touchEnded(engine::Touch* touch, engine::Event* event) {
  if (!_isTouchDeal) return;
  engine::RefPtr<Form> keep(this);
  _touchMgr->onTouchEnded(touch, event);
}

void Form::touchCancelled(engine::Touch* touch, engine::Event* event) {
  if (!_isTouchDeal) return;
  engine::RefPtr<Form> keep(this);
  _touchMgr->onTouchCancelled(touch, event);
}

}  // namespace gex
