// The Java host's side of the game's host bridge. Requests go to static
// methods of com.deepseahunter.game.ExJniHelper, looked up at each call (a
// missing class or method makes the request do nothing); its three native
// methods (onSdkPayCB, onSdkExitCB, setSdkData) hand the host's answers to
// the game, which posts them on the global bus. Loading the library installs
// the host (JNI_OnLoad). Every call in both directions happens on the
// engine's thread, the host's GL rendering thread.
#pragma once

#include <jni.h>

#include <string>

#include "gex/SdkBridge.h"

namespace android_host {

/// JNI name of the Java class.
inline constexpr const char* kHelperClass = "com/deepseahunter/game/ExJniHelper";

/// The VM the library was loaded into (nullptr before JNI_OnLoad).
JavaVM* javaVM();
void setJavaVM(JavaVM* vm);

/// gex::SdkHost that shows the host's dialogs through ExJniHelper.
class JavaSdkHost : public gex::SdkHost {
 public:
  /// showSDKPay(int, int), signature "(II)V".
  void showPay(int price, int payPoint) override;
  /// showSdkExit(String, String), signature "(Ljava/lang/String;Ljava/lang/String;)V".
  void showExit(const std::string& title, const std::string& message) override;
};

}  // namespace android_host
