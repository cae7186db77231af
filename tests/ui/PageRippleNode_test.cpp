// The water ripple: the bell-shaped ripple tables, where a ripple lands and
// what of it is cut off at the edges, the pace of the simulation (one step per
// interval, never a burst), texture offsets that follow the slope of the
// water (the closing column and the rows two strips share included), still
// water and reset() leaving the picture undistorted, the water settling by
// itself, and the drawn water read back from a headless frame.
#include "ui/PageRippleNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EffectTestEnv.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "support/GLWindow.h"

namespace {

/// The picture: 2 x 2 points per grid cell of the default 144 x 81 grid.
constexpr int kPictureW = 288;
constexpr int kPictureH = 162;
constexpr float kInterval = 1.f / 60.f;

class PageRippleNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_gl.ok());
    _picture = effect_test::gradientTexture(kPictureW, kPictureH, 90);
    ASSERT_NE(_picture, nullptr);
  }
  void TearDown() override { _pool.clear(); }

  PageRippleNode* water() {
    PageRippleNode* node = PageRippleNode::create(_picture);
    EXPECT_NE(node, nullptr);
    return node;
  }
  /// Height of grid cell (i, j) in the current buffer.
  static float height(const PageRippleNode& node, int i, int j) {
    return node.getRippleSource()[static_cast<size_t>((j + 1) * (node.getCols() + 2) + i + 1)];
  }
  /// Places the texture coordinates are off their rest value.
  static int bentCoordinates(const PageRippleNode& node) {
    int bent = 0;
    for (int j = 0; j < node.getRows(); ++j)
      for (int c = 0; c <= node.getCols(); ++c)
        for (int p = 0; p < 2; ++p) {
          const engine::Vec2 got = node.getTexCoords()[static_cast<size_t>(node.vertexIndex(j, c, p))];
          const engine::Vec2 rest = node.restTexCoord(c, j + p);
          if (got.x != rest.x || got.y != rest.y) ++bent;
        }
    return bent;
  }

  test_support::GLWindow _gl{kPictureW, kPictureH};
  engine::AutoreleasePool _pool;
  engine::Texture2D* _picture = nullptr;
};

// [SECTION] Creation and ripple tables

TEST_F(PageRippleNodeTest, ANodeNeedsItsPicture) {
  engine::FileUtils::getInstance()->setSearchPaths({std::string(GAME_FIXTURE_DIR) + "/none"});
  EXPECT_EQ(PageRippleNode::create("gres/no_such_picture.jpg"), nullptr);
  EXPECT_EQ(PageRippleNode::create(static_cast<engine::Texture2D*>(nullptr)), nullptr);

  PageRippleNode* node = water();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getCols(), 144);
  EXPECT_EQ(node->getRows(), 81);
  EXPECT_EQ(node->getRadius(), 5);
  EXPECT_EQ(node->getInterval(), 1.f / 60.f);
  EXPECT_EQ(node->getVertexCount(), 81 * 145 * 2);
  EXPECT_EQ(node->getContentSize().width, kPictureW);
  EXPECT_EQ(node->getContentSize().height, kPictureH);
  EXPECT_EQ(node->getRippleSource().size(), 146u * 83u);
  EXPECT_EQ(bentCoordinates(*node), 0) << "a new surface is still";
  // The mesh covers the picture: strip 80's top row is the picture's top edge.
  const engine::Vec2 topRight = node->getVertices()[static_cast<size_t>(node->vertexIndex(80, 144, 1))];
  EXPECT_EQ(topRight.x, kPictureW);
  EXPECT_EQ(topRight.y, kPictureH);
}

TEST_F(PageRippleNodeTest, ARippleTableIsABellFromMinus128AtTheCentreToZeroAtTheRim) {
  PageRippleNode* node = water();
  for (int r : {1, 3, 4, 5, 9}) {
    SCOPED_TRACE("radius " + std::to_string(r));
    const std::vector<float>& table = node->generateRippleCoeff(r);
    const int side = 2 * r + 1;
    ASSERT_EQ(table.size(), static_cast<size_t>(side * side));
    EXPECT_EQ(&node->generateRippleCoeff(r), &table) << "a table is built once and kept";
    auto at = [&](int a, int b) { return table[static_cast<size_t>(a * side + b)]; };
    EXPECT_FLOAT_EQ(at(r, r), -128.f);
    EXPECT_NEAR(at(r, 0), 0.f, 1e-4f) << "distance r is the rim";
    EXPECT_EQ(at(0, 0), 0.f) << "the corners lie outside the circle";
    for (int a = 0; a < side; ++a) {
      for (int b = 0; b < side; ++b) {
        EXPECT_EQ(at(a, b), at(b, a));
        EXPECT_EQ(at(a, b), at(2 * r - a, b));
        // Deeper the nearer the centre, along every row.
        if (b < r) {
          EXPECT_GE(at(a, b), at(a, b + 1));
        }
      }
    }
  }
  // Half way out the raised cosine is half as deep.
  EXPECT_NEAR(node->generateRippleCoeff(4)[static_cast<size_t>(4 * 9 + 2)], -64.f, 1e-3f);
}

