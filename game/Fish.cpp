// Fish: states, animations, pause and hurry, the special marker and the hit
// area. The movement built at birth is in FishMove.cpp.
//
// Index: [SECTION] Creation, [SECTION] Description, [SECTION] States,
//        [SECTION] Speed, [SECTION] Marker and hit area, [SECTION] Animations,
//        [SECTION] Frame
#include "game/Fish.h"

#include <algorithm>
#include <cmath>

#include "data/Config.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/Animate.h"
#include "engine/armature/Armature.h"
#include "engine/base/Integer.h"
#include "engine/render/AnimationCache.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/nodes/Sprite.h"
#include "game/CatchBurst.h"
#include "game/StepAction.h"

// [SECTION] Creation

namespace {
/// The record of a kind the fish table does not have.
const stFishInfo& noKind() {
  static const stFishInfo empty;
  return empty;
}
}  // namespace

Fish::Fish() : _info(&noKind()) {}

Fish::~Fish() = default;

Fish* Fish::createInst() {
  // The sprite's own set-up runs init() first, then gives the empty sprite
  // its program and texture rectangle.
  return engine::makeAutoreleased(new Fish(),
                                  [](Fish& f) { return f.initWithTexture(nullptr, engine::Rect(), false); });
}

bool Fish::init() {
  if (!engine::Sprite::init()) return false;
  adoptLoaderClock(this);
  _eventMgr.reset();
  _moveSteps = StepAction::create();
  _moveAction = engine::Speed::create(_moveSteps.get(), 1.f);
  _hasMove = false;
  _moveSpeed = 0.f;
  _baseAngle = 0.f;
  _isPaused = false;
  _isFast = false;
  _marker.reset();
  setState(FISH_STATE_IDLE);
  return true;
}

gex::EventMgr* Fish::sharedUIEventMgr() {
  if (!_eventMgr) _eventMgr = std::make_unique<gex::EventMgr>();
  return _eventMgr.get();
}

// [SECTION] Description

void Fish::setMoveInfo(const stMoveInfo& info) {
  _moveInfo = info;
  setInfo(info.fish_lv);
  setPath(info.path);
  setMoveSpeed(info.speed);
}

void Fish::setInfo(int lv) {
  auto it = Config::_mapFishInfo.find(lv);
  _info = it != Config::_mapFishInfo.end() ? &it->second : &noKind();
  engine::Animation* swim = engine::AnimationCache::getInstance()->getAnimation(_info->ani);
  if (swim && !swim->getFrames().empty()) setDisplayFrame(swim->getFrames().front().get());
}

void Fish::setPath(const std::string& name) {
  auto it = Config::_mapPathInfo.find(name);
  if (it != Config::_mapPathInfo.end()) {
    _path = it->second;
  } else {
    _path.clear();
  }
}

// [SECTION] States

void Fish::setState(eFishState state) {
  if (state == FISH_STATE_MOVE && !_hasMove) return;  // never born: nothing to swim
  const eFishState before = _state;
  _state = state;
  switch (state) {
    case FISH_STATE_IDLE:
      stopAllActions();
      setVisible(false);
      setFlippedX(false);
      setFlippedY(false);
      setScale(1.f);
      setColor(engine::Color3B::white());
      setOpacity(255);
      setRotation(0.f);
      setLocalZOrder(0);
      _isPaused = false;
      _isFast = false;
      _hasMove = false;
      setIsSP(false);
      removeChildByTag(kFlashTag);
      break;
    case FISH_STATE_BORN:
      if (!born()) setState(FISH_STATE_IDLE);
      break;
    case FISH_STATE_MOVE:
      move();
      break;
    case FISH_STATE_ATT:
      att();
      break;
    case FISH_STATE_CATCH:
      beCatch();
      // A chain lightning catches the fish it strikes a second time: it shows once.
      if (before != FISH_STATE_CATCH) showCatch();
      break;
    case FISH_STATE_DEATH:
      death();
      break;
  }
}

void Fish::move() {
  _lastPos = getPosition();
  stopAction(_moveAction.get());
  runAction(_moveAction.get());
  setVisible(true);
}

void Fish::att() {
  if (!_isPaused && !_isFast) {
    if (_info->att == 1) _moveAction->setSpeed(2.f);
    else if (_info->att == 2) _moveAction->setSpeed(0.5f);
  }
  runAction(engine::Sequence::create(
      engine::TintTo::create(0.25f, 126, 126, 126), engine::TintTo::create(0.25f, 255, 255, 255),
      engine::CallFuncN::create([](engine::Node* n) { static_cast<Fish*>(n)->attEnd(); })));
  flash(kMissFlash);
}

void Fish::flash(uint8_t opacity) {
  removeChildByTag(kFlashTag);
  engine::SpriteFrame* frame = getDisplayFrame();
  engine::Sprite* light = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
  if (!light) return;
  // Laid exactly over the fish's own picture, facing its way, and added onto
  // it in grey, so every colour of the fish turns lighter towards white.
  light->setAnchorPoint(engine::Vec2(0.f, 0.f));
  light->setIsGray(true);
  light->setFlippedX(isFlippedX());
  light->setFlippedY(isFlippedY());
  light->setBlendFunc(engine::BlendFunc::additive());
  light->setOpacity(opacity);
  adoptClock(light);
  light->runAction(engine::Sequence::create(engine::FadeOut::create(kFlashTime), engine::RemoveSelf::create()));
  addChild(light, 1, kFlashTag);
}

void Fish::attEnd() {
  // A fish caught (or reset) during its flash keeps its new state: turning it
  // back into a swimming fish would let a second net catch it again.
  if (_state != FISH_STATE_ATT) return;
  if (!_isPaused && !_isFast) _moveAction->setSpeed(1.f);
  _state = FISH_STATE_MOVE;
}

