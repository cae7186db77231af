// The whirlpool: its 4 s cycle on driven time (the phase chosen by the time
// before a frame, nothing ever negative, a new cycle turning the reversed
// way), and the swirled picture read back from headless frames: unchanged at
// radius 0, turned inside the circle as the rotation formula says and
// untouched outside it and on its rim, the reversed turn, a window that
// grows, textures of the texture cache left as they were, and a lost GL
// context, after which the copy goes into a texture of its own again.
#include "ui/VortexNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "EffectTestEnv.h"
#include "engine/render/GL.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/GLWindow.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 180;

// [SECTION] The cycle

struct CycleStep {
  float dt;
  float time, radius, angle;  ///< after the frame
  bool reverse;
};

void expectCycle(const char* name, const std::vector<CycleStep>& steps) {
  SCOPED_TRACE(name);
  VortexNode* node = VortexNode::create();
  ASSERT_NE(node, nullptr);
  float clock = 0.f;
  for (const CycleStep& s : steps) {
    node->update(s.dt);
    clock += s.dt;
    SCOPED_TRACE("after " + std::to_string(clock) + " s");
    EXPECT_NEAR(node->getTime(), s.time, 1e-5f);
    EXPECT_NEAR(node->getVortexRadius(), s.radius, 1e-5f);
    EXPECT_NEAR(node->getVortexAngle(), s.angle, 1e-5f);
    EXPECT_EQ(node->getIsReverse(), s.reverse);
    EXPECT_GE(node->getVortexRadius(), 0.f);
    EXPECT_GE(node->getVortexAngle(), 0.f);
  }
}

class VortexNodeTest : public effect_test::ContentTest {
 protected:
  VortexNodeTest() : ContentTest(kW, kH) {}
};

TEST_F(VortexNodeTest, TheCycleGrowsForTwoSecondsThenShrinksTurningTheOtherWay) {
  ASSERT_TRUE(_gl->ok());
  VortexNode* fresh = VortexNode::create();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->getContentSize().width, 960.f);
  EXPECT_EQ(fresh->getContentSize().height, 540.f);
  EXPECT_EQ(fresh->getFrameSize().width, kW) << "the frame of the view";

  expectCycle("half-second frames over a whole cycle and into the next",
              {{0.5f, 0.5f, 0.15f, 0.75f, false},
               {0.5f, 1.0f, 0.30f, 1.50f, false},
               {1.0f, 2.0f, 0.60f, 3.00f, false},
               {0.5f, 2.5f, 0.45f, 2.25f, true},
               {1.0f, 3.5f, 0.15f, 0.75f, true},
               {0.5f, 4.0f, 0.00f, 0.00f, true},
               {0.5f, 0.0f, 0.00f, 0.00f, true},  // t >= 4: a new cycle begins
               {0.5f, 0.5f, 0.15f, 0.75f, true}});
  expectCycle("a long frame near 2 s still grows",
              {{1.9f, 1.9f, 0.57f, 2.85f, false},
               {0.5f, 2.4f, 0.72f, 3.60f, false},
               {0.1f, 2.5f, 0.69f, 3.45f, true}});
  expectCycle("shrinking stops at 0",
              {{2.0f, 2.0f, 0.60f, 3.00f, false},
               {1.9f, 3.9f, 0.03f, 0.15f, true},
               {0.09f, 3.99f, 0.003f, 0.015f, true},
               {0.5f, 4.49f, 0.00f, 0.00f, true}});
}

// [SECTION] The swirled picture

/// The picture's colour at a point of the frame given in pixels (texel
/// centres at .5), as the copy's linear filtering gives it, edges clamped.
engine::Color4F pictureAt(float x, float y) {
  const float cx = std::min(std::max(x - 0.5f, 0.f), kW - 1.f);
  const float cy = std::min(std::max(y - 0.5f, 0.f), kH - 1.f);
  return engine::Color4F(cx * 255.f / (kW - 1), cy * 255.f / (kH - 1), 60.f, 255.f);
}

/// What the whirlpool shows at pixel (px, py): the copy sampled at the
/// fragment's place turned by percent^2 x angle x 8 inside the circle.
engine::Color4F swirledAt(int px, int py, float radius, float angle) {
  float u = (static_cast<float>(px) + 0.5f) / kW - 0.5f;
  float v = (static_cast<float>(py) + 0.5f) / kH - 0.5f;
  if (radius > 0.f) {
    const float percent = (radius - std::sqrt(u * u + v * v)) / radius;
    if (percent >= 0.f && percent < 1.f) {
      const float theta = percent * percent * angle * 8.f;
      const float s = std::sin(theta), c = std::cos(theta);
      const float ru = u * c - v * s;
      const float rv = u * s + v * c;
      u = ru;
      v = rv;
    }
  }
  return pictureAt((u + 0.5f) * kW, (v + 0.5f) * kH);
}

