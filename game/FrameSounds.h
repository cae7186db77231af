// The sounds a frame of the play scene asks for, played once each when the
// frame's events are over, however many catches or shots asked: one coin
// sound (a big flight's wins over a small one's) and the last shot's sound.
#pragma once

#include <string>

class FrameSounds {
 public:
  /// Which coin sound the frame plays.
  enum eCoinSound : int { COIN_SOUND_NONE = 0, COIN_SOUND_ONE = 1, COIN_SOUND_MANY = 2 };
  /// A flight of more coin sprites than this sounds as many coins.
  static constexpr int kManyCoins = 10;
  static constexpr const char* kOneCoinFile = "audio/sfx_coin.mp3";
  static constexpr const char* kManyCoinsFile = "audio/sfx_coins.mp3";

  /// A flight of `sprites` coin sprites took off.
  void askCoins(int sprites);
  /// A shot whose sound file is `path` flew; the frame's last one is played.
  void askShot(const std::string& path) { _shot = path; }

  /// Plays each sound asked for since the last call once, through
  /// `play(path)`, and clears the asks.
  template <typename Play>
  void playAsked(Play&& play) {
    if (_coin == COIN_SOUND_ONE) play(kOneCoinFile);
    else if (_coin == COIN_SOUND_MANY) play(kManyCoinsFile);
    _coin = COIN_SOUND_NONE;
    if (_shot.empty()) return;
    play(_shot);
    _shot.clear();  // keeps its buffer for the next shot
  }

  int coinSound() const { return _coin; }
  const std::string& shotSound() const { return _shot; }

 private:
  int _coin = COIN_SOUND_NONE;
  std::string _shot;
};
