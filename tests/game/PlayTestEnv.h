// Shared set-up of the play scene tests. Each test plays the real scene the
// way the game does: through the scene flow, frames through the director's
// main loop step with a fixed dt, touches through the engine's touch
// dispatcher, on a driven clock and a seeded random source. The tables are
// the small ones in fixtures/play (exact numbers), over the built resource
// tree for pictures and layouts; a test may change a table entry, and every
// table is put back when it ends. The player starts from the fixture's
// default record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Types.h"
#include "game/MoveInfo.h"
#include "gex/SdkBridge.h"

class Bullet;
class Fish;
class FormMap;

namespace engine {
class Touch;
}

namespace play_test {

/// A host that writes down what the game asks of it.
class RecordingHost : public gex::SdkHost {
 public:
  void showPay(int price, int payPoint) override { pays.push_back({price, payPoint}); }
  void showExit(const std::string& title, const std::string&) override { exits.push_back(title); }
  std::vector<std::pair<int, int>> pays;
  std::vector<std::string> exits;
};

/// Every table of Config as it was, put back on destruction.
class TableScope {
 public:
  TableScope();
  ~TableScope();
  TableScope(const TableScope&) = delete;
  TableScope& operator=(const TableScope&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> _saved;
};

/// Epoch of the test clock (2026-01-01 00:00:00 UTC) before the seed is added.
constexpr int64_t kEpochSeconds = 1767225600;
/// A frame of the game.
constexpr float kFrame = 1.f / 60.f;

class PlayTest : public ::testing::Test {
 protected:
  PlayTest();
  ~PlayTest() override;

  /// Seeds the random source and sets the clock to the epoch plus `seed`
  /// seconds (the spawning pass reseeds from the clock). Call first.
  void seed(uint32_t seed);
  /// A new play scene running in the director, as the title's button makes
  /// it (one that still runs is torn down first).
  FormMap* enterPlay();
  FormMap* form() const { return _form; }
  /// One director frame of dt seconds; the clock moves on with it.
  void frame(float dt = kFrame);
  /// Frames of `dt` for `seconds` (the last one takes what is left).
  void run(float seconds, float dt = kFrame);
  /// Director frames draw into the hidden window from now on.
  void drawFrames();

  // Touches in design points through the engine's touch dispatcher.
  engine::Touch* touchDown(float x, float y);
  void touchMove(engine::Touch* touch, float x, float y);
  void touchUp(engine::Touch* touch);
  void tap(float x, float y) { touchUp(touchDown(x, y)); }

  /// Puts a shoal of `count` single-file fish of `kind` into the shoal
  /// table (or the special one), `speed` seconds per point, on `paths`.
  static void addShoal(int id, int kind, int count, float speed = 1.f,
                       std::vector<std::string> paths = {"cross_1", "cross_2", "cross_3"}, bool special = false);
  /// A fish of `kind` handed out on `path` at `speed` seconds per point, swimming.
  Fish* swimmingFish(int kind, const std::string& path, float speed = 100.f);
  /// A fish that stays (for the test's length) with its body's centre at `at`.
  Fish* restingFish(int kind, const engine::Vec2& at);
  /// Fish of the scene's pool in state `state`.
  std::vector<Fish*> fishIn(int state) const;
  /// Bullets of the scene's pool that are flying.
  std::vector<Bullet*> flyingBullets() const;
  /// The stored player record (the store's "res" value).
  std::string storedRecord() const;

  engine::AutoreleasePool _pool;
  uint32_t _seed = 1;

 private:
  TableScope _tables;
  engine::ManualClock _clock;
  double _elapsed = 0.0;
  FormMap* _form = nullptr;  ///< in the running scene
  int _restingPaths = 0;
};

}  // namespace play_test
