# The game's build-time secrets and encoding constants, in one place.
# The game, the pack builder (respack) and the save tool (savetool) all read
# these values through the generated header <BuildSettings.h>; change them here
# only, and every tool and the game keep agreeing. A shipped game overrides
# them at configure time (cmake -DGAME_PACK_KEY=... and so on).

# XXTEA key of the resource pack "zuka_res": 17 printable ASCII characters,
# of which the cipher uses the first 16.
set(GAME_PACK_KEY "Mjg2tqzyfGyFCiyyB" CACHE STRING "resource pack key (17 printable ASCII)")
# XOR mask applied to every deciphered byte of the pack (0..255).
set(GAME_PACK_MASK "0x5A" CACHE STRING "resource pack mask byte")
# XXTEA key of the stored player record: 16 printable ASCII characters.
set(GAME_SAVE_KEY "hAefb3KEaqeaFNuA" CACHE STRING "save record key (16 printable ASCII)")
# The save record's Base64 alphabet: 64 distinct printable characters, no '?'.
set(GAME_BASE64_ALPHABET "dE2taIkXj9vTl+fPWg3woDQZBc0SA41nRUsuHLrzbC8O5yxmVKqGYpJi7eNhFM6-"
    CACHE STRING "save record Base64 alphabet")
# Offset of the in-memory integer encoding of the player record.
set(GAME_INT_OFFSET "0x2F6A1C39" CACHE STRING "integer encoding offset")

# Refuse settings the ciphers cannot use, before anything is built with them.
function(game_check_printable_key name value length)
  string(LENGTH "${value}" len)
  if(NOT len EQUAL ${length} OR NOT "${value}" MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${name} must be ${length} printable ASCII characters")
  endif()
endfunction()
game_check_printable_key(GAME_PACK_KEY "${GAME_PACK_KEY}" 17)
game_check_printable_key(GAME_SAVE_KEY "${GAME_SAVE_KEY}" 16)
string(LENGTH "${GAME_BASE64_ALPHABET}" alphabet_len)
set(alphabet_seen "")
foreach(i RANGE 0 63)
  string(SUBSTRING "${GAME_BASE64_ALPHABET}" ${i} 1 ch)
  string(FIND "${alphabet_seen}" "${ch}" seen_at)
  if(NOT seen_at EQUAL -1 OR ch STREQUAL "?" OR ch STREQUAL "")
    set(alphabet_len -1)
  endif()
  string(APPEND alphabet_seen "${ch}")
endforeach()
if(NOT alphabet_len EQUAL 64 OR NOT "${GAME_BASE64_ALPHABET}" MATCHES "^[!-~]+$")
  message(FATAL_ERROR "GAME_BASE64_ALPHABET must be 64 distinct printable characters without '?'")
endif()
math(EXPR mask_value "${GAME_PACK_MASK}")
if(mask_value LESS 0 OR mask_value GREATER 255)
  message(FATAL_ERROR "GAME_PACK_MASK must be a byte (0..255)")
endif()