bool near(const engine::Color4B& got, const engine::Color4F& want, float tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

class VortexDrawTest : public VortexNodeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_gl->ok());
    engine::Sprite* picture = engine::Sprite::createWithTexture(effect_test::gradientTexture(kW, kH, 60));
    ASSERT_NE(picture, nullptr);
    picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
    picture->setScale(960.f / kW, 540.f / kH);
    scene()->addChild(picture, 0);
    _vortex = VortexNode::create();
    ASSERT_NE(_vortex, nullptr);
    scene()->addChild(_vortex, 10);
  }
  /// Sample pixels that are off the swirl's prediction.
  int offPrediction(float radius, float angle, int step = 8) const {
    int off = 0;
    for (int y = 2; y < kH; y += step)
      for (int x = 2; x < kW; x += step) {
        const engine::Color4B got = test_support::readPixel(x, y);
        if (!near(got, swirledAt(x, y, radius, angle), 5.f)) {
          if (off++ < 5)
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(got.r) << "," << int(got.g) << " want "
                          << swirledAt(x, y, radius, angle).r << "," << swirledAt(x, y, radius, angle).g;
        }
      }
    return off;
  }
  /// Sample pixels whose colour the swirl moved far from the picture's.
  static int turned(int step = 8) {
    int n = 0;
    for (int y = 2; y < kH; y += step)
      for (int x = 2; x < kW; x += step)
        if (!near(test_support::readPixel(x, y), pictureAt(x + 0.5f, y + 0.5f), 20.f)) ++n;
    return n;
  }

  VortexNode* _vortex = nullptr;  ///< in the scene
};

TEST_F(VortexDrawTest, AtRadiusZeroThePictureIsUnchanged) {
  frame(0.f);  // the cycle does not move: radius and angle stay 0
  ASSERT_EQ(_vortex->getVortexRadius(), 0.f);
  EXPECT_EQ(offPrediction(0.f, 0.f, 4), 0);
  EXPECT_EQ(_gl->renderer()->getLastFrameDrawCalls(), 2u) << "the picture, then the whirlpool";
}

TEST_F(VortexDrawTest, InsideTheCircleThePictureTurnsTheMoreTheNearerTheCentre) {
  frame(1.f);  // radius 0.3, angle 1.5: 12 radians at the centre
  ASSERT_NEAR(_vortex->getVortexRadius(), 0.3f, 1e-6f);
  EXPECT_EQ(offPrediction(0.3f, 1.5f), 0);
  EXPECT_GT(turned(), 40) << "the swirl shows";
  // On the rim and outside it nothing moves.
  for (const auto& p : {std::pair<int, int>{255, 90}, {160, 143}, {5, 5}, {314, 174}, {300, 20}}) {
    const engine::Color4B got = test_support::readPixel(p.first, p.second);
    EXPECT_TRUE(near(got, pictureAt(p.first + 0.5f, p.second + 0.5f), 4.f)) << p.first << "," << p.second;
  }
}

TEST_F(VortexDrawTest, ShrinkingTurnsTheOtherWay) {
  frame(1.f);
  frame(1.f);
  frame(0.5f);  // 2.5 s: radius 0.45, angle 2.25, reversed
  ASSERT_TRUE(_vortex->getIsReverse());
  EXPECT_EQ(offPrediction(0.45f, -2.25f), 0);
  int differ = 0;
  for (int x = 100; x < 220; x += 10)
    if (!near(test_support::readPixel(x, 100), swirledAt(x, 100, 0.45f, 2.25f), 20.f)) ++differ;
  EXPECT_GT(differ, 5) << "the forward turn would look different";
}

TEST_F(VortexDrawTest, TheCopyFollowsAWindowThatGrows) {
  // The window is a quarter of its area when the whirlpool starts, then
  // grows to all of it.
  _vortex->removeFromParent();
  _view->setFrameSize(kW / 2.f, kH / 2.f);
  _vortex = VortexNode::create();
  ASSERT_NE(_vortex, nullptr);
  scene()->addChild(_vortex, 10);
  frame(0.f);
  EXPECT_EQ(_vortex->getFrameSize().width, kW / 2.f);
  _view->setFrameSize(static_cast<float>(kW), static_cast<float>(kH));
  frame(0.f);
  EXPECT_EQ(_vortex->getFrameSize().width, kW);
  EXPECT_EQ(_vortex->getFrameSize().height, kH);
  EXPECT_EQ(offPrediction(0.f, 0.f, 4), 0) << "the whole grown frame shows the picture";
}

