/*
 * Connects a scene to the host's exit and payment answers on the global event bus and carries out
 * what they ask. The scene's callbacks pass each answer back here, where its type is checked
 * before it can end the game or grant goods. Unsubscribing takes the same scene and callbacks as
 * subscribing.
 */
#include "ui/HostAnswers.h"

#include "data/Config.h"
#include "engine/base/Integer.h"
#include "engine/director/Director.h"
#include "gex/PayInfo.h"
#include "gex/SdkBridge.h"

namespace ui {

void listenToHost(engine::Ref* scene, gex::EventCallback onExitAnswer, gex::EventCallback onPayAnswer) {
  gex::EventMgr* bus = gex::EventMgr::sharedEventMgr();
  bus->addEvent(gex::EVT_SDK_EXIT, scene, onExitAnswer);
  bus->addEvent(gex::EVT_SDK_PAY, scene, onPayAnswer);
}

void stopListeningToHost(engine::Ref* scene, gex::EventCallback onExitAnswer, gex::EventCallback onPayAnswer) {
  gex::EventMgr* bus = gex::EventMgr::sharedEventMgr();
  bus->removeEvent(gex::EVT_SDK_EXIT, scene, onExitAnswer);
  bus->removeEvent(gex::EVT_SDK_PAY, scene, onPayAnswer);
}

void askHostToExit() { gex::showSdkExit(Config::getMess("exit_title"), Config::getMess("exit_mess")); }

void onHostExitAnswer(engine::Ref* answer) {
  // A null answer or one of another type casts to null and, like zero, leaves the game running.
  auto* value = dynamic_cast<engine::Integer*>(answer);
  if (value && value->getValue() != 0) engine::Director::getInstance()->end();
}

bool grantHostDelivery(engine::Ref* payInfo) {
  auto* info = dynamic_cast<gex::PayInfo*>(payInfo);
  if (!info || info->result != gex::PAY_RESULT_DELIVERED) return false;
  // Reached only by a delivered result, so the user data is saved after the grant and includes it.
  Config::addShopRewardByIndex(info->payPoint);
  Config::saveUserData(false);
  return true;
}

}  // namespace ui
