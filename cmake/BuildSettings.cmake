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
