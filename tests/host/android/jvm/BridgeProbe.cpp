// Natives of the JVM tests' com.deepseahunter.game.BridgeProbe: what the game
// side of the bridge saw (the global bus, the price texts) and requests made
// as the game makes them, so a Java test can drive the glue both ways.
#include <jni.h>

#include <string>
#include <vector>

#include "JavaText.h"
#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "gex/EventMgr.h"
#include "gex/PayInfo.h"
#include "gex/SdkBridge.h"

namespace {

/// Listens on the global bus for the host's answers.
class BusRecorder : public engine::Ref {
 public:
  void onPay(engine::Ref* arg) {
    auto* info = dynamic_cast<gex::PayInfo*>(arg);
    ++pays;
    payResult = info ? info->result : -99;
    payPoint = info ? info->payPoint : -99;
  }
  void onExit(engine::Ref* arg) {
    auto* answer = dynamic_cast<engine::Integer*>(arg);
    ++exits;
    exitAnswer = answer ? answer->getValue() : -99;
  }
  void onData(engine::Ref*) { ++data; }

  int pays = 0, payResult = 0, payPoint = 0;
  int exits = 0, exitAnswer = 0;
  int data = 0;
};

BusRecorder* g_recorder = nullptr;

jintArray intArray(JNIEnv* env, const std::vector<jint>& values) {
  jintArray out = env->NewIntArray(static_cast<jsize>(values.size()));
  if (out) env->SetIntArrayRegion(out, 0, static_cast<jsize>(values.size()), values.data());
  return out;
}

std::string bytesOf(JNIEnv* env, jbyteArray bytes) {
  if (!bytes) return std::string();
  std::string out(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
  env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(&out[0]));
  return out;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_deepseahunter_game_BridgeProbe_watchBus(JNIEnv*, jclass) {
  if (g_recorder) return;
  g_recorder = new BusRecorder();
  gex::EventMgr* bus = gex::EventMgr::sharedEventMgr();
  bus->addEvent(gex::EVT_SDK_PAY, g_recorder, GEX_EVENT_SELECTOR(BusRecorder::onPay));
  bus->addEvent(gex::EVT_SDK_EXIT, g_recorder, GEX_EVENT_SELECTOR(BusRecorder::onExit));
  bus->addEvent(gex::EVT_SDK_DATA, g_recorder, GEX_EVENT_SELECTOR(BusRecorder::onData));
}

/// {number of EVT_SDK_PAY, last result, last payment point}
JNIEXPORT jintArray JNICALL Java_com_deepseahunter_game_BridgeProbe_lastPay(JNIEnv* env, jclass) {
  const BusRecorder& r = *g_recorder;
  return intArray(env, {r.pays, r.payResult, r.payPoint});
}

/// {number of EVT_SDK_EXIT, last answer}
JNIEXPORT jintArray JNICALL Java_com_deepseahunter_game_BridgeProbe_lastExit(JNIEnv* env, jclass) {
  return intArray(env, {g_recorder->exits, g_recorder->exitAnswer});
}

JNIEXPORT jint JNICALL Java_com_deepseahunter_game_BridgeProbe_dataCount(JNIEnv*, jclass) {
  return g_recorder->data;
}

JNIEXPORT jboolean JNICALL Java_com_deepseahunter_game_BridgeProbe_dataParsed(JNIEnv*, jclass) {
  return gex::PayInfo::_sdkData.HasParseError() ? JNI_FALSE : JNI_TRUE;
}

/// A shop offer whose own price text is the price in currency units.
JNIEXPORT void JNICALL Java_com_deepseahunter_game_BridgeProbe_addOffer(JNIEnv*, jclass, jint id, jint pay,
                                                                        jint price) {
  stShopInfo offer;
  offer.id = id;
  offer.pay = pay;
  offer.price = price;
  offer.pay_mess = "shop";
  Config::_mapShopInfo[id] = offer;
}

JNIEXPORT jstring JNICALL Java_com_deepseahunter_game_BridgeProbe_payText(JNIEnv* env, jclass, jint pay) {
  return android_host::javaFromUtf8(env, Config::getPayInfo(pay));
}

JNIEXPORT void JNICALL Java_com_deepseahunter_game_BridgeProbe_requestPay(JNIEnv*, jclass, jint price,
                                                                          jint payPoint) {
  gex::showSDKPay(price, payPoint);
}

/// The exit request with texts given as raw bytes (UTF-8 or not).
JNIEXPORT void JNICALL Java_com_deepseahunter_game_BridgeProbe_requestExit(JNIEnv* env, jclass,
                                                                           jbyteArray title,
                                                                           jbyteArray message) {
  gex::showSdkExit(bytesOf(env, title), bytesOf(env, message));
}

/// `times` payment notifications and exit requests within one native call.
JNIEXPORT void JNICALL Java_com_deepseahunter_game_BridgeProbe_requestManyTimes(JNIEnv*, jclass,
                                                                                jint times) {
  for (jint i = 0; i < times; ++i) {
    gex::showSDKPay(0, i);
    gex::showSdkExit("title", "message");
  }
}

/// What the end of a frame does: objects handed out during it are released.
JNIEXPORT void JNICALL Java_com_deepseahunter_game_BridgeProbe_endFrame(JNIEnv*, jclass) {
  engine::AutoreleasePool::current()->clear();
}

JNIEXPORT void JNICALL Java_com_deepseahunter_game_BridgeProbe_shutdown(JNIEnv*, jclass) {
  gex::EventMgr::purgeEventMgr();
  if (g_recorder) g_recorder->release();
  g_recorder = nullptr;
  Config::_mapShopInfo.clear();
  gex::PayInfo::_sdkData.SetObject();
  engine::AutoreleasePool::current()->clear();
}

}  // extern "C"
