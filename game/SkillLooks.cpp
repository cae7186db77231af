// The skills shown on the sea.
#include "game/SkillLooks.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/PlayDepths.h"
#include "gex/Geometry.h"
#include "gex/Helpers.h"

namespace {

/// The lock-on's brackets close from this much larger in this long.
constexpr float kLockGrow = 1.8f;
constexpr float kLockTime = 0.25f;
/// The brackets' frame is this wide; they hold a fish a little larger than its body.
constexpr float kBracketsSize = 140.f;
/// The finger this far from the held fish, with another one nearer, moves the lock on.
constexpr float kLetGo = 90.f;

bool isSwimming(const Fish* f) {
  return f->getParent() && (f->getState() == FISH_STATE_MOVE || f->getState() == FISH_STATE_ATT);
}

/// Whether a swimming fish is on the screen (its middle, in the form's space).
bool isOnScreen(const FormMap& form, const Fish* f) {
  const engine::Vec2 p = form.convertToNodeSpace(f->getParent()->convertToWorldSpace(f->getPosition()));
  return p.x > 0.f && p.y > 0.f && p.x < form.getContentSize().width && p.y < form.getContentSize().height;
}

}  // namespace

SkillLooks* SkillLooks::createInst(FormMap* form) {
  return engine::makeAutoreleased(new SkillLooks(), [form](SkillLooks& s) { return s.init(form); });
}

bool SkillLooks::init(FormMap* form) {
  if (!engine::Node::init() || !form || !form->getBackNode()) return false;
  _form = form;
  setVisible(false);
  engine::Node* sea = form->getBackNode();
  _reticle = engine::Sprite::createWithSpriteFrame(gex::safeSpriteFrame("guide_frame.png"));
  if (_reticle) {
    _reticle->setColor(engine::Color3B(255, 70, 70));
    _reticle->setVisible(false);
    sea->addChild(_reticle.get(), SEA_Z_SKILL_MARK);
  }
  for (int i = 0; i < kSparks; ++i) {
    engine::Sprite* spark = engine::Sprite::createWithSpriteFrame(gex::safeSpriteFrame("laser_hit.png"));
    if (!spark) break;
    spark->setVisible(false);
    sea->addChild(spark, SEA_Z_SKILL_MARK);
    _sparks.emplace_back(spark);
  }
  scheduleUpdate();
  return true;
}

void SkillLooks::update(float dt) {
  showCannonButtons();
  followLock(dt);
  frostFish();
  sparkOnBeams();
}

void SkillLooks::showCannonButtons() {
  const bool shown = !_form->getIsSpWeapon();
  for (const char* name : {"weapon_sub_btn", "weapon_add_btn"}) {
    auto it = _form->getWidgets().find(name);
    if (it != _form->getWidgets().end() && it->second.getNode()) it->second.getNode()->setVisible(shown);
  }
}

