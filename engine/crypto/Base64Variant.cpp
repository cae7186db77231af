// Base64 with a configurable alphabet and padding; see Base64Variant.h.
#include "engine/crypto/Base64Variant.h"

namespace engine {

// The alphabet must be 64 distinct characters, none of them the pad. Otherwise the table is wiped,
// and encoding and decoding both give an empty string.
Base64Variant::Base64Variant(std::string_view alphabet, char pad) : _alphabet(alphabet), _pad(pad) {
  _values.fill(-1);
  _valid = _alphabet.size() == 64;
  for (size_t i = 0; _valid && i < _alphabet.size(); ++i) {
    const auto c = static_cast<unsigned char>(_alphabet[i]);
    if (_values[c] != -1 || _alphabet[i] == pad) _valid = false;
    _values[c] = static_cast<int16_t>(i);
  }
  if (!_valid) _values.fill(-1);
}

std::string Base64Variant::encode(const uint8_t* data, size_t size) const {
  std::string out;
  encodeInto(data, size, out);
  return out;
}

void Base64Variant::encodeInto(const uint8_t* data, size_t size, std::string& out) const {
  // `out` is emptied before the input is read, so `data` must not point into it.
  out.clear();
  if (!_valid) return;
  // Sized once and written by index: the record is encoded on every save.
  out.resize((size + 2) / 3 * 4, _pad);
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // Three bytes form 24 bits, cut from the top into four 6-bit indices: 0x4D 0x61 0x6E gives 19,
    // 22, 5, 46.
    const uint32_t group = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
    *o++ = _alphabet[(group >> 18) & 63];
    *o++ = _alphabet[(group >> 12) & 63];
    *o++ = _alphabet[(group >> 6) & 63];
    *o++ = _alphabet[group & 63];
  }
  const size_t rest = size - i;
  if (rest > 0) {
    uint32_t group = uint32_t(data[i]) << 16;
    if (rest == 2) group |= uint32_t(data[i + 1]) << 8;
    *o++ = _alphabet[(group >> 18) & 63];
    *o++ = _alphabet[(group >> 12) & 63];
    if (rest == 2) *o = _alphabet[(group >> 6) & 63];  // else the pad stays, as in the last place
  }
}

std::string Base64Variant::encode(const std::string& bytes) const {
  return encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Base64Variant::decode(std::string_view text) const {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  uint32_t group = 0;
  int count = 0;
  for (char c : text) {
    const int value = _values[static_cast<unsigned char>(c)];
    // Decoding ends at the first pad or character outside the alphabet; whole groups before it are
    // kept and no error is reported.
    if (c == _pad || value < 0) break;
    group = group << 6 | static_cast<uint32_t>(value);
    if (++count == 4) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>(group >> 8);
      out += static_cast<char>(group);
      group = 0;
      count = 0;
    }
  }
  if (count >= 2) {
    // Lifts a partial group to where a full one would sit: indices 19 and 16 become 0x4D0000,
    // giving the byte 0x4D. Two characters carry one byte and three carry two; a lone one holds
    // only six bits and is dropped.
    group <<= 6 * (4 - count);
    out += static_cast<char>(group >> 16);
    if (count == 3) out += static_cast<char>(group >> 8);
  }
  return out;
}

}  // namespace engine
