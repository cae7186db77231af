// The data tables under "gres/dat/" of any shape, one table per input: the
// first byte picks the file (each table of Config::loadTables, the start-up
// file "ini.dat" through the whole start-up, or the default player record),
// the rest is its text. Every other table reads as an empty array, so an
// input costs what reading its own table costs. Loading must neither crash
// nor trip a sanitizer, and the lookups the game makes on what was read (shop
// offers and their goods, price texts, coin bonuses, paths) must hold up.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/Config.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ResourcePack.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "gex/ConfigMgr.h"

namespace {

const char* const kTables[] = {
    "gres/dat/item.dat",  "gres/dat/coin.dat",   "gres/dat/fish.dat",    "gres/dat/shoal.dat",
    "gres/dat/spshoal.dat", "gres/dat/weapon.dat", "gres/dat/bullet.dat", "gres/dat/combo.dat",
    "gres/dat/lvup.dat",  "gres/dat/user_lv.dat", "gres/dat/path.dat",    "gres/dat/task.dat",
    "gres/dat/common.dat", "gres/dat/mess.dat",  "gres/dat/shop.dat",
};
constexpr size_t kTableCount = sizeof kTables / sizeof kTables[0];
constexpr size_t kIni = kTableCount;          ///< "gres/dat/ini.dat": the whole start-up
constexpr size_t kDefaultRecord = kIni + 1;   ///< "gres/dat/user_ini.dat"
constexpr size_t kChoices = kDefaultRecord + 1;

std::shared_ptr<engine::ResourcePack> g_pack;  ///< every file the game may open here

const char* pathOf(size_t choice) {
  return choice < kTableCount ? kTables[choice] : choice == kIni ? "gres/dat/ini.dat" : "gres/dat/user_ini.dat";
}
/// What a file holds while another one is fuzzed: no records.
std::vector<uint8_t> emptyFile(size_t choice) {
  const bool object = choice >= kIni || std::string(pathOf(choice)) == "gres/dat/path.dat";
  return object ? std::vector<uint8_t>{'{', '}'} : std::vector<uint8_t>{'[', ']'};
}

void useWhatWasRead() {
  for (const auto& [id, offer] : Config::_mapShopInfo) {
    Config::getShopByItem(offer.goods.empty() ? std::string() : offer.goods.front().item_id);
    Config::getPayInfo(offer.pay);
    Config::addShopRewardByIndex(offer.pay);
    Config::addShopReward(id);
  }
  Config::getShopShow();
  for (int coins : {INT_MIN, -1, 0, 1, 500, INT_MAX}) Config::getCoinCath(coins);
  for (const auto& [name, segments] : Config::_mapPathInfo) Config::getPathInfo(name);
  for (const auto& [lv, fish] : Config::_mapFishInfo) Config::getFishInfo(lv);
  for (const auto& [lv, level] : Config::_mapUserLvInfo) Config::_userInfo.setLv(lv);
}

/// Every input ends with the game's data as it found it: nothing an input
/// read outlives it, so libFuzzer sees no allocation left over and need not
/// look for leaks after each input.
void forgetEverything(bool startedUp) {
  Config::clearTables();
  Config::_userInfo = UserInfo();
  if (!startedUp) return;
  // What the start-up file names goes to the engine's caches. The sound
  // manager stays: closing and opening the sound device would cost more than
  // all the rest (and nothing the game can name from here decodes as sound).
  engine::SpriteFrameCache::destroyInstance();
  engine::AnimationCache::destroyInstance();
  engine::ArmatureDataManager::destroyInstance();
  engine::TextureCache::destroyInstance();
}

/// The empty tables stay parsed in the document cache from one input to the
/// next: parsing fifteen of them for every input cost more than the table
/// being fuzzed.
void openEmptyTables() {
  for (size_t i = 0; i < kChoices; ++i) gex::ConfigMgr::sharedConfigMgr()->open(pathOf(i));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No store file: reading the player record finds nothing stored and takes
  // the default record; nothing is written.
  engine::UserDefault::setStorePath("/nonexistent/fuzz/UserDefault.xml");
  engine::FileUtils::getInstance()->setSearchPaths({});
  g_pack = std::make_shared<engine::ResourcePack>();
  for (size_t i = 0; i < kChoices; ++i) g_pack->add(pathOf(i), emptyFile(i));
  engine::FileUtils::getInstance()->setResourcePack(g_pack);
  openEmptyTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::AutoreleasePool pool;
  const size_t choice = data[0] % kChoices;
  gex::ConfigMgr* docs = gex::ConfigMgr::sharedConfigMgr();
  docs->purge(pathOf(choice));
  g_pack->add(pathOf(choice), std::vector<uint8_t>(data + 1, data + size));
  if (choice == kIni) {
    Config::initLoading();
  } else if (choice == kDefaultRecord) {
    Config::readUserData();
  } else {
    Config::loadTables();
  }
  useWhatWasRead();
  g_pack->add(pathOf(choice), emptyFile(choice));
  forgetEverything(choice == kIni);
  // The start-up may open files of its own; they go, and the empty tables
  // come back as they were.
  if (choice == kIni) {
    docs->purgeAll();
    openEmptyTables();
  } else {
    docs->purge(pathOf(choice));
    docs->open(pathOf(choice));
  }
  return 0;
}