TEST_F(VortexDrawTest, TexturesOfTheTextureCacheStayAsTheyWere) {
  // The picture that was once the copy's target, as a sprite would show it.
  engine::Texture2D* cached = engine::TextureCache::getInstance()->addImage("gres/map_bg_0.png");
  ASSERT_NE(cached, nullptr);
  auto showCached = [&]() {
    scene()->removeAllChildren();
    engine::Sprite* shown = engine::Sprite::createWithTexture(cached);
    shown->setAnchorPoint(engine::Vec2(0.f, 0.f));
    shown->setScale(960.f / cached->getContentSize().width, 540.f / cached->getContentSize().height);
    scene()->addChild(shown);
    frame(0.f);
    std::vector<engine::Color4B> pixels;
    for (int x = 10; x < kW; x += 50) pixels.push_back(test_support::readPixel(x, kH / 2));
    return pixels;
  };
  frame(1.f);
  EXPECT_NE(_vortex->getBgTexName(), 0u);
  EXPECT_NE(_vortex->getBgTexName(), cached->getName());
  const std::vector<engine::Color4B> first = showCached();

  // Another whirlpool frame over the gradient, then the picture again.
  scene()->removeAllChildren();
  SetUp();
  frame(1.f);
  const std::vector<engine::Color4B> again = showCached();
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].r, again[i].r) << i;
    EXPECT_EQ(first[i].g, again[i].g) << i;
    EXPECT_EQ(first[i].b, again[i].b) << i;
  }
  EXPECT_FALSE(near(again[2], swirledAt(110, kH / 2, 0.3f, 1.5f), 20.f)) << "not the gradient the vortex copied";
}

TEST_F(VortexDrawTest, AfterALostContextTheCopyGoesIntoATextureOfItsOwn) {
  frame(1.f);  // the copy's texture is made in the first context
  const unsigned firstName = _vortex->getBgTexName();
  ASSERT_NE(firstName, 0u);

  // A new context; every texture of the old one is made again in it, and a
  // green texture made after them may well get the copy's old name.
  test_support::GLWindow second(kW, kH, /*dropCaches=*/false);
  ASSERT_TRUE(second.ok());
  engine::reloadGraphicsAfterContextLoss(_gl->renderer());
  EXPECT_EQ(_vortex->getBgTexName(), 0u) << "the copy's old name died with its context";
  frame(0.f);  // radius 0.3, angle 1.5 as before
  EXPECT_EQ(offPrediction(0.3f, 1.5f), 0) << "the whirlpool swirls in the new context";
  std::vector<uint8_t> green(8 * 8 * 4);
  for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
  engine::Texture2D* texture = engine::Texture2D::createWithRGBA(green.data(), 8, 8);
  ASSERT_NE(texture, nullptr);
  engine::Sprite* square = engine::Sprite::createWithTexture(texture);
  square->setAnchorPoint(engine::Vec2(0.f, 0.f));
  square->setScale(10.f);  // 80 x 80 points in the bottom-left corner, outside the swirl's circle
  scene()->addChild(square, 5);

  for (int i = 0; i < 3; ++i) frame(0.f);
  EXPECT_NE(_vortex->getBgTexName(), 0u);
  EXPECT_NE(_vortex->getBgTexName(), texture->getName()) << "the copy never lands in another texture";
  for (const auto& p : {std::pair<int, int>{3, 3}, {20, 10}, {10, 20}}) {
    const engine::Color4B got = test_support::readPixel(p.first, p.second);
    EXPECT_TRUE(got.r < 20 && got.g > 235 && got.b < 20)
        << "the green square at " << p.first << "," << p.second << ": " << int(got.r) << "," << int(got.g) << ","
        << int(got.b);
  }

  // The whirlpool goes, and with it only its own texture: the square stays green.
  _vortex->removeFromParent();
  _vortex = nullptr;
  frame(0.f);
  _pool.clear();
  frame(0.f);
  const engine::Color4B got = test_support::readPixel(10, 10);
  EXPECT_TRUE(got.r < 20 && got.g > 235 && got.b < 20) << int(got.r) << "," << int(got.g) << "," << int(got.b);
}

// [SECTION] Over the sea

class VortexShotTest : public effect_test::ContentTest {};

TEST_F(VortexShotTest, OverTheSeaFloor) {
  ASSERT_TRUE(_gl->ok());
  engine::Sprite* sea = engine::Sprite::create("gres/map_bg_0.jpg");
  ASSERT_NE(sea, nullptr);
  sea->setAnchorPoint(engine::Vec2(0.f, 0.f));
  scene()->addChild(sea);
  frame(0.f);
  const engine::Color4B calm = test_support::readPixel(480, 200);
  const engine::Color4B calmCorner = test_support::readPixel(5, 5);
  VortexNode* vortex = VortexNode::create();
  ASSERT_NE(vortex, nullptr);
  scene()->addChild(vortex, 10);
  frames(90, 1.f / 60.f);  // 1.5 s into the cycle
  EXPECT_TRUE(effect_test::saveShot("vortex_sea", 960, 540));
  const engine::Color4B swirled = test_support::readPixel(480, 200);
  EXPECT_GT(std::abs(swirled.r - calm.r) + std::abs(swirled.g - calm.g) + std::abs(swirled.b - calm.b), 0)
      << "the sea turns near the centre";
  const engine::Color4B corner = test_support::readPixel(5, 5);
  EXPECT_TRUE(near(corner, engine::Color4F(calmCorner.r, calmCorner.g, calmCorner.b, 255.f), 2.f))
      << "the corners lie outside the circle";
}

}  // namespace
