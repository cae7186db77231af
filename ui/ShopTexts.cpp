// Offer texts of the buying dialogs.
#include "ui/ShopTexts.h"

#include <optional>

#include "data/Config.h"

namespace ui {

// Derives each string afresh from the offer; payMessage takes its price from priceText, which asks
// the host before the table.
const char* const kCaptionFree = "shop_queding.png";
const char* const kCaptionBuy = "shop_buy.png";

std::string priceText(const stShopInfo& offer) {
  if (std::optional<std::string> host = Config::getHostPayInfo(offer.pay)) return *host;
  const std::string table = Config::getTablePayInfo(offer.pay);
  // An empty table price stays empty, so the sign never stands alone.
  return table.empty() ? table : Config::getMess("price_sign") + table;
}

std::string payMessage(const stShopInfo& offer) {
  static const std::string kMarker = "%s";
  std::string text = offer.pay_mess;
  const size_t at = text.find(kMarker);
  // Without a marker the message stays unchanged and no price is looked up.
  if (at != std::string::npos) text.replace(at, kMarker.size(), priceText(offer));
  return text;
}

const char* buyCaption(const stShopInfo& offer) { return offer.price <= 0 ? kCaptionFree : kCaptionBuy; }

// 12 gives "<12".
std::string amountText(int num) { return "<" + std::to_string(num); }

}  // namespace ui
