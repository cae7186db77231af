// The stored form of the player record: its JSON text enciphered with XXTEA
// under the save key, then written in the record's Base64 variant. The game,
// the save tool and the tests all go through these two functions.
#pragma once

#include <optional>
#include <string>

#include <BuildSettings.h>

/// JSON text -> stored value. The text counts up to its first zero byte.
std::string encodeSaveText(const std::string& text, const std::string& key = build_settings::kSaveKey,
                           const std::string& alphabet = build_settings::kBase64Alphabet);

/// Stored value -> JSON text; nullopt when it does not decipher (wrong key,
/// wrong alphabet, cut or damaged value) or the alphabet is unusable.
std::optional<std::string> decodeSaveText(const std::string& stored, const std::string& key = build_settings::kSaveKey,
                                          const std::string& alphabet = build_settings::kBase64Alphabet);
