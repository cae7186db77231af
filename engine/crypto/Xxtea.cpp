// XXTEA over byte strings; see Xxtea.h for the word and length convention.
#include "engine/crypto/Xxtea.h"

#include <array>

namespace engine::xxtea {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
using Key = std::array<uint32_t, 4>;

Key makeKey(const std::string& text) {
  uint8_t bytes[16] = {};
  for (size_t i = 0; i < text.size() && i < 16; ++i) bytes[i] = static_cast<uint8_t>(text[i]);
  Key key{};
  for (size_t i = 0; i < 4; ++i) {
    key[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
             uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
  }
  return key;
}

/// Little-endian words of `size` bytes, the last word zero-padded.
std::vector<uint32_t> toWords(const uint8_t* data, size_t size, size_t extra) {
  std::vector<uint32_t> words((size + 3) / 4 + extra, 0);
  for (size_t i = 0; i < size; ++i) words[i >> 2] |= uint32_t(data[i]) << ((i & 3) * 8);
  return words;
}

std::vector<uint8_t> toBytes(const std::vector<uint32_t>& words, size_t size) {
  std::vector<uint8_t> out(size);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(words[i >> 2] >> ((i & 3) * 8));
  return out;
}

inline uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// A single word is left as it is: the cipher needs at least two.
void encipher(std::vector<uint32_t>& v, const Key& k) {
  const size_t n = v.size();
  if (n < 2) return;
  uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  uint32_t sum = 0;
  uint32_t z = v[n - 1];
  while (rounds-- > 0) {
    sum += kDelta;
    const uint32_t e = (sum >> 2) & 3;
    size_t p = 0;
    for (; p < n - 1; ++p) {
      const uint32_t y = v[p + 1];
      z = v[p] += mix(sum, y, z, p, e, k);
    }
    const uint32_t y = v[0];
    z = v[n - 1] += mix(sum, y, z, p, e, k);
  }
}

void decipher(std::vector<uint32_t>& v, const Key& k) {
  const size_t n = v.size();
  if (n < 2) return;
  const uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  uint32_t sum = rounds * kDelta;
  uint32_t y = v[0];
  while (sum != 0) {
    const uint32_t e = (sum >> 2) & 3;
    size_t p = n - 1;
    for (; p > 0; --p) {
      const uint32_t z = v[p - 1];
      y = v[p] -= mix(sum, y, z, p, e, k);
    }
    const uint32_t z = v[n - 1];
    y = v[0] -= mix(sum, y, z, p, e, k);
    sum -= kDelta;
  }
}

}  // namespace

std::vector<uint8_t> encrypt(const uint8_t* data, size_t size, const std::string& key) {
  std::vector<uint32_t> words = toWords(data, size, 1);
  words.back() = static_cast<uint32_t>(size);
  encipher(words, makeKey(key));
  return toBytes(words, words.size() * 4);
}

std::optional<std::vector<uint8_t>> decrypt(const uint8_t* data, size_t size, const std::string& key) {
  if (size == 0) return std::nullopt;
  std::vector<uint32_t> words = toWords(data, size, 0);
  decipher(words, makeKey(key));
  const uint64_t room = uint64_t(words.size()) * 4;  // 4n
  const uint64_t length = words.back();
  // Signed reading of 4n - 7 <= m <= 4n - 4, so one word (m == 0) is valid.
  if (length + 7 < room || length + 4 > room) return std::nullopt;
  return toBytes(words, static_cast<size_t>(length));
}

std::string encrypt(const std::string& data, const std::string& key) {
  const std::vector<uint8_t> out = encrypt(reinterpret_cast<const uint8_t*>(data.data()), data.size(), key);
  return std::string(out.begin(), out.end());
}

std::optional<std::string> decrypt(const std::string& data, const std::string& key) {
  const auto out = decrypt(reinterpret_cast<const uint8_t*>(data.data()), data.size(), key);
  if (!out) return std::nullopt;
  return std::string(out->begin(), out->end());
}

}  // namespace engine::xxtea