void Fish::beCatch() {
  stopAction(_moveAction.get());
  runCatchAction();
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kCatchTime),
      engine::CallFuncN::create([](engine::Node* n) { static_cast<Fish*>(n)->setState(FISH_STATE_DEATH); })));
}

void Fish::showCatch() {
  flash(kCatchFlash);
  stopActionByTag(kPopTag);
  const float scale = getScale();
  engine::Action* pop = engine::Sequence::create(
      engine::EaseOut::create(engine::ScaleTo::create(0.08f, scale * kCatchPop), 2.f),
      engine::EaseInOut::create(engine::ScaleTo::create(0.22f, scale), 2.f));
  pop->setTag(kPopTag);
  runAction(pop);
  catchburst::play(getParent(), getPosition(), getContentSize().width * scale, this);
}

void Fish::death() { sharedUIEventMgr()->postEvent(gex::EVT_FISH_DEATH, this); }

void Fish::moveEnd() { setState(FISH_STATE_IDLE); }

void Fish::runDelayToState(float seconds, eFishState state) {
  runAction(engine::Sequence::create(
      engine::DelayTime::create(seconds),
      engine::CallFuncND::create(
          [](engine::Node* n, engine::Ref* value) {
            static_cast<Fish*>(n)->setState(static_cast<eFishState>(static_cast<engine::Integer*>(value)->getValue()));
          },
          engine::Integer::create(state))));
}

// [SECTION] Speed

void Fish::pause() {
  _isPaused = true;
  _moveAction->setSpeed(0.f);
}

void Fish::resume() {
  _isPaused = false;
  _moveAction->setSpeed(1.f);
}

void Fish::fast() {
  _isFast = true;
  _moveAction->setSpeed(5.f);
}

// [SECTION] Marker and hit area

void Fish::setIsSP(bool on) {
  if (_marker) {
    _marker->removeFromParent();
    _marker.reset();
  }
  if (!on) return;
  engine::Armature* marker = engine::Armature::create(kMarkerArmature);
  if (!marker) return;
  adoptClock(marker);
  const engine::Size& size = getContentSize();
  marker->setPosition(size.width * 0.5f, size.height * 0.5f);
  marker->getAnimation()->play(kMarkerMovement, -1, -1, 1);
  addChild(marker);
  _marker = marker;
}

gex::Quad Fish::getHitArea() const {
  gex::Quad area(4);
  getHitArea(area);
  return area;
}

void Fish::getHitArea(gex::Quad& out) const {
  // The net must touch the body: the box keeps the head end (the picture's
  // left edge), drops the tail fifth on the right and the fins at the top
  // and bottom fifths.
  const engine::Vec2& p = getPosition();
  const float r = getRotation();
  const float w = getContentSize().width * getScaleX();
  const float h = getContentSize().height * getScaleY();
  engine::Vec2 o = p - getAnchorPointInPoints();
  o.y += 0.2f * h;
  const float wb = 0.8f * w, hb = 0.6f * h;
  out.resize(4);
  out[0] = gex::rotatePoint(o, p, r);
  out[1] = gex::rotatePoint(engine::Vec2(o.x + wb, o.y), p, r);
  out[2] = gex::rotatePoint(engine::Vec2(o.x + wb, o.y + hb), p, r);
  out[3] = gex::rotatePoint(engine::Vec2(o.x, o.y + hb), p, r);
}

float Fish::getHitReach() const {
  // The corners of getHitArea before they are turned about the position.
  const float w = getContentSize().width * getScaleX();
  const float h = getContentSize().height * getScaleY();
  const engine::Vec2 o = engine::Vec2(0.f, 0.2f * h) - getAnchorPointInPoints();
  const float x[2] = {o.x, o.x + 0.8f * w}, y[2] = {o.y, o.y + 0.6f * h};
  float far = 0.f;
  for (float cx : x)
    for (float cy : y) far = std::max(far, cx * cx + cy * cy);
  return std::sqrt(far) + 1.f;
}

// [SECTION] Animations

void Fish::runCurAction() { runLoopAnimation(_info->ani); }

void Fish::runCatchAction() { runLoopAnimation(_info->ani_catch); }

void Fish::runLoopAnimation(const std::string& name) {
  if (name.empty()) return;
  engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
  // A missing or frameless animation leaves the fish as it is.
  if (!animation || animation->getFrames().empty()) return;
  stopActionByTag(kCurActionTag);
  engine::Speed* action = nullptr;
  for (const LoopAction& made : _loopActions) {
    if (made.animation == animation) action = made.action.get();
  }
  if (!action) {
    action = engine::Speed::create(engine::RepeatForever::create(engine::Animate::create(animation)), 1.f);
    action->setTag(kCurActionTag);
    _loopActions.push_back(LoopAction{animation, action});
  }
  action->setSpeed(1.f);
  setDisplayFrame(animation->getFrames().front().get());
  runAction(action);
}

// [SECTION] Frame

void Fish::onEnter() {
  ClockSharing<engine::Sprite>::onEnter();
  scheduleUpdate();
}

void Fish::onExit() {
  unscheduleUpdate();
  ClockSharing<engine::Sprite>::onExit();
}

void Fish::update(float dt) {
  if ((_state != FISH_STATE_MOVE && _state != FISH_STATE_ATT) || _isPaused) return;
  const engine::Vec2& p = getPosition();
  if (p == _lastPos) return;
  // Turned every frame for every fish: the quick form of the same angle.
  setRotation(_baseAngle + gex::quickAngle(_lastPos, p));
  _lastPos = p;
}
