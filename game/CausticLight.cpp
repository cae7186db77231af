/*
 * Covers an area with a grid of one additive picture and slides the whole grid each frame. init
 * makes the tiles and learns their size, update advances the offset and wraps it, and placeTiles
 * lays the tiles out from it. Updates are scheduled on entering and stopped on leaving.
 */
#include "game/CausticLight.h"

#include <cmath>

#include "engine/nodes/Sprite.h"

CausticLight::~CausticLight() = default;

CausticLight* CausticLight::createInst(const std::string& image, const engine::Size& area,
                                       const engine::Vec2& drift) {
  return engine::makeAutoreleased(new CausticLight(),
                                  [&](CausticLight& light) { return light.init(image, area, drift); });
}

bool CausticLight::init(const std::string& image, const engine::Size& area, const engine::Vec2& drift) {
  if (!engine::Node::init()) return false;
  _drift = drift;
  setContentSize(area);
  // The floor fades in and out, and the light with it.
  setCascadeOpacityEnabled(true);
  for (int i = 0; i < kColumns * kRows; ++i) {
    engine::Sprite* tile = engine::Sprite::create(image);
    if (!tile) return false;
    tile->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // Light adds to the floor beneath it.
    tile->setBlendFunc(engine::BlendFunc::additive());
    _tile = tile->getContentSize();
    addChild(tile);
  }
  // update divides by both sizes, so a picture without width or height must fail here.
  if (_tile.width <= 0.f || _tile.height <= 0.f) return false;
  placeTiles();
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
  _offset = _offset + _drift * dt;
  // Shifts by whole pictures, so the wrap does not show: at width 100, 30 becomes -70 and -130
  // becomes -30.
  _offset.x -= _tile.width * std::ceil(_offset.x / _tile.width);
  _offset.y -= _tile.height * std::ceil(_offset.y / _tile.height);
  placeTiles();
}

void CausticLight::placeTiles() {
  // Every child is taken for a tile, so any other child added here would be moved onto the grid.
  const auto& tiles = getChildren();
  for (size_t i = 0; i < tiles.size(); ++i) {
    const float column = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    tiles[i]->setPosition(_offset.x + column * _tile.width, _offset.y + row * _tile.height);
  }
}
