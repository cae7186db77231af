// Calls into the Java host and the host's native answers.
#include "ExJniHelper.h"

#include "JavaText.h"

namespace android_host {
namespace {

JavaVM* g_vm = nullptr;

/// The calling thread's JNIEnv; nullptr on a thread the VM does not know.
/// Requests come from the engine's thread, the host's GL thread, which the
/// VM always knows, so no thread is ever attached here.
JNIEnv* threadEnv() {
  void* env = nullptr;
  if (!g_vm || g_vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

/// Runs `call(env, helperClass, method)` when ExJniHelper has the static
/// method; either way nothing is left pending and no local reference stays.
template <typename Call>
void withStaticMethod(const char* name, const char* signature, Call call) {
  JNIEnv* env = threadEnv();
  if (!env) return;
  jclass helper = env->FindClass(kHelperClass);
  if (!helper) {
    env->ExceptionClear();
    return;
  }
  jmethodID method = env->GetStaticMethodID(helper, name, signature);
  if (method) {
    call(env, helper, method);
  }
  // No such method, or the host's method threw: the game goes on.
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(helper);
}

}  // namespace

JavaVM* javaVM() { return g_vm; }
void setJavaVM(JavaVM* vm) { g_vm = vm; }

void JavaSdkHost::showPay(int price, int payPoint) {
  withStaticMethod("showSDKPay", "(II)V", [price, payPoint](JNIEnv* env, jclass helper, jmethodID method) {
    env->CallStaticVoidMethod(helper, method, static_cast<jint>(price), static_cast<jint>(payPoint));
  });
}

void JavaSdkHost::showExit(const std::string& title, const std::string& message) {
  withStaticMethod("showSdkExit", "(Ljava/lang/String;Ljava/lang/String;)V",
                   [&title, &message](JNIEnv* env, jclass helper, jmethodID method) {
                     jstring jTitle = javaFromUtf8(env, title);
                     jstring jMessage = jTitle ? javaFromUtf8(env, message) : nullptr;
                     if (jTitle && jMessage) env->CallStaticVoidMethod(helper, method, jTitle, jMessage);
                     if (jMessage) env->DeleteLocalRef(jMessage);
                     if (jTitle) env->DeleteLocalRef(jTitle);
                   });
}

}  // namespace android_host

// [SECTION] Loading the library

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  static android_host::JavaSdkHost host;
  android_host::setJavaVM(vm);
  gex::setSdkHost(&host);
  return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  gex::setSdkHost(nullptr);
  android_host::setJavaVM(nullptr);
}

// [SECTION] Natives of ExJniHelper (called by the host on the engine's thread)

extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_ExJniHelper_onSdkPayCB(JNIEnv*, jclass,
                                                                                    jint result,
                                                                                    jint payPoint) {
  gex::onSdkPayCB(result, payPoint);
}

extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_ExJniHelper_onSdkExitCB(JNIEnv*, jclass,
                                                                                     jint answer) {
  gex::onSdkExitCB(answer);
}

extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_ExJniHelper_setSdkData(JNIEnv* env, jclass,
                                                                                    jstring data) {
  // A null block reads as no data: it replaces the last one and fails to
  // parse. A block with more characters than the game takes bytes is
  // refused before it is copied out of Java: it, too, reads as no data.
  if (data && env->GetStringLength(data) > static_cast<jsize>(gex::kMostSdkDataBytes)) {
    gex::setSdkData(std::string());
    return;
  }
  gex::setSdkData(android_host::utf8FromJava(env, data));
}
