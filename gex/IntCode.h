// In-memory disguise of the player's numbers: the record keeps every integer
// as offset - value, so a memory scanner never finds the plain coin count.
// The transform is its own inverse, so one function would do; two names keep
// the call sites readable.
#pragma once

#include <cstdint>

#include <BuildSettings.h>

namespace gex {

/// Encodes a plain value. Wraps modulo 2^32, so every int has a code.
inline int codeInt(int value) {
  const uint32_t coded = static_cast<uint32_t>(build_settings::kIntOffset) - static_cast<uint32_t>(value);
  return static_cast<int>(coded);
}

/// Decodes a stored value: the same transform as codeInt.
inline int decodeInt(int stored) { return codeInt(stored); }

}  // namespace gex
