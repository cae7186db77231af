/*
 * Reads the running game into a StateSample and folds a sample into one 32-bit number. sampleState
 * threads a single hash through the record, the random source and the sea's objects, so their
 * order counts as well as their values. stateChecksum works from the sample alone and reads no
 * game state.
 */
#include "app/StateChecksum.h"

#include <cstring>
#include <string>

#include "data/Config.h"
#include "data/UserRecord.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "ui/SceneFlow.h"

namespace app {
namespace {

uint32_t fnvFloat(uint32_t hash, float value) {
  uint32_t bits = 0;
  // Takes the exact bit pattern, with no rounding: 0.0 and -0.0 feed different words, as do
  // positions one rounding step apart.
  std::memcpy(&bits, &value, sizeof bits);
  return fnvWord(hash, bits);
}

/// Where a sea object is and how it is turned.
uint32_t fnvPlace(uint32_t hash, const engine::Node& node) {
  hash = fnvFloat(hash, node.getPositionX());
  hash = fnvFloat(hash, node.getPositionY());
  return fnvFloat(hash, node.getRotation());
}

}  // namespace

StateSample sampleState() {
  StateSample s;
  s.coins = Config::_userInfo.getCoin();
  s.experience = Config::_userInfo.getExp();
  s.level = Config::_userInfo.getLv();
  const std::string record = data::user_record::write(Config::_userInfo);
  uint32_t detail = fnvBytes(kFnvOffset, record.data(), record.size());
  detail = fnvWord(detail, engine::Random::shared().peekNext());
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Another form can sit under this tag, so the cast decides whether a sea runs; without one, both
  // counts stay 0 and detail stops at the random draw.
  const auto* sea = scene ? dynamic_cast<const FormMap*>(scene->getChildByTag(ui::SceneFlow::kFormTag)) : nullptr;
  if (sea) {
    s.fishAlive = static_cast<int>(sea->getFishes().countBusy());
    s.bulletsAlive = static_cast<int>(sea->getBullets().countBusy());
    for (const auto& fish : sea->getFishes()) {
      // Idle slots add nothing to the hash, so extra idle objects in the pool leave detail
      // unchanged.
      if (static_cast<int>(fish->getState()) == 0) continue;
      detail = fnvWord(detail, static_cast<uint32_t>(fish->getInfo().lv));
      detail = fnvWord(detail, static_cast<uint32_t>(fish->getState()));
      detail = fnvPlace(detail, *fish);
    }
    for (const auto& bullet : sea->getBullets()) {
      if (static_cast<int>(bullet->getState()) == 0) continue;
      detail = fnvWord(detail, static_cast<uint32_t>(bullet->getState()));
      detail = fnvWord(detail, static_cast<uint32_t>(bullet->getPer()));
      detail = fnvPlace(detail, *bullet);
    }
  }
  s.detail = detail;
  return s;
}

uint32_t stateChecksum(const StateSample& sample) {
  uint32_t hash = kFnvOffset;
  // The order is part of the result. A negative value wraps: -1 becomes 0xffffffff, hashed as four
  // 0xff bytes.
  for (int value : {sample.coins, sample.experience, sample.level, sample.fishAlive, sample.bulletsAlive})
    hash = fnvWord(hash, static_cast<uint32_t>(value));
  return fnvWord(hash, sample.detail);
}

}  // namespace app