// [SECTION] Where ripples land

TEST_F(PageRippleNodeTest, ARippleStampsTheTableOfItsRadiusAroundItsCell) {
  const struct {
    const char* name;
    float strength;
    int radius;  ///< 0: nothing at all is stamped
  } cases[] = {
      {"a touch", 1.0f, 5},
      {"a drag", 0.8f, 4},
      {"the timed ripple", 0.7f, 3},
      {"a strength of one cell", 0.2f, 1},
      {"a radius truncated to 0", 0.19f, 0},
      {"strength 0", 0.f, 0},
      {"a negative strength", -1.f, 0},
      {"a strength that is no number", std::numeric_limits<float>::quiet_NaN(), 0},
  };
  // Point (101, 57) of the 288 x 162 picture lies in the middle of grid cell (50, 28).
  const engine::Vec2 point(101.f, 57.f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageRippleNode* node = water();
    node->addRipple(point, c.strength);
    const int cols = node->getCols();
    const int rows = node->getRows();
    int stamped = 0;
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < cols; ++i) {
        const int r = c.radius;
        const bool inside = r > 0 && std::abs(i - 50) <= r && std::abs(j - 28) <= r;
        const float expected =
            inside ? node->generateRippleCoeff(r)[static_cast<size_t>((j - 28 + r) * (2 * r + 1) + (i - 50 + r))] : 0.f;
        if (height(*node, i, j) != expected) ADD_FAILURE() << "cell " << i << "," << j;
        if (height(*node, i, j) != 0.f) ++stamped;
      }
    }
    if (c.radius > 0) {
      EXPECT_FLOAT_EQ(height(*node, 50, 28), -128.f);
    }
    EXPECT_EQ(stamped == 0, c.radius == 0);
    EXPECT_EQ(std::count(node->getRippleDest().begin(), node->getRippleDest().end(), 0.f),
              static_cast<long>(node->getRippleDest().size()))
        << "ripples go into the current heights only";
  }
}

