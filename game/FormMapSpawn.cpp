// The play scene's spawning: the tick that fills the sea, the pass that picks
// shoals (through the scene's ShoalPicker), handing descriptions to pooled
// fish, and the special fish sent across now and then.
//
// Index: [SECTION] Spawning tick, [SECTION] Handing out, [SECTION] Special fish
#include <algorithm>
#include <map>

#include "data/Config.h"
#include "engine/base/Random.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/PlayDepths.h"
#include "game/Shoal.h"

// [SECTION] Spawning tick

void FormMap::onTimerCB(float dt) {
  // Nothing is born while the sea stands still (time stop or vortex).
  if (_skills.isPause()) return;
  int moving = 0;
  for (const auto& fish : _fishes) moving += fish->getState() == FISH_STATE_MOVE;
  _shoalPicker.tick(dt);
  const int limit = ShoalPicker::swimLimit(Config::getCommon("fish_max_limit"), Config::_userInfo.getLv(),
                                           Config::getCommon("open_fish_limit"));
  if (moving >= limit) return;
  randomShoal(Config::getCommon("fish_born_num"));
  // The fish born since the last tick start together, the special fish among them.
  for (size_t i = 0; i < _fishes.size(); ++i) {
    Fish* fish = _fishes.at(i);
    if (fish->getState() == FISH_STATE_BORN) fish->setState(FISH_STATE_MOVE);
  }
}

void FormMap::randomShoal(int n) {
  std::map<int, int> alive;
  for (const auto& fish : _fishes) {
    const eFishState state = fish->getState();
    if (state != FISH_STATE_IDLE && state != FISH_STATE_DEATH) ++alive[fish->getInfo().lv];
  }
  _shoalPicker.pass(n, std::move(alive), Config::_userInfo.getLv(), Config::getCommon("open_fish_limit"),
                    [this](const std::vector<stMoveInfo>& moves) { addShoal(moves); });
}

// [SECTION] Handing out

void FormMap::addShoal(const std::vector<stMoveInfo>& moves) {
  bool searching = true;
  for (const stMoveInfo& move : moves) {
    Fish* fish = searching ? _fishes.findIdle(_spFish.get()) : nullptr;
    if (!fish) {
      // Once the pool has no free fish, the rest of the group are new ones.
      searching = false;
      fish = Fish::createInst();
      if (!fish) return;
      adopt(fish);
      fish->setMoveInfo(move);
      fish->sharedUIEventMgr()->addEvent(gex::EVT_FISH_DEATH, this, GEX_EVENT_SELECTOR(FormMap::onFishDeath));
      _backNode->addChild(fish);
      _fishes.add(fish);
      fish->setState(FISH_STATE_BORN);
      placeBySheet(fish);
      continue;
    }
    fish->setMoveInfo(move);
    fish->setState(FISH_STATE_BORN);
    placeBySheet(fish);
  }
}

void FormMap::placeBySheet(Fish* fish) {
  // Born, the fish shows its swim's first picture: its sheet is known.
  const engine::Texture2D* sheet = fish->getTexture();
  auto it = std::find(_fishSheets.begin(), _fishSheets.end(), sheet);
  if (it == _fishSheets.end()) it = _fishSheets.insert(_fishSheets.end(), sheet);
  const int z = std::min(SEA_Z_FISH_DEEPEST + static_cast<int>(it - _fishSheets.begin()), static_cast<int>(SEA_Z_FISH_SHALLOWEST));
  if (fish->getLocalZOrder() != z) fish->setLocalZOrder(z);
}

// [SECTION] Special fish

float FormMap::nextSpTime() const {
  const int least = Config::getCommon("sp_min_time");
  const int most = Config::getCommon("sp_max_time");
  // A table whose longest wait is not above its shortest waits the shortest.
  if (most <= least) return static_cast<float>(least);
  return static_cast<float>(least + engine::Random::shared().nextRand() % (most - least));
}

void FormMap::updateSpFish(float dt) {
  _spTime -= dt;
  if (_spTime >= 0.f) return;
  // Still out from the last time: the next one follows as soon as it is back.
  if (_spFish->getState() != FISH_STATE_IDLE) return;
  const int shoals = Config::getSpShoalCount();
  if (shoals > 0) {
    const std::vector<stMoveInfo> moves =
        Shoal::getSpFishMoveInfo(engine::Random::shared().nextRand() % shoals, std::vector<std::string>());
    if (!moves.empty()) {
      _spFish->setMoveInfo(moves.front());
      _spFish->setState(FISH_STATE_BORN);
      if (_spFish->getState() == FISH_STATE_BORN) _spFish->setIsSP(true);
    }
  }
  _spTime = nextSpTime();
}
