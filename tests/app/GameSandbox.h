// What the application tests launch the game in: a scratch folder holding
// the user-default store, the writable folder and the pack folder (the only
// search path), and the small game's pack: the fixture tree (tables and the
// title layout) plus a one-colour title picture and a music track, sealed
// into "zuka_res" the way the pack builder does. Leaving the sandbox tears
// down the director and the game's singletons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "support/TempDir.h"

namespace app_test {

/// Green channel of the one-colour title picture (red and blue are 0).
constexpr uint8_t kPictureGreen = 160;
/// Music track inside the pack.
inline constexpr const char* kMusic = "audio/sea.wav";

/// Every byte of a file (none when it cannot be read).
std::vector<uint8_t> readBytes(const std::string& file);
/// Coins of the player record in the store, read as a start reads it (the
/// record in memory is left as it was).
int storedCoins();
/// Wins `coins` the way game code does: changes the record and marks it changed, no more.
void win(int coins);
/// True when each colour channel is within `tolerance` of r, g, b.
bool nearRGB(const engine::Color4B& c, int r, int g, int b, int tolerance = 6);

class GameSandbox {
 public:
  /// Starts from a fresh director, file utilities and scene flow.
  GameSandbox();
  ~GameSandbox();
  GameSandbox(const GameSandbox&) = delete;
  GameSandbox& operator=(const GameSandbox&) = delete;

  /// Writes the pack to pack/zuka_res.
  void writePack() const;
  const TempDir& dir() const { return _dir; }

 private:
  TempDir _dir;
};

}  // namespace app_test
