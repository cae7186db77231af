// Shared set-up of the sea tests. The program gets one hidden 960 x 540 GL
// window (one pixel per design point, for read-back), the built resource tree
// with this folder's fixtures in front of it, and the game's start-up
// sequence run once. Each test gets a running sea node on a private clock that
// it drives by hand, handed to the layout loader as the play scene does, and
// small fish kinds and paths of its own beside the real tables.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ConfigTypes.h"
#include "game/MoveInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class Fish;

namespace engine {
class ActionManager;
class Node;
class Renderer;
class Scheduler;
}  // namespace engine

namespace sea_test {

/// Fish kinds made by the tests (beside the table's kinds).
constexpr int kTestFish = 901;        ///< 100 x 40, swim and caught animations, att 0
constexpr int kTestFishNoCatch = 902; ///< like kTestFish without a caught animation
constexpr int kTestFishNoFrames = 903;///< its swim animation has no frame
constexpr int kTestFishFaster = 904;  ///< att 1: a miss makes it swim twice as fast
constexpr float kFishW = 100.f;
constexpr float kFishH = 40.f;

/// The renderer of the shared hidden window (design size 960 x 540).
engine::Renderer* renderer();
/// Draws `root` on black in design points and leaves the frame for reading.
void drawRoot(engine::Node* root);
/// Writes the window's 960 x 540 frame to <build>/shots/game/<name>.png.
bool saveShot(const std::string& name);

/// A segment from `start` through the two control points to `end`.
stPathInfo segment(engine::Vec2 start, engine::Vec2 con1, engine::Vec2 con2, engine::Vec2 end, int type = 0,
                   int param = 0);
/// Puts a path into the path table under `name` (replacing one of that name).
void addPath(const std::string& name, const std::vector<stPathInfo>& segments);
/// The description of one fish of `kind` on `path`.
stMoveInfo moveInfo(int kind, float speed, const std::string& path, int type = 0, int index = 0,
                    float time = 0.f);

class SeaTest : public ::testing::Test {
 protected:
  SeaTest();
  ~SeaTest() override;

  /// A running node the objects under test are added to.
  engine::Node* sea() const { return _sea; }
  engine::Scheduler* clock() const { return _clock; }
  engine::ActionManager* actions() const { return _actions; }
  /// Drives the private clock by `seconds` in steps of `dt` (the last step
  /// takes what is left).
  void run(float seconds, float dt = 1.f / 60.f);
  /// Draws `root` on black in design points and leaves the frame for reading.
  void draw(engine::Node* root);
  /// A new fish in the sea given `info` and born; swimming too when `start`.
  Fish* bornFish(const stMoveInfo& info, bool start = true);

  engine::AutoreleasePool _pool;

 private:
  engine::RefPtr<engine::Node> _sea;
  engine::RefPtr<engine::Scheduler> _clock;
  engine::RefPtr<engine::ActionManager> _actions;
};

}  // namespace sea_test
