// Requests to the host and the host's answers as global events.
#include "gex/SdkBridge.h"

#include <utility>

#include "engine/base/Integer.h"
#include "gex/EventMgr.h"
#include "gex/JsonRead.h"
#include "gex/PayInfo.h"

namespace gex {
namespace {

SdkHost*& installedHost() {
  static SdkHost* host = nullptr;
  return host;
}

/// Cuts every text of the "info" list to kMostSdkTextBytes, at the start
/// of a character (the block is valid UTF-8).
void cutInfoTexts(rapidjson::Document& doc) {
  if (!doc.IsObject()) return;
  auto info = doc.FindMember("info");
  if (info == doc.MemberEnd() || !info->value.IsArray()) return;
  for (rapidjson::Value& text : info->value.GetArray()) {
    if (!text.IsString() || text.GetStringLength() <= kMostSdkTextBytes) continue;
    size_t keep = kMostSdkTextBytes;
    while (keep > 0 && (static_cast<unsigned char>(text.GetString()[keep]) & 0xC0) == 0x80) --keep;
    const std::string cut(text.GetString(), keep);
    text.SetString(cut.data(), static_cast<rapidjson::SizeType>(cut.size()), doc.GetAllocator());
  }
}

}  // namespace

void setSdkHost(SdkHost* host) { installedHost() = host; }
SdkHost* getSdkHost() { return installedHost(); }

void showSDKPay(int price, int payPoint) {
  if (SdkHost* host = installedHost()) host->showPay(price, payPoint);
}

void sendHostNotice(int notice) { showSDKPay(0, notice); }

void showSdkExit(std::string title, std::string message) {
  if (SdkHost* host = installedHost()) host->showExit(title, message);
}

void onSdkPayCB(int result, int payPoint) {
  EventMgr::sharedEventMgr()->postEvent(EVT_SDK_PAY, PayInfo::create(result, payPoint));
}

void onSdkExitCB(int answer) {
  EventMgr::sharedEventMgr()->postEvent(EVT_SDK_EXIT, engine::Integer::create(answer));
}

void setSdkData(std::string text) {
  // Parse into a fresh document so that a failed parse leaves no half of
  // the old data behind; the whole document is replaced either way. Bytes
  // that are not UTF-8 fail the parse rather than reach a label, and the
  // parser keeps deeply nested input off the call stack (and refuses it).
  rapidjson::Document parsed;
  if (text.size() <= kMostSdkDataBytes) {
    if (json::parse<rapidjson::kParseValidateEncodingFlag>(parsed, text)) cutInfoTexts(parsed);
  } else {
    json::parse(parsed, text.data(), 0);  // refused unread: marked failed
  }
  PayInfo::_sdkData.Swap(parsed);
  EventMgr::sharedEventMgr()->postEvent(EVT_SDK_DATA);
}

}  // namespace gex
