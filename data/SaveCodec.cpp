// Save record codec; see SaveCodec.h.
#include "data/SaveCodec.h"

#include <cstring>
#include <vector>

#include "engine/crypto/Base64Variant.h"
#include "engine/crypto/Xxtea.h"

// Built on the first call and kept for the whole run, so callers may hold the reference.
const engine::Base64Variant& saveRecordCodec() {
  static const engine::Base64Variant codec(build_settings::kBase64Alphabet, '?');
  return codec;
}

namespace {

// For another alphabet the codec is built in the caller's `scratch`, so the returned reference
// lasts only as long as that object.
const engine::Base64Variant& codecFor(const std::string& alphabet, engine::Base64Variant& scratch) {
  if (alphabet == build_settings::kBase64Alphabet) return saveRecordCodec();
  scratch = engine::Base64Variant(alphabet, '?');
  return scratch;
}

}  // namespace

std::string encodeSaveText(const std::string& text, const std::string& key, const std::string& alphabet) {
  engine::Base64Variant scratch("");
  const engine::Base64Variant& codec = codecFor(alphabet, scratch);
  // Drops everything from the first zero byte on: "ab", a zero byte and "cd" are enciphered as
  // "ab".
  const std::string plain(text.c_str(), std::strlen(text.c_str()));
  return codec.encode(engine::xxtea::encrypt(plain, key.c_str()));
}

std::optional<std::string> decodeSaveText(const std::string& stored, const std::string& key,
                                          const std::string& alphabet) {
  engine::Base64Variant scratch("");
  const engine::Base64Variant& codec = codecFor(alphabet, scratch);
  // An unusable alphabet has to end here, before decode would work with it.
  if (!codec.isValid()) return std::nullopt;
  return engine::xxtea::decrypt(codec.decode(stored), key.c_str());
}

// Key and cipher buffer are static and shared by all calls, so two threads must not be in here at
// once.
void encodeSaveTextInto(const std::string& text, std::string& out) {
  static const std::string key(build_settings::kSaveKey);
  static std::vector<uint8_t> cipher;
  // Measures up to the first zero byte, as encodeSaveText does, so both encipher the same bytes.
  const size_t length = std::strlen(text.c_str());
  engine::xxtea::encryptInto(reinterpret_cast<const uint8_t*>(text.data()), length, key, cipher);
  saveRecordCodec().encodeInto(cipher.data(), cipher.size(), out);
}

std::string xxtea_encrypt(std::string text, std::string key) {
  return encodeSaveText(text, std::string(key.c_str()));
}

std::string xxtea_decrypt(std::string text, std::string key) {
  return decodeSaveText(text, std::string(key.c_str())).value_or(kUndecipherableText);
}

std::string base64_encode(const unsigned char* data, unsigned len) {
  return saveRecordCodec().encode(data, len);
}

std::string base64_decode(const std::string& text) { return saveRecordCodec().decode(text); }
