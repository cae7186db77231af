// Texts between the game (UTF-8) and Java (UTF-16 strings). Java strings may
// hold unpaired surrogates and game texts may hold bytes that are not UTF-8;
// each such piece becomes U+FFFD, so neither side ever receives a broken
// sequence. JNI's own "modified UTF-8" is not used: it writes characters
// outside the basic plane as two three-byte halves, which is not UTF-8.
#pragma once

#include <jni.h>

#include <string>

namespace android_host {

/// UTF-16 code units -> UTF-8.
std::string utf8FromUtf16(const std::u16string& units);
/// UTF-8 -> UTF-16 code units.
std::u16string utf16FromUtf8(const std::string& text);

/// The text of a Java string; "" for null.
std::string utf8FromJava(JNIEnv* env, jstring text);
/// A new local Java string, or nullptr with the pending exception cleared
/// when the VM cannot make one.
jstring javaFromUtf8(JNIEnv* env, const std::string& text);

}  // namespace android_host