void SkillLooks::followLock(float dt) {
  if (!_reticle) return;
  if (!_form->getIsAim()) {
    _locked = nullptr;
    _reticle->setVisible(false);
    return;
  }
  // The fish nearest the finger; the one held keeps the lock while it swims
  // on the screen, unless the finger has gone to another one.
  const engine::Vec2 finger = _form->getTouchPos();
  auto fromFinger = [this, &finger](const Fish* f) {
    return (_form->convertToNodeSpace(f->getParent()->convertToWorldSpace(f->getPosition())) - finger).length();
  };
  const Fish* nearest = nullptr;
  float best = 0.f;
  for (const auto& fish : _form->getFishes()) {
    if (!isSwimming(fish.get()) || !isOnScreen(*_form, fish.get())) continue;
    const float d = fromFinger(fish.get());
    if (nearest && d >= best) continue;
    nearest = fish.get();
    best = d;
  }
  if (_locked && !(isSwimming(_locked) && isOnScreen(*_form, _locked))) _locked = nullptr;
  if (_locked && nearest != _locked && fromFinger(_locked) > kLetGo) _locked = nullptr;
  if (!_locked && nearest) {
    _locked = nearest;
    _lockTime = 0.f;
  }
  if (!_locked) {
    _reticle->setVisible(false);
    return;
  }
  _lockTime += dt;
  // The brackets wrap the fish's body and close in on it as it is locked, then breathe.
  const engine::Size body = _locked->getContentSize();
  const float fit = std::clamp(std::min(body.width, body.height * 1.6f) * std::fabs(_locked->getScaleX()) / kBracketsSize,
                               0.45f, 1.6f);
  const float k = std::min(1.f, _lockTime / kLockTime);
  const float closing = 1.f + (kLockGrow - 1.f) * (1.f - k) * (1.f - k);
  const float breath = 1.f + 0.05f * std::sin(_lockTime * 8.f);
  _reticle->setScale(fit * closing * breath);
  _reticle->setRotation(45.f * (1.f - k));
  _reticle->setOpacity(static_cast<uint8_t>(120 + 135 * k));
  engine::Node* sea = _reticle->getParent();
  _reticle->setPosition(sea->convertToNodeSpace(_locked->getParent()->convertToWorldSpace(_locked->getPosition())));
  _reticle->setVisible(true);
}

void SkillLooks::frostFish() {
  // The time stop holds the fish (the vortex holds them too, but whirls them instead).
  const bool frozen = _form->getIsPause() && !_form->getIsSpWeapon();
  if (!frozen && !_frosted) return;
  const engine::Color3B ice(kIceR, kIceG, kIceB), plain = engine::Color3B::white();
  for (const auto& fish : _form->getFishes()) {
    // A fish flashing from a net keeps its flash; it turns to ice again when the flash is over.
    if (fish->getState() != FISH_STATE_MOVE) continue;
    fish->setColor(frozen ? ice : plain);
  }
  _frosted = frozen;
}

void SkillLooks::sparkOnBeams() {
  _sparksShown = 0;
  engine::Random& random = engine::Random::effects();
  for (const auto& bullet : _form->getBullets()) {
    if (_sparksShown >= static_cast<int>(_sparks.size())) break;
    const int type = bullet->getInfo().type;
    if (bullet->getState() == BULLET_STATE_IDLE || !bullet->isVisible() || (type != 2 && type != 3)) continue;
    // Where the beam crosses a fish, sparks fly from the fish's middle on the beam.
    const gex::Quad beam = gex::areaNode(bullet.get());
    const engine::Vec2 from = beam.size() == 4 ? (beam[0] + beam[1]) * 0.5f : engine::Vec2();
    const engine::Vec2 to = beam.size() == 4 ? (beam[2] + beam[3]) * 0.5f : engine::Vec2();
    const engine::Vec2 axis = to - from;
    const float length2 = axis.lengthSquared();
    if (length2 <= 0.f) continue;
    for (const auto& fish : _form->getFishes()) {
      if (_sparksShown >= static_cast<int>(_sparks.size())) break;
      if (!isSwimming(fish.get()) || !gex::isAreaCollid(beam, fish->getHitArea())) continue;
      const engine::Vec2 centre = fish->getParent()->convertToWorldSpace(fish->getPosition());
      const float t = std::clamp((centre - from).dot(axis) / length2, 0.f, 1.f);
      const engine::Vec2 hit = from + axis * t;
      engine::Sprite* spark = _sparks[static_cast<size_t>(_sparksShown++)].get();
      spark->setPosition(spark->getParent()->convertToNodeSpace(hit));
      spark->setRotation(random.nextFloat() * 360.f);
      spark->setScale(0.55f + 0.5f * random.nextFloat());
      spark->setOpacity(static_cast<uint8_t>(170 + random.nextInt(0, 85)));
      spark->setVisible(true);
    }
  }
  for (size_t i = static_cast<size_t>(_sparksShown); i < _sparks.size(); ++i) _sparks[i]->setVisible(false);
}
