// Natives of com.deepseahunter.game.GameNative: what the Java host's
// activity and GL renderer tell the game. The renderer calls them on its GL
// thread, which is the engine's thread; the activity hands its calls to that
// thread (GLSurfaceView.queueEvent) instead of calling from the UI thread.
#include <jni.h>

#include "JavaText.h"
#include "app/NativeEntry.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/FileUtils.h"

namespace {

/// Touch phases as GameNative numbers them.
enum TouchPhase : jint { kTouchBegin = 0, kTouchMove = 1, kTouchEnd = 2, kTouchCancel = 3 };

}  // namespace

/// Where the pack lies (searched first) and where the game writes its files;
/// before the first nativeInit. Null or empty folders are left as they were.
extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_GameNative_nativeSetPaths(
    JNIEnv* env, jclass, jstring resourceDir, jstring writableDir) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string resources = android_host::utf8FromJava(env, resourceDir);
  const std::string writable = android_host::utf8FromJava(env, writableDir);
  if (!resources.empty()) files->addSearchPath(resources, true);
  if (!writable.empty()) files->setWritablePath(writable);
}

/// The surface's size as the renderer has it; the runtime refuses sides of
/// zero or less and clamps huge ones (app/NativeEntry.h).
extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_GameNative_nativeInit(JNIEnv*, jclass,
                                                                                   jint width,
                                                                                   jint height) {
  app::nativeInit(width, height);
}

extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_GameNative_nativeResize(JNIEnv*, jclass,
                                                                                     jint width,
                                                                                     jint height) {
  app::nativeResize(width, height);
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_deepseahunter_game_GameNative_nativeRender(JNIEnv*,
                                                                                         jclass) {
  return app::nativeRender() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_GameNative_nativeOnPause(JNIEnv*, jclass) {
  app::nativeOnPause();
}

extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_GameNative_nativeOnResume(JNIEnv*, jclass) {
  app::nativeOnResume();
}

/// One pointer of a touch event, at (x, y) pixels of the surface (origin top left).
extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_GameNative_nativeTouch(
    JNIEnv*, jclass, jint phase, jint pointerId, jfloat x, jfloat y) {
  engine::TouchInput* touches = engine::TouchInput::getInstance();
  switch (phase) {
    case kTouchBegin:
      touches->handleTouchBegin(pointerId, x, y);
      break;
    case kTouchMove:
      touches->handleTouchMove(pointerId, x, y);
      break;
    case kTouchEnd:
      touches->handleTouchEnd(pointerId, x, y);
      break;
    case kTouchCancel:
      touches->handleTouchCancel(pointerId, x, y);
      break;
    default:
      break;  // a phase this build does not know
  }
}

extern "C" JNIEXPORT void JNICALL Java_com_deepseahunter_game_GameNative_nativeBackPressed(JNIEnv*,
                                                                                          jclass) {
  engine::TouchInput::getInstance()->handleBackKey();
}
