// Base64 bit layout (three bytes to four 6-bit symbols, high bits first) over
// an alphabet and padding character of the caller's choosing (the game's
// save record brings its own).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Base64Variant {
 public:
  /// `alphabet` must hold 64 distinct characters, none equal to `pad`;
  /// isValid() tells whether it does (an invalid codec encodes to "").
  explicit Base64Variant(std::string_view alphabet, char pad = '?');

  bool isValid() const { return _valid; }
  /// A final group of one byte gives two symbols and two pads, of two bytes
  /// three symbols and one pad.
  std::string encode(const uint8_t* data, size_t size) const;
  /// encode into `out`, whose storage is reused.
  void encodeInto(const uint8_t* data, size_t size, std::string& out) const;
  std::string encode(const std::string& bytes) const;
  /// Reads symbols up to the end, the first pad or the first character not in
  /// the alphabet; a last group of k symbols gives k - 1 bytes (k = 1 gives none).
  std::string decode(std::string_view text) const;

 private:
  std::string _alphabet;
  char _pad;
  std::array<int16_t, 256> _values{};  ///< symbol value per character, -1 if none
  bool _valid = false;
};

}  // namespace engine
