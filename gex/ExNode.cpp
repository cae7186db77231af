// Clickable node: press feedback, click / double-click / long-press timing on
// the wrapping millisecond stamp, grey mode over a subtree, and the events
// it posts on its own bus.
//
// Index: [SECTION] Grey mode, [SECTION] Construction, [SECTION] Touches,
//        [SECTION] Long press, [SECTION] Children
#include "gex/ExNode.h"

#include <algorithm>
#include <deque>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/GLProgramCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "gex/AudioMgr.h"
#include "gex/Geometry.h"

namespace gex {

std::string ExNode::_clikAudio;

namespace {
/// Held this long, a press becomes a long press; then one every kRepeatMs.
constexpr int32_t kLongPressMs = 2000;
constexpr int32_t kRepeatMs = 500;
/// A second click at most this long after a click is a double click.
constexpr int32_t kDoubleClickMs = 499;
constexpr float kPressScale = 1.2f;

/// The larger side of the window over 80 (12 points on the 960 x 540 design).
float tapDistance() {
  static const float distance = [] {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return std::max(win.width, win.height) / 80.f;
  }();
  return distance;
}
}  // namespace

// [SECTION] Grey mode

void setSpriteIsGray(engine::Sprite* sprite, bool gray) {
  if (sprite) sprite->setIsGray(gray);
}

bool getSpriteIsGray(const engine::Sprite* sprite) { return sprite && sprite->getIsGray(); }

void setTreeIsGray(engine::Node* root, bool gray) {
  if (!root) return;
  std::deque<engine::Node*> queue{root};
  while (!queue.empty()) {
    engine::Node* node = queue.front();
    queue.pop_front();
    setSpriteIsGray(dynamic_cast<engine::Sprite*>(node), gray);
    for (engine::Node* child : node->getChildren()) queue.push_back(child);
  }
}

// [SECTION] Construction

ExNode* ExNode::createInst() {
  return engine::makeAutoreleased(new ExNode());
}

ExNode* ExNode::createInst(engine::SpriteFrame* frame) {
  return engine::makeAutoreleased(new ExNode(), [&](ExNode& node) { return node.init(frame); });
}

ExNode::ExNode() = default;

ExNode::~ExNode() = default;

bool ExNode::init() {
  if (!engine::Node::init()) return false;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  _isMoveAble = true;
  _isTouchAble = true;
  return true;
}

bool ExNode::init(engine::SpriteFrame* frame) {
  if (!init()) return false;
  if (frame) addBack(engine::Sprite::createWithSpriteFrame(frame));
  return true;
}

void ExNode::addBack(engine::Node* back) {
  if (!back) return;
  addChild(back, -1);
  const engine::Size size = back->getContentSize();
  setContentSize(size);
  const engine::Vec2 anchor = back->getAnchorPoint();
  back->setPosition((1.f - anchor.x) * size.width, (1.f - anchor.y) * size.height);
  _back = back;
}

void ExNode::setIsGray(bool gray) {
  if (gray == _isGray) return;
  _isGray = gray;
  setTreeIsGray(this, gray);
}

EventMgr* ExNode::sharedUIEventMgr() {
  if (!_uiEventMgr) _uiEventMgr = std::make_unique<EventMgr>();
  return _uiEventMgr.get();
}

void ExNode::post(int id) {
  // The bus keeps this node alive while its listeners run.
  if (_uiEventMgr) _uiEventMgr->postEvent(id, this);
}

// [SECTION] Touches

void ExNode::onBegan() {
  if (!_back) return;
  _baseScaleX = getScaleX();
  _baseScaleY = getScaleY();
  setScale(_baseScaleX * kPressScale, _baseScaleY * kPressScale);
}

void ExNode::onEnded() {
  if (!_back) return;
  // A scale that something else changed during the press is left alone.
  if (getScaleX() == _baseScaleX * kPressScale) setScaleX(_baseScaleX);
  if (getScaleY() == _baseScaleY * kPressScale) setScaleY(_baseScaleY);
}

bool ExNode::onTouchBegan(engine::Touch*, engine::Event*) {
  engine::RefPtr<ExNode> keep(this);
  onBegan();
  _isTapping = _isPressed = _isHolding = true;
  post(EVT_NODE_BEGAN);
  _pressTime = _repeatTime = getTimeStamp();
  scheduleUpdate();
  return true;
}

bool ExNode::onTouchMoved(engine::Touch* touch, engine::Event*) {
  engine::RefPtr<ExNode> keep(this);
  if (_isTapping) {
    if (touch && touch->getStartLocation().distance(touch->getLocation()) < tapDistance()) return true;
    _isTapping = _isHolding = false;
    post(EVT_NODE_DRAG_START);
  }
  post(EVT_NODE_DRAG);
  // Not keeping the touch lets a node that wants the drag (a list) take it.
  return false;
}

bool ExNode::onTouchEnded(engine::Touch*, engine::Event*) {
  // A click listener may remove this node (a dialog closing itself); the end
  // event is still posted on a live node.
  engine::RefPtr<ExNode> keep(this);
  onEnded();
  _isHolding = false;
  if (_isPressed) {
    _isPressed = false;
    const int32_t now = getTimeStamp();
    // Compared by wrapped difference, so clicks work across the stamp's wrap.
    // A double click moves _clickTime 500 ms ahead, so the next click within
    // 999 ms of it (a negative difference) is a double click again.
    if (!_hasClicked || stampDiff(_clickTime, now) > kDoubleClickMs) {
      _clickTime = now;
      _hasClicked = true;
    } else {
      _clickTime = static_cast<int32_t>(static_cast<uint32_t>(now) + 500u);
      post(EVT_NODE_DOUBLE_CLICK);
    }
    const std::string& sound = !_clickAudio.empty() ? _clickAudio : _clikAudio;
    if (!sound.empty()) AudioMgr::sharedAudioMgr()->playEffect(sound, false);
    post(EVT_NODE_CLICK);
  }
  post(EVT_NODE_ENDED);
  return true;
}

bool ExNode::onTouchCancelled(engine::Touch*, engine::Event*) {
  engine::RefPtr<ExNode> keep(this);
  _isPressed = _isHolding = false;
  onEnded();
  post(EVT_NODE_CANCELLED);
  return true;
}

// [SECTION] Long press

void ExNode::update(float) {
  const int32_t now = getTimeStamp();
  if (stampDiff(_pressTime, now) <= kLongPressMs) return;
  if (!_isHolding) {
    unscheduleUpdate();
  } else if (stampDiff(_repeatTime, now) > kRepeatMs) {
    _repeatTime = now;
    engine::RefPtr<ExNode> keep(this);
    post(EVT_NODE_LONG_PRESS);
  }
}

// [SECTION] Children

void ExNode::addChild(engine::Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ExNode::addChild(engine::Node* child, int localZOrder) {
  addChild(child, localZOrder, child ? child->getTag() : engine::Node::kInvalidTag);
}

void ExNode::addChild(engine::Node* child, int localZOrder, int tag) {
  engine::Node::addChild(child, localZOrder, tag);
  if (child && child->getParent() == this) setTreeIsGray(child, _isGray);
}

}  // namespace gex
