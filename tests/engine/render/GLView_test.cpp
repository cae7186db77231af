// The view: exact-fit scale factors, screen-to-design conversion, and
// scissor rectangles given in design points on a frame of another size.
#include <gtest/gtest.h>

#include <vector>

#include "GLTestContext.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

struct FitCase {
  float frameW, frameH;
  Vec2 screen;  ///< pixels, y down
  Vec2 design;  ///< points, y up
};

TEST(GLViewTest, ExactFitStretchesTheDesignOverTheFrame) {
  // For the 800 x 600 frame the scales are 800 / 960 = 0.833 and 600 / 540 = 1.111. Screen (400,
  // 450) then gives x = 400 / 0.833 = 480 and y = (600 - 450) / 1.111 = 135, with y flipped.
  const std::vector<FitCase> cases = {
      {960, 540, {960, 0}, {960, 540}},
      {960, 540, {0, 540}, {0, 0}},
      {1920, 1080, {960, 540}, {480, 270}},
      {800, 600, {800, 0}, {960, 540}},
      {800, 600, {400, 450}, {480, 135}},
  };
  AutoreleasePool pool;
  for (const FitCase& c : cases) {
    GLView* view = GLView::create();
    view->setFrameSize(c.frameW, c.frameH);
    view->setDesignResolutionSize(960.f, 540.f, ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.frameW / 960.f);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.frameH / 540.f);
    Vec2 d = view->convertScreenToDesign(c.screen);
    EXPECT_NEAR(d.x, c.design.x, 1e-3);
    EXPECT_NEAR(d.y, c.design.y, 1e-3);
    // Converting back must return the starting pixel, which catches a scale or flip applied in one
    // direction only.
    Vec2 back = view->convertDesignToScreen(d);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    // Exact fit stretches and does not crop, so the whole design stays visible whatever the
    // frame's shape.
    EXPECT_EQ(view->getVisibleSize(), Size(960.f, 540.f));
  }
}

TEST(GLViewTest, ScissorInDesignPointsClipsOnAHalfSizeFrame) {
  testing_gl::GLTestContext context(480, 270);
  ASSERT_TRUE(context.ok());
  AutoreleasePool pool;
  {
    // The inner block ends the renderer's life before the pool is cleared, while the context,
    // declared first, outlives both.
    Renderer renderer;
    GLView* view = GLView::create();
    view->setFrameSize(480.f, 270.f);
    view->setDesignResolutionSize(960.f, 540.f, ResolutionPolicy::ExactFit);
    view->applyViewport();
    renderer.setDesignSize(view->getDesignResolutionSize());

    renderer.beginFrame();
    EXPECT_FALSE(view->isScissorEnabled());
    view->setScissorEnabled(true);
    view->setScissorInPoints(100.f, 100.f, 200.f, 100.f);  // pixels (50, 50) to (150, 100)
    EXPECT_TRUE(view->isScissorEnabled());
    // The rectangle comes back in design points, although GL itself works with pixels at half that
    // scale.
    Rect r = view->getScissorRect();
    EXPECT_EQ(r, Rect(100.f, 100.f, 200.f, 100.f));
    // The layer covers the whole design, so only the scissor can leave black pixels around the red
    // area.
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 960.f, 540.f);
    red->visit(renderer, AffineTransform::identity());
    // The red layer may still be waiting in the renderer's queue, yet it must come out clipped.
    // Its drawing therefore has to reach GL before the scissor is switched off.
    view->setScissorEnabled(false);
    EXPECT_FALSE(view->isScissorEnabled());
    // Drawn after the scissor was switched off: not clipped.
    LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 100.f, 100.f);
    green->setPosition(800.f, 400.f);
    green->visit(renderer, AffineTransform::identity());
    renderer.endFrame();

    const Color4B kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255), kGreen(0, 255, 0, 255);
    EXPECT_TRUE(testing_gl::nearRGB(testing_gl::pixelAt(100, 75), kRed));
    // One pixel inside the lower left corner at (50, 50). The three black checks that follow lie
    // to the left, to the right and above the clipped area.
    EXPECT_TRUE(testing_gl::nearRGB(testing_gl::pixelAt(51, 51), kRed));
    EXPECT_TRUE(testing_gl::nearRGB(testing_gl::pixelAt(40, 75), kBlack));
    EXPECT_TRUE(testing_gl::nearRGB(testing_gl::pixelAt(160, 75), kBlack));
    EXPECT_TRUE(testing_gl::nearRGB(testing_gl::pixelAt(100, 110), kBlack));
    // The green layer spans points (800, 400) to (900, 500), which is pixels (400, 200) to (450,
    // 250), and this is its centre.
    EXPECT_TRUE(testing_gl::nearRGB(testing_gl::pixelAt(425, 225), kGreen));
  }
  pool.clear();
}

}  // namespace
