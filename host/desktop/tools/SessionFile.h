// A recorded play session as a file (fishgame --record, --replay): how the
// run started (seed, fixed step, window size, the player record and the
// host's data block), every input that reached the game by frame, the
// host's answers, and the state checks taken each second of game time.
// Version 1 is JSON; docs/replay.md describes it. The reader refuses a
// damaged or implausible file with a message and never trusts its numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct SessionFile {
  static constexpr int kVersion = 2;
  /// The "format" value that marks the file.
  static constexpr const char* kFormatName = "fishgame-session";
  /// Files larger than this are refused unread (an hour is a few megabytes).
  static constexpr std::size_t kMostBytes = 64u << 20;
  /// No session is longer than a day at 240 frames a second.
  static constexpr int kMostFrames = 86400 * 240;
  /// Window sides and positions beyond these are not from a real session.
  static constexpr int kMostPixels = 16384;
  static constexpr double kFarthestPoint = 1e6;

  enum class Kind { Down, Move, Up, Back, Background, Foreground, Pay, Exit };

  /// One input that reached the game, at the start of frame `frame` (1-based).
  struct Event {
    int frame = 1;
    Kind kind = Kind::Down;
    int touch = 0;            ///< Down, Move, Up: the touch id (0 the mouse, fingers from 1)
    float x = 0.f, y = 0.f;   ///< Down, Move, Up: design points
    int value = 0;            ///< Pay, Exit: the host's answer
    int payPoint = 0;         ///< Pay: the payment point
  };

  /// The state after frame `frame`, the last frame of second `second`.
  struct Check {
    int second = 1;
    int frame = 1;
    int coins = 0, experience = 0, level = 0, fishAlive = 0, bulletsAlive = 0;
    uint32_t sum = 0;  ///< app::stateChecksum of the five values
  };

  uint32_t seed = 0;
  double fixedDt = 1.0 / 60.0;
  int width = 960, height = 540;
  /// Frames the session ran.
  int frames = 0;
  /// The player record's JSON text the game started from; empty: none was
  /// stored (or it could not be read), so the game began from its default one.
  std::string record;
  /// The host's data block handed to the game ("" none).
  std::string sdkData;
  std::vector<Event> events;  ///< in frame order
  std::vector<Check> checks;  ///< in second order

  /// The file's text: one event or check a line.
  std::string toText() const;
  /// Reads `text` into `out`; false with the reason in `error` when it is
  /// not a session file of this version or any value is out of its range.
  /// Events of one frame keep their order; events out of frame order are
  /// put in order.
  static bool parse(const std::string& text, SessionFile& out, std::string& error);
  /// Reads the file at `path` (see parse).
  static bool load(const std::string& path, SessionFile& out, std::string& error);
  /// Writes the file at `path`; false with the reason in `error`.
  bool save(const std::string& path, std::string& error) const;

  /// The name of `kind` in the file ("down", "back", "pay" ...).
  static const char* kindName(Kind kind);
};

}  // namespace host
