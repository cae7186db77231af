// XXTEA (Corrected Block TEA) over byte strings, in the common byte-string
// convention: the plain bytes are packed into little-endian 32-bit words, one
// more word holding the byte length is appended, and the whole word array is
// enciphered as one block. Used by the resource pack and the stored record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::xxtea {

/// Enciphers `size` bytes under `key` (only its first 16 bytes count; a
/// shorter key is zero-padded). Output is 4 * (ceil(size / 4) + 1) bytes.
std::vector<uint8_t> encrypt(const uint8_t* data, size_t size, const std::string& key);
/// encrypt into `out`, whose storage is reused (a record enciphered every frame allocates nothing).
void encryptInto(const uint8_t* data, size_t size, const std::string& key, std::vector<uint8_t>& out);

/// Deciphers; nullopt when the length word does not fit the word count
/// (4n - 7 <= m <= 4n - 4 for n words), i.e. wrong key or damaged bytes.
/// Input whose size is not a multiple of 4 is zero-padded to whole words.
std::optional<std::vector<uint8_t>> decrypt(const uint8_t* data, size_t size, const std::string& key);

/// decrypt without a copy: deciphers the `size` bytes at `data` (a whole
/// number of words) where they lie and returns the plain length, whose bytes
/// then start at `data`; nullopt as decrypt (or when size is no multiple of 4).
std::optional<size_t> decryptInPlace(uint8_t* data, size_t size, const std::string& key);

/// Byte-string conveniences over std::string (any bytes, zeros included).
std::string encrypt(const std::string& data, const std::string& key);
std::optional<std::string> decrypt(const std::string& data, const std::string& key);

}  // namespace engine::xxtea
