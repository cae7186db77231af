// The texts and captions the buying dialogs show for a shop offer: the price
// text of its payment point (with the price sign on the table's own prices), the payment message with that price in it, the
// caption of the buy button (confirm for a free offer, buy otherwise) and the
// amount of a good.
#pragma once

#include <string>

#include "data/ConfigTypes.h"

namespace ui {

/// Frame names of the buy button's caption.
extern const char* const kCaptionFree;  ///< "shop_queding.png": a free offer is only confirmed
extern const char* const kCaptionBuy;   ///< "shop_buy.png"

/// The price text of the offer's payment point as the dialogs show it: a
/// text the host sent stands as it is (it carries its own currency); the
/// table's own price gets the messages table's "price_sign" before it ("$6").
std::string priceText(const stShopInfo& offer);
/// The offer's payment message with the price text of its payment point in
/// place of its first "%s". The message comes from the data, so it is never
/// used as a format string: every other '%' is shown as it stands.
std::string payMessage(const stShopInfo& offer);
/// The caption frame of the buy button: free offers (price 0 or less) are confirmed.
const char* buyCaption(const stShopInfo& offer);
/// "<" followed by the decimal amount, as the gift and buy-item dialogs show it.
std::string amountText(int num);

}  // namespace ui
