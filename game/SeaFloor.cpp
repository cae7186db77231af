#include "game/SeaFloor.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/Config.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/Animate.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "game/CausticLight.h"
#include "game/SeaDepth.h"

namespace seafloor {

namespace {

std::string picture(const char* format, int index) {
  char name[64];
  std::snprintf(name, sizeof name, format, index);
  return name;
}

void addKelp(engine::Sprite* floor) {
  const std::vector<engine::SpriteFrame*> frames = Config::getAniArray("kelp_sway_");
  if (frames.empty()) return;
  engine::Animation* sway = engine::Animation::create(frames, kKelpFrameTime);
  for (const float x : {kKelpLeftX, kKelpRightX}) {
    engine::Sprite* kelp = engine::Sprite::createWithSpriteFrame(frames.front());
    if (!kelp) continue;
    kelp->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    kelp->setPosition(x, 0.f);
    // The right-hand clump is the left one mirrored.
    kelp->setFlippedX(x == kKelpRightX);
    kelp->runAction(engine::RepeatForever::create(engine::Animate::create(sway)));
    floor->addChild(kelp, 1);
  }
}

}  // namespace

SeaDepthLook depthLook(int index) {
  SeaDepthLook look;
  using Glow = SeaDepthLook::Glow;
  switch (index) {
    case 0:  // the sunny reef: bright shafts, bubbles from among the corals
      look.shafts = 0.5f;
      look.specks = 22;
      look.vents = {{150.f, 24.f}, {236.f, 18.f}, {812.f, 36.f}};
      break;
    case kKelpMap:  // the kelp forest: shafts of light between the fronds
      look.shafts = 0.65f;
      look.specks = 26;
      look.speckColor = engine::Color3B(205, 255, 205);
      look.vents = {{232.f, 40.f}, {748.f, 44.f}};
      break;
    case 2:  // the wreck: a dimmer sea, bubbles escaping the hull and the chest
      look.shafts = 0.35f;
      look.specks = 20;
      look.vents = {{196.f, 96.f}, {92.f, 70.f}, {786.f, 62.f}};
      break;
    default:  // the glowing deep: hardly any sunlight, glowing anemones and motes
      look.shafts = 0.1f;
      look.specks = 36;
      look.speckColor = engine::Color3B(125, 255, 240);
      look.vents = {{252.f, 16.f}, {716.f, 20.f}};
      look.glows = {Glow{{66.f, 92.f}, 230.f, engine::Color3B(255, 79, 216)},
                    Glow{{896.f, 98.f}, 240.f, engine::Color3B(79, 255, 240)},
                    Glow{{196.f, 46.f}, 110.f, engine::Color3B(79, 255, 240)},
                    Glow{{752.f, 44.f}, 100.f, engine::Color3B(255, 243, 90)}};
      break;
  }
  return look;
}

CausticLayerMotion fineLight(int index) {
  CausticLayerMotion m;
  m.image = picture("gres/map_caustic_%d.png", index);
  m.drift = 9.f;
  m.sway = 6.f;
  m.swayPeriod = 11.f;
  m.shimmer = 0.35f;
  m.shimmerPeriod = 3.7f;
  return m;
}

CausticLayerMotion broadLight(int index) {
  CausticLayerMotion m;
  m.image = picture("gres/map_caustic_%d_b.png", index);
  // Drawn at twice its size, drifting the other way, more slowly.
  m.scale = 2.f;
  m.drift = -5.f;
  m.sway = 8.f;
  m.swayPeriod = 17.f;
  m.shimmer = 0.45f;
  m.shimmerPeriod = 5.3f;
  return m;
}

engine::Sprite* create(int index, const engine::Size& area) {
  engine::Sprite* floor = engine::Sprite::create(picture("gres/map_bg_%d.jpg", index));
  if (!floor) floor = engine::Sprite::create();
  if (!floor) return nullptr;
  floor->setAnchorPoint(engine::Vec2(0.f, 0.f));
  // Kelp and light belong to their floor: they fade with it and leave with it.
  floor->setCascadeOpacityEnabled(true);
  if (index == kKelpMap) addKelp(floor);
  if (CausticLight* light = CausticLight::createInst({broadLight(index), fineLight(index)}, area))
    floor->addChild(light, 2);
  if (SeaDepth* depth = SeaDepth::createInst(depthLook(index), area)) floor->addChild(depth, 3);
  return floor;
}

}  // namespace seafloor
