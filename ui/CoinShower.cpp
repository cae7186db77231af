// The coins of a big win, from the plate to the counter.
#include "ui/CoinShower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "gex/Helpers.h"

namespace {

constexpr int kSpinFrames = 8;
constexpr float kPi = 3.14159265f;
/// A landing keeps this share of the fall's speed for the one bounce.
constexpr float kBounce = 0.38f;
/// Coins stay inside the screen's sides (the shower's origin is its middle).
constexpr float kSideX = 470.f;

float between(engine::Random& r, float lo, float hi) { return lo + (hi - lo) * r.nextFloat(); }

std::string spinFrame(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "coin_gold_%02d.png", i % kSpinFrames + 1);
  return name;
}

}  // namespace

CoinShower* CoinShower::createInst(const Plan& plan) {
  return engine::makeAutoreleased(new CoinShower(), [&plan](CoinShower& s) { return s.init(plan); });
}

bool CoinShower::init(const Plan& plan) {
  if (!engine::Node::init()) return false;
  engine::Random& r = engine::Random::effects();
  for (int i = 0; i < kSpinFrames; ++i) _frames.emplace_back(gex::safeSpriteFrame(spinFrame(i)));
  const int waves = std::max(1, plan.waves);
  _coins.resize(static_cast<size_t>(std::max(0, plan.coins)));
  for (size_t i = 0; i < _coins.size(); ++i) {
    Coin& c = _coins[i];
    c.sprite = engine::Sprite::createWithSpriteFrame(_frames.front().get());
    if (!c.sprite) return false;
    c.sprite->setVisible(false);
    addChild(c.sprite);
    // The waves take turns, so each has coins from the whole spread.
    c.start = static_cast<float>(static_cast<int>(i) % waves) * plan.waveGap + between(r, 0.f, 0.12f);
    // From behind the plate, out and up in a wide fan.
    c.pos = engine::Vec2(between(r, -70.f, 70.f), between(r, -20.f, 20.f));
    const float angle = between(r, -65.f, 65.f) * kPi / 180.f;
    const float speed = between(r, plan.speedMin, plan.speedMax);
    c.vel = engine::Vec2(speed * std::sin(angle), speed * std::cos(angle));
    c.scale = between(r, plan.scaleMin, plan.scaleMax);
    c.spin = between(r, 14.f, 26.f);
    c.spinPhase = between(r, 0.f, static_cast<float>(kSpinFrames));
    c.restUntil = between(r, 0.08f, 0.25f);  // how long it lies, counted from landing
  }
  scheduleUpdate();
  return true;
}

int CoinShower::coinsOut() const {
  return static_cast<int>(std::count_if(_coins.begin(), _coins.end(), [](const Coin& c) {
    return c.phase == Phase::Flying || c.phase == Phase::Lying || c.phase == Phase::Streaming;
  }));
}

void CoinShower::update(float dt) {
  if (dt <= 0.f) return;
  _time += dt;
  for (Coin& c : _coins) step(c, dt);
}

void CoinShower::step(Coin& c, float dt) {
  switch (c.phase) {
    case Phase::Waiting:
      if (_time < c.start) return;
      c.phase = Phase::Flying;
      c.sprite->setVisible(true);
      c.sprite->setScale(c.scale);
      break;
    case Phase::Flying: {
      c.vel.y -= kGravity * dt;
      c.pos = c.pos + c.vel * dt;
      if (std::fabs(c.pos.x) > kSideX) {
        c.pos.x = std::copysign(kSideX, c.pos.x);
        c.vel.x = -c.vel.x * 0.5f;
      }
      if (c.pos.y < kFloorY && c.vel.y < 0.f) {
        c.pos.y = kFloorY;
        if (!c.bounced) {
          c.bounced = true;
          c.vel = engine::Vec2(c.vel.x * 0.6f, -c.vel.y * kBounce);
        } else {
          c.phase = Phase::Lying;
          c.restUntil += _time;
        }
      }
      break;
    }
    case Phase::Lying:
      if (_time < c.restUntil) break;
      // Off to the counter in a curve that rises first.
      c.phase = Phase::Streaming;
      c.from = c.pos;
      c.bend = engine::Vec2(c.pos.x + (_counter.x - c.pos.x) * 0.3f, std::max(c.pos.y, _counter.y) + 120.f);
      c.streamStart = _time;
      c.streamTime = 0.3f + c.pos.distance(_counter) * 0.0005f;
      break;
    case Phase::Streaming: {
      const float k = std::min(1.f, (_time - c.streamStart) / c.streamTime);
      const float e = k * k;  // gathers speed towards the counter
      const engine::Vec2 a = c.from + (c.bend - c.from) * e;
      const engine::Vec2 b = c.bend + (_counter - c.bend) * e;
      c.pos = a + (b - a) * e;
      c.sprite->setScale(c.scale * (1.f - 0.45f * e));
      if (k >= 1.f) {
        c.phase = Phase::Home;
        c.sprite->setVisible(false);
        ++_home;
        if (_onHome) _onHome();
        return;
      }
      break;
    }
    case Phase::Home:
      return;
  }
  showFrame(c);
}

void CoinShower::showFrame(Coin& c) {
  c.sprite->setPosition(c.pos);
  // A lying coin stops spinning, face up.
  const float turn = c.phase == Phase::Lying ? 0.f : c.spinPhase + c.spin * (_time - c.start);
  const int frame = c.phase == Phase::Lying ? 0 : static_cast<int>(turn) % kSpinFrames;
  if (engine::SpriteFrame* shown = _frames[static_cast<size_t>(frame)]) c.sprite->setSpriteFrame(shown);
}
