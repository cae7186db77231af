#include "ui/HostAnswers.h"

#include "data/Config.h"
#include "engine/base/Integer.h"
#include "engine/director/Director.h"
#include "gex/PayInfo.h"
#include "gex/SdkBridge.h"

namespace ui {

void askHostToExit() { gex::showSdkExit(Config::getMess("exit_title"), Config::getMess("exit_mess")); }

void onHostExitAnswer(engine::Ref* answer) {
  auto* value = dynamic_cast<engine::Integer*>(answer);
  if (value && value->getValue() != 0) engine::Director::getInstance()->end();
}

bool grantHostDelivery(engine::Ref* payInfo) {
  auto* info = dynamic_cast<gex::PayInfo*>(payInfo);
  if (!info || info->result != gex::PAY_RESULT_DELIVERED) return false;
  Config::addShopRewardByIndex(info->payPoint);
  Config::saveUserData(false);
  return true;
}

}  // namespace ui
