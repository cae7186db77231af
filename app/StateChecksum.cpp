/*
 * Copies the player record and the running sea's pool counts into a plain sample, then hashes that
 * sample alone, reading no live state.
 */
#include "app/StateChecksum.h"

#include "data/Config.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "ui/SceneFlow.h"

namespace app {

StateSample sampleState() {
  StateSample s;
  s.coins = Config::_userInfo.getCoin();
  s.experience = Config::_userInfo.getExp();
  s.level = Config::_userInfo.getLv();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // The cast also gives null for a missing form or another screen's form, leaving both counts at
  // 0.
  const auto* sea = scene ? dynamic_cast<const FormMap*>(scene->getChildByTag(ui::SceneFlow::kFormTag)) : nullptr;
  if (sea) {
    s.fishAlive = static_cast<int>(sea->getFishes().countBusy());
    s.bulletsAlive = static_cast<int>(sea->getBullets().countBusy());
  }
  return s;
}

uint32_t stateChecksum(const StateSample& sample) {
  uint32_t hash = 2166136261u;
  for (int value : {sample.coins, sample.experience, sample.level, sample.fishAlive, sample.bulletsAlive}) {
    const uint32_t bits = static_cast<uint32_t>(value);
    // Shifting takes the lowest byte first whatever the machine's byte order: 258 feeds 2, 1, 0,
    // 0.
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (bits >> shift) & 0xffu;
      hash *= 16777619u;
    }
  }
  return hash;
}

}  // namespace app
