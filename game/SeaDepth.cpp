#include "game/SeaDepth.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

constexpr double kTau = 6.283185307179586;

/// A fixed spread of values 0..1 for thing `i` and property `k`: the same
/// every run, so the sea's depth never draws from the game's random source.
double spread(int i, int k) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ static_cast<uint32_t>(k + 1) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFu) / 65535.0;
}

double wave(double t, double period, double phase) { return std::sin(kTau * t / period + phase); }

uint8_t alpha(double share) { return static_cast<uint8_t>(std::lround(255.0 * std::clamp(share, 0.0, 1.0))); }

/// Lowest point of the water the motes drift in (above the sand).
constexpr float kSpeckFloor = 70.f;

}  // namespace

SeaDepth::~SeaDepth() = default;

SeaDepth* SeaDepth::createInst(const SeaDepthLook& look, const engine::Size& area) {
  return engine::makeAutoreleased(new SeaDepth(), [&](SeaDepth& depth) { return depth.init(look, area); });
}

bool SeaDepth::init(const SeaDepthLook& look, const engine::Size& area) {
  if (!engine::Node::init()) return false;
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  engine::SpriteFrame* shaft = frames->getSpriteFrameByName(kShaftFrame);
  engine::SpriteFrame* speck = frames->getSpriteFrameByName(kSpeckFrame);
  engine::SpriteFrame* bubble = frames->getSpriteFrameByName(kBubbleFrame);
  engine::SpriteFrame* glow = frames->getSpriteFrameByName(kGlowFrame);
  if (!shaft || !speck || !bubble || !glow) return false;
  _look = look;
  _area = area;
  setContentSize(area);
  // The floor fades in and out, and its depth with it.
  setCascadeOpacityEnabled(true);
  auto add = [this](engine::SpriteFrame* frame, bool light, int z, std::vector<engine::Sprite*>& into) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) return false;
    // Light adds to the water beneath it; bubbles are drawn over it.
    if (light) sprite->setBlendFunc(engine::BlendFunc::additive());
    addChild(sprite, z);
    into.push_back(sprite);
    return true;
  };
  // Glows lie on the floor, the shafts fall through the water, motes and
  // bubbles are in front.
  for (size_t i = 0; i < look.glows.size(); ++i) {
    if (!add(glow, true, 0, _glows)) return false;
    _glows.back()->setColor(look.glows[i].color);
    _glows.back()->setScale(look.glows[i].size / std::max(1.f, glow->getOriginalSize().width));
    _glows.back()->setPosition(look.glows[i].at);
  }
  for (int i = 0; look.shafts > 0.f && i < kShafts; ++i) {
    if (!add(shaft, true, 1, _shafts)) return false;
    _shafts.back()->setAnchorPoint(engine::Vec2(0.5f, 1.f));
  }
  for (int i = 0; i < look.specks; ++i) {
    if (!add(speck, true, 2, _specks)) return false;
    _specks.back()->setColor(look.speckColor);
    _specks.back()->setScale(static_cast<float>(0.45 + 0.8 * spread(i, 7)));
  }
  for (size_t v = 0; v < look.vents.size(); ++v)
    for (int k = 0; k < kBubblesPerVent; ++k)
      if (!add(bubble, false, 3, _bubbles)) return false;
  settled();
  return true;
}

void SeaDepth::onEnter() {
  ClockSharing<engine::Node>::onEnter();
  scheduleUpdate();
}

void SeaDepth::onExit() {
  unscheduleUpdate();
  ClockSharing<engine::Node>::onExit();
}

void SeaDepth::update(float dt) { _time += dt; }

void SeaDepth::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  settled();
  ClockSharing<engine::Node>::visit(renderer, parentToWorld);
}

const SeaDepth& SeaDepth::settled() const {
  if (_placedAt != _time) place();
  return *this;
}

void SeaDepth::place() const {
  _placedAt = _time;
  const double t = _time, w = _area.width, h = _area.height;
  // Shafts hang from the surface, lean the way the sunlight falls, sway a
  // little and come and go, each at its own pace.
  for (size_t i = 0; i < _shafts.size(); ++i) {
    engine::Sprite* s = _shafts[i];
    const int n = static_cast<int>(i);
    const double x = w * (0.1 + 0.27 * n + 0.05 * spread(n, 1)) + 30.0 * wave(t, 29.0 + 7 * n, n);
    s->setPosition(static_cast<float>(x), static_cast<float>(h + 8));
    s->setRotation(static_cast<float>(-16.0 - 4.0 * spread(n, 2) + 3.0 * wave(t, 17.0 + 5 * n, 2 * n)));
    s->setScaleX(static_cast<float>(0.9 + 0.8 * spread(n, 3) + 0.15 * wave(t, 13.0 + 3 * n, n)));
    s->setScaleY(static_cast<float>(h / 512.0 * (0.95 + 0.2 * spread(n, 4))));
    const double come = 0.5 + 0.5 * wave(t, 9.0 + 2.5 * n + 3 * spread(n, 5), kTau * spread(n, 6));
    s->setOpacity(alpha(_look.shafts * (0.25 + 0.75 * come)));
  }
  // Motes drift slowly up and across and wrap round, twinkling.
  const double band = h - kSpeckFloor;
  for (size_t i = 0; i < _specks.size(); ++i) {
    engine::Sprite* s = _specks[i];
    const int n = static_cast<int>(i);
    const double vx = 6.0 * (spread(n, 1) - 0.5), vy = 2.0 + 5.0 * spread(n, 2);
    double x = w * spread(n, 3) + vx * t + 7.0 * wave(t, 7.0 + 5 * spread(n, 4), n);
    double y = band * spread(n, 5) + vy * t + 4.0 * wave(t, 5.0 + 4 * spread(n, 6), 2 * n);
    x -= w * std::floor(x / w);
    y -= band * std::floor(y / band);
    s->setPosition(static_cast<float>(x), static_cast<float>(kSpeckFloor + y));
    s->setOpacity(alpha(0.25 + 0.35 * (0.5 + 0.5 * wave(t, 2.5 + 3 * spread(n, 8), n))));
  }
  // Bubbles rise from their vents, wobbling and swelling, and start again.
  for (size_t i = 0; i < _bubbles.size(); ++i) {
    engine::Sprite* s = _bubbles[i];
    const int n = static_cast<int>(i);
    const engine::Vec2& vent = _look.vents[i / kBubblesPerVent];
    const double period = 4.0 + 2.5 * spread(n, 1);
    double u = t / period + static_cast<double>(i % kBubblesPerVent) / kBubblesPerVent + 0.15 * spread(n, 2);
    u -= std::floor(u);
    const double rise = h + 30.0 - vent.y;
    const double x = vent.x + (6.0 + 6.0 * spread(n, 3)) * std::sin(u * 14.0 + n) + u * 18.0 * (spread(n, 4) - 0.5);
    s->setPosition(static_cast<float>(x), static_cast<float>(vent.y + u * rise));
    s->setScale(static_cast<float>((0.35 + 0.5 * spread(n, 5)) * (0.6 + 0.8 * u)));
    s->setOpacity(alpha(std::min({1.0, u * 10.0, (1.0 - u) * 6.0})));
  }
  // The anemones' glow breathes.
  for (size_t i = 0; i < _glows.size(); ++i) {
    const int n = static_cast<int>(i);
    _glows[i]->setOpacity(alpha(0.5 + 0.35 * wave(t, 3.2 + 0.9 * n, 1.7 * n)));
  }
}
