// Shop offers: lookups, granting goods to the player, and the price text of
// a payment point (the host's own text when it sent one).
#include <rapidjson/document.h>

#include <climits>
#include <map>
#include <optional>

#include "data/Config.h"
#include "data/ConfigHost.h"

namespace {
stShopInfo missingOffer() {
  stShopInfo r;
  r.id = -1;
  return r;
}

/// First offer in ascending id order whose payment point is `pay`.
const stShopInfo* findByPay(int pay) {
  for (const auto& kv : Config::_mapShopInfo)
    if (kv.second.pay == pay) return &kv.second;
  return nullptr;
}

void grant(const stShopInfo& offer) {
  for (const sGoodsInfo& g : offer.goods) {
    if (g.item_id == "coin") {
      // Coins paid for are a purchase; those of a free offer a gift.
      Config::_coinLedger.book(offer.price > 0 ? CoinReason::Purchase : CoinReason::Gift, g.num, Config::_userInfo);
    } else {
      Config::_userInfo.addItemNum(g.item_id, g.num);
    }
  }
}
/// An offer as the dialogs show it: its texts in the game's language.
stShopInfo shown(stShopInfo offer) {
  offer.des = Config::getText(offer.des);
  offer.pay_mess = Config::getText(offer.pay_mess);
  return offer;
}
}  // namespace

stShopInfo Config::getShop(int id) {
  auto it = _mapShopInfo.find(id);
  return it == _mapShopInfo.end() ? missingOffer() : shown(it->second);
}

stShopInfo Config::getShopByItem(const std::string& id) {
  for (const auto& kv : _mapShopInfo)
    for (const sGoodsInfo& g : kv.second.goods)
      if (g.item_id == id) return shown(kv.second);
  return missingOffer();
}

std::vector<stShopInfo> Config::getShopShow() {
  std::vector<stShopInfo> out;
  for (const auto& kv : _mapShopInfo)
    if (kv.second.shop_state == 1) out.push_back(shown(kv.second));
  return out;
}

void Config::addShopReward(int id) {
  auto it = _mapShopInfo.find(id);
  if (it == _mapShopInfo.end()) it = _mapShopInfo.emplace(id, missingOffer()).first;
  grant(it->second);
}

void Config::addShopRewardByIndex(int pay) {
  if (const stShopInfo* offer = findByPay(pay)) grant(*offer);
}

bool Config::canAddShopReward(const stShopInfo& offer) {
  // Goods of one kind may come in several entries: each count takes their sum.
  std::map<std::string, long long> added;
  for (const sGoodsInfo& g : offer.goods) added[g.item_id] += g.num;
  for (const auto& [item, num] : added) {
    if (static_cast<long long>(_userInfo.getItemNum(item)) + num > INT_MAX) return false;
  }
  return true;
}

std::optional<std::string> Config::getHostPayInfo(int pay) {
  // The host's data counts when it parsed, is an object and has a text for
  // this point; an entry that is not a text is no text.
  const rapidjson::Document* sdk = data::config_host::payData();
  if (!sdk || sdk->HasParseError() || !sdk->IsObject()) return std::nullopt;
  auto info = sdk->FindMember("info");
  if (info == sdk->MemberEnd() || !info->value.IsArray() || pay < 0 ||
      static_cast<rapidjson::SizeType>(pay) >= info->value.Size())
    return std::nullopt;
  const rapidjson::Value& text = info->value[static_cast<rapidjson::SizeType>(pay)];
  if (!text.IsString()) return std::nullopt;
  return std::string(text.GetString(), text.GetStringLength());
}

std::string Config::getPayInfo(int pay) {
  if (std::optional<std::string> host = getHostPayInfo(pay)) return *host;
  return getTablePayInfo(pay);
}

std::string Config::getTablePayInfo(int pay) {
  const stShopInfo* offer = findByPay(pay);
  if (!offer || offer->pay_mess.empty()) return "";
  return data::config_host::moneyText(offer->price);
}
