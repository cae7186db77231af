#include "ui/TitleShadows.h"

#include <cmath>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

constexpr double kTau = 6.283185307179586;

/// How one shadow swims: its kind, the height it keeps, its speed (points a
/// second; negative: to the left), how it winds, its size and where it starts.
struct Way {
  int kind;
  double y, speed, wind, windPeriod, scale, start;
};

const Way kWays[TitleShadows::kShadows] = {
    {0, 0.20, -38, 26, 9.0, 1.0, 0.10},  {0, 0.27, -34, 20, 11.0, 0.85, 0.18}, {1, 0.62, 24, 34, 13.0, 1.0, 0.55},
    {0, 0.78, -42, 18, 7.5, 0.9, 0.80},  {2, 0.42, 16, 40, 17.0, 1.1, 0.30},   {1, 0.12, 28, 22, 10.0, 0.8, 0.65},
    {0, 0.86, 36, 24, 8.5, 0.75, 0.40}};

}  // namespace

TitleShadows::~TitleShadows() = default;

TitleShadows* TitleShadows::create(const engine::Size& area) {
  return engine::makeAutoreleased(new TitleShadows(), [&](TitleShadows& s) { return s.init(area); });
}

bool TitleShadows::init(const engine::Size& area) {
  if (!engine::Node::init()) return false;
  _area = area;
  setContentSize(area);
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  for (const Way& way : kWays) {
    engine::SpriteFrame* frame = frames->getSpriteFrameByName("fish_shadow_" + std::to_string(way.kind + 1) + ".png");
    engine::Sprite* shadow = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!shadow) return false;
    // The pictures face left; those swimming right are mirrored.
    shadow->setFlippedX(way.speed > 0);
    shadow->setScale(static_cast<float>(way.scale));
    addChild(shadow);
    _shadows.push_back(shadow);
  }
  place();
  return true;
}

void TitleShadows::onEnter() {
  engine::Node::onEnter();
  scheduleUpdate();
}

void TitleShadows::onExit() {
  unscheduleUpdate();
  engine::Node::onExit();
}

void TitleShadows::update(float dt) {
  _time += dt;
  place();
}

void TitleShadows::place() {
  const double margin = 140.0, span = _area.width + 2 * margin;
  for (size_t i = 0; i < _shadows.size(); ++i) {
    const Way& way = kWays[i];
    // Across the screen and in again from the other side.
    double x = way.start * span + way.speed * _time;
    x -= span * std::floor(x / span);
    x -= margin;
    const double phase = kTau * _time / way.windPeriod + static_cast<double>(i);
    const double y = way.y * _area.height + way.wind * std::sin(phase);
    // Facing along its way: the winding tilts it, the swimming wags it.
    const double climb = way.wind * kTau / way.windPeriod * std::cos(phase) / std::fabs(way.speed);
    const double wag = (way.kind == 2 ? 2.0 : 5.0) * std::sin(kTau * _time * (way.kind == 2 ? 0.4 : 1.6) + i);
    const double heading = std::atan(climb) * 57.29578 * (way.speed > 0 ? -1.0 : 1.0);
    engine::Sprite* s = _shadows[i];
    s->setPosition(static_cast<float>(x), static_cast<float>(y));
    s->setRotation(static_cast<float>(heading + wag));
  }
}
