// Requests to the host and the host's answers as global events.
#include "gex/SdkBridge.h"

#include <utility>

#include "engine/base/Integer.h"
#include "gex/EventMgr.h"
#include "gex/PayInfo.h"

namespace gex {
namespace {

SdkHost*& installedHost() {
  static SdkHost* host = nullptr;
  return host;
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
  // iterative parser keeps deeply nested input off the call stack.
  rapidjson::Document parsed;
  parsed.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(text.c_str(),
                                                                                     text.size());
  PayInfo::_sdkData.Swap(parsed);
  EventMgr::sharedEventMgr()->postEvent(EVT_SDK_DATA);
}

}  // namespace gex
