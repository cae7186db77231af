// The stored form of the player record: its JSON text enciphered with XXTEA
// under the save key, then written in the record's Base64 variant. The save
// tool takes any key and alphabet (encodeSaveText, decodeSaveText); the game's
// own save code uses the fixed-alphabet forms built on them (xxtea_encrypt ...).
#pragma once

#include <optional>
#include <string>

#include <BuildSettings.h>

namespace engine {
class Base64Variant;
}

/// The record's Base64 variant: the build's alphabet with "?" as padding.
const engine::Base64Variant& saveRecordCodec();

/// JSON text -> stored value. The text counts up to its first zero byte.
std::string encodeSaveText(const std::string& text, const std::string& key = build_settings::kSaveKey,
                           const std::string& alphabet = build_settings::kBase64Alphabet);

/// Stored value -> JSON text; nullopt when it does not decipher (wrong key,
/// wrong alphabet, cut or damaged value) or the alphabet is unusable.
std::optional<std::string> decodeSaveText(const std::string& stored, const std::string& key = build_settings::kSaveKey,
                                          const std::string& alphabet = build_settings::kBase64Alphabet);

/// encodeSaveText under the build's key and alphabet into `out`, with every
/// buffer reused from the last call: the play scene stores the record on
/// every frame that changed it, and this path allocates nothing once warm.
void encodeSaveTextInto(const std::string& text, std::string& out);

/// The record's XXTEA key text (16 printable characters).
inline constexpr const char* xxtee_key = build_settings::kSaveKey;
/// Text that xxtea_decrypt gives for a value that does not decipher; it is not JSON.
inline constexpr const char* kUndecipherableText = "false_false";

/// JSON text -> stored value under `key`, in the game's Base64 variant. Both
/// texts count up to their first zero byte.
std::string xxtea_encrypt(std::string text, std::string key);
/// Stored value -> JSON text; "false_false" when it does not decipher.
std::string xxtea_decrypt(std::string text, std::string key);
/// The game's Base64 variant (its own alphabet, "?" padding) of `len` bytes.
std::string base64_encode(const unsigned char* data, unsigned len);
/// Reverse of base64_encode: symbols up to the first "?" or the end.
std::string base64_decode(const std::string& text);
