// XXTEA over byte strings; see Xxtea.h for the word and length convention.
#include "engine/crypto/Xxtea.h"

#include <array>
#include <cstring>

namespace engine::xxtea {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
using Key = std::array<uint32_t, 4>;

Key makeKey(const std::string& text) {
  uint8_t bytes[16] = {};
  for (size_t i = 0; i < text.size() && i < 16; ++i) bytes[i] = static_cast<uint8_t>(text[i]);
  Key key{};
  for (size_t i = 0; i < 4; ++i) {
    // Built by shifts, so the words are the same on either byte order: a key starting "abcd" gives
    // 0x64636261 first.
    key[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
             uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
  }
  return key;
}

/// The byte string seen as little-endian 32-bit words, read and written in
/// place (no second copy of a large pack; memcpy keeps the access legal and
/// compiles to plain loads and stores).
class Words {
 public:
  Words(uint8_t* bytes, size_t count) : _bytes(bytes), _count(count) {}
  size_t size() const { return _count; }
  uint32_t get(size_t i) const {
    uint32_t w;
    std::memcpy(&w, _bytes + 4 * i, 4);
    return fromLittleEndian(w);
  }
  void set(size_t i, uint32_t w) {
    w = fromLittleEndian(w);
    std::memcpy(_bytes + 4 * i, &w, 4);
  }

 private:
  // A byte swap is its own inverse, so get and set can share this one conversion.
  static uint32_t fromLittleEndian(uint32_t w) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap32(w);
#else
    return w;
#endif
  }
  uint8_t* _bytes;
  size_t _count;
};

// Here y is the following word and z the preceding one, with the array treated as a ring. Since e
// is 0..3, (p & 3) ^ e stays within the four key words. Both directions must call this with
// identical arguments for a step to cancel out.
inline uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// A single word is left as it is: the cipher needs at least two.
void encipher(Words v, const Key& k) {
  const size_t n = v.size();
  if (n < 2) return;
  // Short blocks get more rounds: 2 words give 32, 53 or more give 6.
  uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  uint32_t sum = 0;
  uint32_t z = v.get(n - 1);
  while (rounds-- > 0) {
    sum += kDelta;
    const uint32_t e = (sum >> 2) & 3;
    size_t p = 0;
    for (; p < n - 1; ++p) {
      const uint32_t y = v.get(p + 1);
      z = v.get(p) + mix(sum, y, z, p, e, k);
      v.set(p, z);
    }
    // The last word closes the ring: p has reached n - 1, and its follower is word 0 as already
    // changed in this round.
    const uint32_t y = v.get(0);
    z = v.get(n - 1) + mix(sum, y, z, p, e, k);
    v.set(n - 1, z);
  }
}

void decipher(Words v, const Key& k) {
  const size_t n = v.size();
  if (n < 2) return;
  const uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
  uint32_t sum = rounds * kDelta;
  uint32_t y = v.get(0);
  // The whole pack is deciphered at start-up (millions of words): each
  // round's four key words are picked once, and the words run down in steps
  // of four whose key words are then fixed, instead of an index per word.
  auto step = [&](size_t p, uint32_t key) {
    const uint32_t z = v.get(p - 1);
    y = v.get(p) - ((((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key ^ z)));
    v.set(p, y);
  };
  while (sum != 0) {
    const uint32_t e = (sum >> 2) & 3;
    const uint32_t k0 = k[0 ^ e], k1 = k[1 ^ e], k2 = k[2 ^ e], k3 = k[3 ^ e];
    const uint32_t byIndex[4] = {k0, k1, k2, k3};
    size_t p = n - 1;
    for (; p > 0 && (p & 3) != 3; --p) step(p, byIndex[p & 3]);
    for (; p >= 4; p -= 4) {
      step(p, k3);
      step(p - 1, k2);
      step(p - 2, k1);
      step(p - 3, k0);
    }
    for (; p > 0; --p) step(p, byIndex[p & 3]);
    const uint32_t z = v.get(n - 1);
    y = v.get(0) - mix(sum, y, z, 0, e, k);
    v.set(0, y);
    sum -= kDelta;
  }
}

}  // namespace

void encryptInto(const uint8_t* data, size_t size, const std::string& key, std::vector<uint8_t>& out) {
  const size_t words = (size + 3) / 4 + 1;
  out.resize(words * 4);
  if (size > 0) std::memcpy(out.data(), data, size);
  // The padding of the last text word is zero.
  std::memset(out.data() + size, 0, words * 4 - size);
  Words v(out.data(), words);
  v.set(words - 1, static_cast<uint32_t>(size));
  encipher(v, makeKey(key));
}

std::vector<uint8_t> encrypt(const uint8_t* data, size_t size, const std::string& key) {
  std::vector<uint8_t> out;
  encryptInto(data, size, key, out);
  return out;
}

std::optional<size_t> decryptInPlace(uint8_t* data, size_t size, const std::string& key) {
  if (size == 0 || size % 4 != 0) return std::nullopt;
  Words v(data, size / 4);
  // The buffer is overwritten before the length is checked, so after a nullopt its former contents
  // are gone.
  decipher(v, makeKey(key));
  const uint64_t room = size;  // 4n
  // Held in 64 bits so that adding 7 to a garbage length near 2^32 cannot wrap and pass the check.
  // For 12 bytes, lengths 5 to 8 are accepted.
  const uint64_t length = v.get(v.size() - 1);
  // Signed reading of 4n - 7 <= m <= 4n - 4, so one word (m == 0) is valid.
  if (length + 7 < room || length + 4 > room) return std::nullopt;
  return static_cast<size_t>(length);
}

std::optional<std::vector<uint8_t>> decrypt(const uint8_t* data, size_t size, const std::string& key) {
  if (size == 0) return std::nullopt;
  // Works on a padded copy, so the caller's bytes stay untouched even on failure.
  std::vector<uint8_t> plain((size + 3) / 4 * 4, 0);
  std::memcpy(plain.data(), data, size);
  const std::optional<size_t> length = decryptInPlace(plain.data(), plain.size(), key);
  if (!length) return std::nullopt;
  plain.resize(*length);
  return plain;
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
