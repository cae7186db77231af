// The host's data block -> the price texts of the payment points. Whatever
// the host sends, the block parses or fails as a whole (a block too large
// fails unread), and every price text is either the host's own text, no
// longer than the bound, or the shop table's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "gex/PayInfo.h"
#include "gex/SdkBridge.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  stShopInfo offer;
  offer.id = 1;
  offer.pay = 2;
  offer.price = 1250;
  offer.pay_mess = "12.5";
  Config::_mapShopInfo[offer.id] = offer;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gex::setSdkData(std::string(reinterpret_cast<const char*>(data), size));
  const rapidjson::Document& block = gex::PayInfo::_sdkData;
  if (size > gex::kMostSdkDataBytes && !block.HasParseError()) __builtin_trap();
  for (int pay = -1; pay <= 3; ++pay) {
    const std::string text = Config::getPayInfo(pay);
    const bool fromHost = !block.HasParseError() && block.IsObject() && block.HasMember("info") &&
                          block["info"].IsArray() && pay >= 0 &&
                          static_cast<rapidjson::SizeType>(pay) < block["info"].Size();
    if (!fromHost && pay == 2 && text != "12.5") __builtin_trap();
    if (!fromHost && pay != 2 && !text.empty()) __builtin_trap();
    if (fromHost && text.size() > gex::kMostSdkTextBytes) __builtin_trap();
  }
  engine::AutoreleasePool::current()->clear();
  return 0;
}