TEST_F(PageRippleNodeTest, RipplesAtTheEdgesAreCutOff) {
  const struct {
    const char* name;
    engine::Vec2 point;
    int cellX, cellY;  ///< the ripple's centre cell (may lie outside)
  } cases[] = {
      {"bottom-left corner: a quarter", {0.f, 0.f}, 0, 0},
      {"top-right corner", {kPictureW - 0.5f, kPictureH - 0.5f}, 143, 80},
      {"just right of the picture", {kPictureW + 5.f, 81.f}, 146, 40},
      {"far away", {1e9f, -1e9f}, 0, 0},
      {"a point that is no number", {std::numeric_limits<float>::quiet_NaN(), 10.f}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageRippleNode* node = water();
    node->addRipple(c.point, 1.0f);
    const bool anywhere = std::isfinite(c.point.x) && std::abs(c.point.x) < 1e6f;
    const std::vector<float>& table = node->generateRippleCoeff(5);
    double sum = 0.0, expected = 0.0;
    for (int j = 0; j < node->getRows(); ++j)
      for (int i = 0; i < node->getCols(); ++i) {
        sum += height(*node, i, j);
        const int a = j - c.cellY + 5, b = i - c.cellX + 5;
        if (anywhere && a >= 0 && a <= 10 && b >= 0 && b <= 10) expected += table[static_cast<size_t>(a * 11 + b)];
      }
    EXPECT_NEAR(sum, expected, 1e-3);
    // The border ring of the buffer stays 0.
    const int stride = node->getCols() + 2;
    for (int x = 0; x < stride; ++x) {
      EXPECT_EQ(node->getRippleSource()[static_cast<size_t>(x)], 0.f);
      EXPECT_EQ(node->getRippleSource()[static_cast<size_t>((node->getRows() + 1) * stride + x)], 0.f);
    }
  }
  // The corner case in detail: exactly the table's upper-right quarter.
  PageRippleNode* node = water();
  node->addRipple(engine::Vec2(0.f, 0.f), 1.0f);
  const std::vector<float>& table = node->generateRippleCoeff(5);
  for (int j = 0; j <= 5; ++j)
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(height(*node, i, j), table[static_cast<size_t>((j + 5) * 11 + i + 5)]);
  EXPECT_EQ(height(*node, 6, 0), 0.f);
  EXPECT_EQ(height(*node, 0, 6), 0.f);
}

// [SECTION] Pace of the simulation

TEST_F(PageRippleNodeTest, OneStepPerIntervalAndNeverABurst) {
  const struct {
    const char* name;
    std::vector<float> frames;
    int steps;
  } cases[] = {
      {"one 1/120 s frame", {1.f / 120.f}, 0},
      {"two 1/120 s frames", {1.f / 120.f, 1.f / 120.f}, 1},
      {"three 1/120 s frames", {1.f / 120.f, 1.f / 120.f, 1.f / 120.f}, 1},
      {"one 1/20 s frame", {1.f / 20.f}, 1},
      // 1.005 s holds 60.3 intervals: 0.3 of one is kept, the rest dropped.
      {"a stall of a second, then a short frame", {1.005f, 1.f / 120.f}, 1},
      {"five 1/60 s frames", {kInterval, kInterval, kInterval, kInterval, kInterval}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageRippleNode* node = water();
    PageRippleNode* twin = water();
    for (PageRippleNode* n : {node, twin}) n->addRipple(engine::Vec2(144.f, 81.f), 1.0f);
    for (float dt : c.frames) node->update(dt);
    // The twin makes exactly the expected number of steps, one interval each.
    for (int i = 0; i < c.steps; ++i) twin->update(kInterval);
    EXPECT_EQ(effect_test::countDifferences(node->getRippleSource(), twin->getRippleSource()), 0u);
    EXPECT_EQ(effect_test::countDifferences(node->getRippleDest(), twin->getRippleDest()), 0u);
    twin->update(kInterval);
    EXPECT_NE(effect_test::countDifferences(node->getRippleSource(), twin->getRippleSource()), 0u)
        << "one more step shows";
  }
}

TEST_F(PageRippleNodeTest, AStepSpreadsTheWaveAndDampsIt) {
  PageRippleNode* node = water();
  node->addRipple(engine::Vec2(144.f, 81.f), 1.0f);  // cell (72, 40)
  const std::vector<float> before = node->getRippleSource();
  node->update(kInterval);
  // The new heights: half the four neighbours' sum minus the old height of
  // the cell (0 before the first step), less 1/32.
  const int stride = node->getCols() + 2;
  for (int di : {0, 5, 6}) {
    const size_t k = static_cast<size_t>((40 + 1) * stride + 72 + 1 + di);
    const float v = (before[k - 1] + before[k + 1] + before[k - stride] + before[k + stride]) * 0.5f;
    EXPECT_FLOAT_EQ(node->getRippleSource()[k], v - v / 32.f) << "cell " << 72 + di;
  }
  EXPECT_NE(height(*node, 77, 40), 0.f) << "the wave reached the cell past the rim";
  EXPECT_EQ(node->getRippleDest(), before) << "the old heights are kept for the next step";
}

TEST_F(PageRippleNodeTest, TheWaterSettlesByItself) {
  PageRippleNode* node = water();
  node->addRipple(engine::Vec2(144.f, 81.f), 1.0f);
  node->addRipple(engine::Vec2(40.f, 30.f), 0.8f);
  for (int i = 0; i < 600; ++i) node->update(kInterval);  // ten seconds
  float highest = 0.f;
  for (float h : node->getRippleSource()) highest = std::max(highest, std::abs(h));
  EXPECT_LT(highest, 0.5f) << "below a thousandth of the picture's width of bend";
}

// [SECTION] Texture coordinates

TEST_F(PageRippleNodeTest, StillWaterLeavesEveryTextureCoordinateAtRest) {
  PageRippleNode* node = water();
  for (int i = 0; i < 3; ++i) node->update(kInterval);
  EXPECT_EQ(bentCoordinates(*node), 0);
}

TEST_F(PageRippleNodeTest, TextureOffsetsFollowTheSlopeOfTheWater) {
  PageRippleNode* node = water();
  node->addRipple(engine::Vec2(kPictureW - 3.f, 81.f), 1.0f);  // by the right edge, cell (142, 40)
  node->addRipple(engine::Vec2(144.f, 81.f), 1.0f);
  for (int i = 0; i < 4; ++i) node->update(kInterval);
  const PageRippleNode& n = *node;
  const int cols = n.getCols();
  const int rows = n.getRows();
  const int stride = cols + 2;
  const std::vector<float>& h = n.getRippleSource();  // the heights the last step wrote
  const float s = n.getTexture()->getMaxS();
  const float t = n.getTexture()->getMaxT();
  auto clamp = [](float v) { return std::min(0.5f, std::max(-0.5f, v)); };
  // Horizontal offset: the rows above minus below; vertical: left minus right.
  auto du = [&](int i, int j) { return clamp((h[(j + 2) * stride + i + 1] - h[j * stride + i + 1]) / 512.f); };
  auto dv = [&](int i, int j) { return clamp((h[(j + 1) * stride + i] - h[(j + 1) * stride + i + 2]) / 512.f); };
  auto tc = [&](int j, int c, int p) { return n.getTexCoords()[static_cast<size_t>(n.vertexIndex(j, c, p))]; };
  int offsets = 0;
  for (int j = 0; j < rows; ++j) {
    for (int i : {69, 72, 75, cols - 1}) {
      const engine::Vec2 rest = n.restTexCoord(i, j);
      EXPECT_FLOAT_EQ(tc(j, i, 0).x, rest.x + du(i, j)) << "strip " << j << " column " << i;
      EXPECT_FLOAT_EQ(tc(j, i, 0).y, rest.y + dv(i, j)) << "strip " << j << " column " << i;
      if (du(i, j) != 0.f || dv(i, j) != 0.f) ++offsets;
    }
    // The strip's closing column: S plus the offsets of the row's last cell.
    EXPECT_FLOAT_EQ(tc(j, cols, 0).x, s + du(cols - 1, j)) << "strip " << j;
    EXPECT_FLOAT_EQ(tc(j, cols, 0).y, t - static_cast<float>(j) / rows * t + dv(cols - 1, j)) << "strip " << j;
  }
  EXPECT_GT(offsets, 20) << "the ripples bent the picture where the test looks";
  // A grid row shared by two strips shows the same in both; the top row
  // belongs to the last strip alone.
  for (int j = 1; j < rows; ++j)
    for (int c = 0; c <= cols; ++c) {
      EXPECT_EQ(tc(j - 1, c, 1).x, tc(j, c, 0).x);
      EXPECT_EQ(tc(j - 1, c, 1).y, tc(j, c, 0).y);
    }
  for (int c = 0; c <= cols; ++c) EXPECT_FLOAT_EQ(tc(rows - 1, c, 1).y, dv(std::min(c, cols - 1), rows - 1));
}

TEST_F(PageRippleNodeTest, AfterResetTheNextStepLeavesThePictureUndistorted) {
  PageRippleNode* node = water();
  node->addRipple(engine::Vec2(144.f, 81.f), 1.0f);
  for (int i = 0; i < 5; ++i) node->update(kInterval);
  node->update(1.f / 120.f);  // half-way to the next step
  ASSERT_GT(bentCoordinates(*node), 0);

  node->reset();
  for (float h : node->getRippleSource()) ASSERT_EQ(h, 0.f);
  for (float h : node->getRippleDest()) ASSERT_EQ(h, 0.f);
  node->update(1.f / 120.f);
  EXPECT_GT(bentCoordinates(*node), 0) << "the time gathered before the reset is gone: no step yet";
  node->update(1.f / 120.f);
  EXPECT_EQ(bentCoordinates(*node), 0);
}

// [SECTION] Drawing

class PageRippleNodeDrawTest : public PageRippleNodeTest {
 protected:
  void SetUp() override {
    PageRippleNodeTest::SetUp();
    engine::applyDefaultGLState();
    _renderer = std::make_unique<engine::Renderer>();
    // One design point per pixel over the picture's size.
    _renderer->setDesignSize(engine::Size(kPictureW, kPictureH));
  }
  void TearDown() override {
    _renderer.reset();
    test_support::dropGLCaches();
    PageRippleNodeTest::TearDown();
  }
  void draw(PageRippleNode* node) {
    _renderer->beginFrame(engine::Color4F(0.f, 0.f, 0.f, 1.f));
    node->visit(*_renderer, engine::AffineTransform::identity());
    _renderer->endFrame();
  }
  /// The picture's own colour at pixel (x, y) from the bottom.
  static engine::Color4B pictureAt(int x, int y) {
    return engine::Color4B(static_cast<uint8_t>(x * 255 / (kPictureW - 1)),
                           static_cast<uint8_t>(y * 255 / (kPictureH - 1)), 90, 255);
  }
  static bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  std::unique_ptr<engine::Renderer> _renderer;
};

TEST_F(PageRippleNodeDrawTest, StillWaterShowsThePictureAsItIs) {
  PageRippleNode* node = water();
  node->update(kInterval);
  draw(node);
  for (int y = 1; y < kPictureH; y += 10)
    for (int x = 1; x < kPictureW; x += 10) {
      const engine::Color4B got = test_support::readPixel(x, y);
      EXPECT_TRUE(near(got, pictureAt(x, y), 3))
          << "pixel " << x << "," << y << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
  EXPECT_EQ(_renderer->getLastFrameDrawCalls(), 1u) << "every strip in one draw";
  // Drawn the plain way, strip by strip, the picture is the same.
  std::vector<engine::Color4B> shortcut;
  for (int y = 1; y < kPictureH; y += 10)
    for (int x = 1; x < kPictureW; x += 10) shortcut.push_back(test_support::readPixel(x, y));
  engine::Renderer::setShortcutsEnabled(false);
  draw(node);
  engine::Renderer::setShortcutsEnabled(true);
  EXPECT_EQ(_renderer->getLastFrameDrawCalls(), 81u) << "one strip per grid row";
  size_t i = 0;
  for (int y = 1; y < kPictureH; y += 10)
    for (int x = 1; x < kPictureW; x += 10, ++i) EXPECT_TRUE(near(test_support::readPixel(x, y), shortcut[i], 0));
}

TEST_F(PageRippleNodeDrawTest, ARippleBendsThePictureAroundItAndNowhereElse) {
  PageRippleNode* node = water();
  node->addRipple(engine::Vec2(144.f, 81.f), 1.0f);
  for (int i = 0; i < 8; ++i) node->update(kInterval);
  draw(node);
  effect_test::saveShot("ripple_gradient", kPictureW, kPictureH);
  int bent = 0, farBent = 0;
  for (int y = 0; y < kPictureH; ++y)
    for (int x = 0; x < kPictureW; ++x) {
      const bool changed = !near(test_support::readPixel(x, y), pictureAt(x, y), 3);
      // Eight steps carry the ring about 8 cells (16 pixels) past the ripple's 5.
      const bool nearRipple = std::abs(x - 144) <= 34 && std::abs(y - 81) <= 34;
      if (changed && nearRipple) ++bent;
      if (changed && !nearRipple) ++farBent;
    }
  EXPECT_GT(bent, 300) << "the ring shows";
  EXPECT_EQ(farBent, 0) << "the water away from the ring is undisturbed";
}

TEST_F(PageRippleNodeDrawTest, AfterALostContextTheWaterDrawsItsPictureAgain) {
  // The water holds no GL object of its own: its picture is the texture
  // cache's and its program the built-in one, both made again in a new context.
  PageRippleNode* node = water();
  node->addRipple(engine::Vec2(144.f, 81.f), 1.0f);
  for (int i = 0; i < 8; ++i) node->update(kInterval);
  draw(node);
  std::vector<engine::Color4B> before;
  for (int x = 0; x < kPictureW; x += 7) before.push_back(test_support::readPixel(x, 81));

  test_support::GLWindow second(kPictureW, kPictureH, /*dropCaches=*/false);
  ASSERT_TRUE(second.ok());
  engine::reloadGraphicsAfterContextLoss(_renderer.get());
  draw(node);
  size_t i = 0;
  for (int x = 0; x < kPictureW; x += 7, ++i) {
    const engine::Color4B got = test_support::readPixel(x, 81);
    EXPECT_TRUE(near(got, before[i], 1)) << "pixel " << x << ": " << int(got.r) << "," << int(got.g) << " was "
                                         << int(before[i].r) << "," << int(before[i].g);
  }
}

}  // namespace
