// Drawing the fixture armature headless: pixels read back at the bones'
// expected places mid-movement and on a key frame, and a screenshot of the
// mid-movement pose saved under the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ArmatureTestEnv.h"
#include "engine/armature/Armature.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "host/desktop/platform/Screenshot.h"

namespace engine {
namespace {

using armature_test::kSurfaceHeight;
using armature_test::kSurfaceWidth;
using armature_test::pixelAt;

constexpr Color3B kBody(40, 90, 220);
constexpr Color3B kArm(220, 50, 40);
constexpr Color3B kFlagA(40, 200, 60);
constexpr Color3B kFlagB(240, 220, 40);
constexpr Color3B kClear(0, 0, 0);

/// `c` drawn at `opacity` over black.
Color3B faded(Color3B c, float opacity) {
  auto f = [opacity](uint8_t v) { return static_cast<uint8_t>(std::lround(v * opacity / 255.f)); };
  return {f(c.r), f(c.g), f(c.b)};
}

bool nearRgb(const Color4B& got, const Color3B& want, int tolerance = 6) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

class ArmatureDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!armature_test::haveGL()) GTEST_SKIP() << "no GL ES 2 surface";
    armature_test::registerFixture();
    armature = Armature::create("testarm");
    ASSERT_TRUE(armature);
    // Skeleton origin at (160, 60), twice the size: skeleton point p lands on 160 + 2p.x, 60 + 2p.y.
    armature->setPosition(160.f, 60.f);
    armature->setScale(2.f);
    renderer.setDesignSize(Size(kSurfaceWidth, kSurfaceHeight));
  }
  void draw() {
    renderer.beginFrame(Color4F(0.f, 0.f, 0.f, 1.f));
    armature->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
  }

  AutoreleasePool pool;
  RefPtr<Armature> armature;
  Renderer renderer;
};

TEST_F(ArmatureDrawTest, BonesDrawWhereTheMovementPutsThem) {
  struct Probe { int x, y; Color3B colour; const char* what; };
  struct Case { float frame; std::vector<Probe> probes; };
  const Case cases[] = {
      // Frame 5: arm at (5, 20) turned 45 degrees, flag on its tip still showing display 0 at 3/4 opacity.
      {5.f, {{130, 70, kBody, "body"},
             {191, 121, kArm, "middle of the arm"},
             {224, 131, faded(kFlagA, 191.5f), "flag a"},
             {160, 150, kClear, "above the rest-pose arm"},
             {20, 200, kClear, "background"}}},
      // Frame 10: arm turned right along y 15..25, flag b at half opacity below its tip.
      {10.f, {{220, 104, kArm, "arm over the body's edge"},
              {240, 84, faded(kFlagB, 128.f), "flag b"},
              {191, 121, kClear, "where the arm was"},
              {130, 70, kBody, "body"}}},
  };
  armature->getAnimation()->play("swing");
  float shown = 0.f;
  for (const Case& c : cases) {
    armature->update((c.frame - shown) / 20.f);
    shown = c.frame;
    draw();
    for (const Probe& p : c.probes) {
      Color4B got = pixelAt(p.x, p.y);
      EXPECT_TRUE(nearRgb(got, p.colour))
          << "frame " << c.frame << ", " << p.what << " at (" << p.x << ", " << p.y << "): got "
          << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want " << int(p.colour.r) << ","
          << int(p.colour.g) << "," << int(p.colour.b);
    }
  }
}

TEST_F(ArmatureDrawTest, ArmatureOpacityCascadesToEveryBone) {
  armature->setOpacity(102);
  draw();
  EXPECT_TRUE(nearRgb(pixelAt(130, 70), faded(kBody, 102.f)));
  EXPECT_TRUE(nearRgb(pixelAt(160, 130), faded(kArm, 102.f)));
}

TEST_F(ArmatureDrawTest, ScreenshotMidMovement) {
  armature->getAnimation()->play("swing");
  armature->update(7.f / 20.f);
  draw();
  std::string path = std::string(GAME_BINARY_DIR) + "/armature_mid_movement.png";
  ASSERT_TRUE(host::saveScreenshot(path, kSurfaceWidth, kSurfaceHeight)) << path;
  EXPECT_TRUE(nearRgb(pixelAt(130, 70), kBody));
}

}  // namespace
}  // namespace engine
