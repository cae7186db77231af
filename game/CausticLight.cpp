/*
 * Builds rows of light pictures and keeps their motion apart from their placing. A tick only
 * advances the time and the wrapped offsets; drawing, or asking for a layer, turns these into
 * positions and opacities. Ticks are scheduled on entering the scene and dropped on leaving it.
 */
#include "game/CausticLight.h"

#include <cmath>

#include "engine/nodes/Sprite.h"

namespace {
constexpr double kTau = 6.283185307179586;
}

CausticLight::~CausticLight() = default;

CausticLight* CausticLight::createInst(const std::vector<CausticLayerMotion>& layers, const engine::Size& area) {
  return engine::makeAutoreleased(new CausticLight(),
                                  [&](CausticLight& light) { return light.init(layers, area); });
}

bool CausticLight::init(const std::vector<CausticLayerMotion>& layers, const engine::Size& area) {
  if (!engine::Node::init() || layers.empty()) return false;
  setContentSize(area);
  // The floor fades in and out, and the light with it.
  setCascadeOpacityEnabled(true);
  for (const CausticLayerMotion& motion : layers) {
    Layer layer;
    layer.motion = motion;
    engine::Node* row = engine::Node::create();
    if (!row) return false;
    row->setCascadeOpacityEnabled(true);
    // Enough pictures side by side to cover the area wherever the drift stands.
    for (int i = 0; i < 64; ++i) {
      engine::Sprite* tile = engine::Sprite::create(motion.image);
      if (!tile) return false;
      tile->setAnchorPoint(engine::Vec2(0.f, 0.f));
      tile->setScale(motion.scale);
      // Light adds to the floor beneath it.
      tile->setBlendFunc(engine::BlendFunc::additive());
      layer.tileWidth = tile->getContentSize().width * motion.scale;
      if (layer.tileWidth <= 0.f) return false;
      tile->setPositionX(layer.tileWidth * static_cast<float>(i));
      row->addChild(tile);
      // Stops after the first tile that starts at or past the right edge, the spare one for the
      // drift: width 400 over an area of 960 gives tiles at 0, 400, 800 and 1200, which still
      // cover it with the row almost 400 to the left.
      if (layer.tileWidth * static_cast<float>(i) >= area.width) break;
    }
    addChild(row);
    layer.node = row;
    _layers.push_back(layer);
  }
  settled();
  return true;
}

void CausticLight::onEnter() {
  ClockSharing<engine::Node>::onEnter();
  scheduleUpdate();
}

void CausticLight::onExit() {
  unscheduleUpdate();
  ClockSharing<engine::Node>::onExit();
}

void CausticLight::update(float dt) {
  _time += dt;
  for (Layer& layer : _layers) {
    layer.offset += layer.motion.drift * dt;
    // Works for either direction and for steps longer than a tile: at width 400, an offset of 30
    // becomes -370 and -450 becomes -50.
    layer.offset -= layer.tileWidth * std::ceil(layer.offset / layer.tileWidth);
  }
}

void CausticLight::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  settled();
  ClockSharing<engine::Node>::visit(renderer, parentToWorld);
}

const CausticLight& CausticLight::settled() const {
  // The first call places the layers because _placedAt starts at -1; after a tick with dt 0 the
  // times are equal and the work is skipped.
  if (_placedAt != _time) place();
  return *this;
}

void CausticLight::place() const {
  _placedAt = _time;
  for (const Layer& layer : _layers) {
    const CausticLayerMotion& m = layer.motion;
    const double rise = m.sway * std::sin(kTau * _time / m.swayPeriod);
    layer.node->setPosition(layer.offset, static_cast<float>(rise) - kMargin);
    // Runs between 0 and shimmer, so a shimmer of 0.4 moves the opacity between 255 and 153.
    const double dim = m.shimmer * (0.5 + 0.5 * std::sin(kTau * _time / m.shimmerPeriod));
    layer.node->setOpacity(static_cast<uint8_t>(std::lround(255.0 * (1.0 - dim))));
  }
}
