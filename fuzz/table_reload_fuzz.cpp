// A table read again while the game runs, of any text: the first byte picks
// the table (the tables a running game reads again, in their list order), the
// rest is the new text. The reload must neither crash nor trip a sanitizer;
// a text it refuses leaves the tables as they were, and the lookups the
// game makes must hold up on whatever it took.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Config.h"
#include "data/TableReload.h"
#include "data/TableRules.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "gex/ConfigMgr.h"

namespace {

/// Sources of the tables that load again with the one fuzzed: no records.
bool emptySource(const std::string&, std::string* text) {
  *text = "[]";
  return true;
}

void useWhatWasRead() {
  for (const auto& [id, offer] : Config::_mapShopInfo) {
    Config::getShopByItem(offer.goods.empty() ? std::string() : offer.goods.front().item_id);
    Config::getPayInfo(offer.pay);
  }
  for (int coins : {INT_MIN, -1, 0, 1, 500, INT_MAX}) Config::getCoinCath(coins);
  for (const auto& [lv, fish] : Config::_mapFishInfo) Config::getFishInfo(lv);
  for (const auto& [id, text] : Config::_mapMessInfo) Config::getMess(id);
}

void forgetEverything() {
  Config::clearTables();
  data::dropRetiredTables();
  // The texts the reload left for the game to read go with the cache.
  gex::ConfigMgr::purgeConfigMgr();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::UserDefault::setStorePath("/nonexistent/fuzz/UserDefault.xml");
  engine::FileUtils::getInstance()->setSearchPaths({});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::AutoreleasePool pool;
  const auto& tables = data::tuningTables();
  const std::string& file = tables[data[0] % tables.size()];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const data::ReloadResult r = data::reloadTable(file, text, emptySource);
  if (!r.ok && r.message.empty()) __builtin_trap();  // a refusal always says why
  r.toast();
  useWhatWasRead();
  forgetEverything();
  return 0;
}
