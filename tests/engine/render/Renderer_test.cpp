// Batching: consecutive quads that share texture, program and blend factors
// go out in one draw call; anything that differs starts a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/GL.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

// Draws small node trees through the renderer and checks how many draw calls and vertices the
// frame cost. For the table of BatchCase entries, vary changes each sprite before it joins the
// root, and drawCalls is what the whole frame should then need. The other tests cover node types
// that cannot share a batch, draws reported by hand between beginFrame and endFrame, and the
// optional frame log, which has to be switched on before the frame it should record.
struct BatchCase {
  std::string name;
  int sprites;
  /// Picks what sprite i differs by (texture index 0/1, additive, grey).
  std::function<void(int i, Sprite* s, Texture2D* a, Texture2D* b)> vary;
  unsigned drawCalls;
};

class RendererBatchTest : public testing_gl::RenderTest {};

TEST_F(RendererBatchTest, DrawCallsFollowChangesOfTextureProgramAndBlend) {
  ASSERT_TRUE(context.ok());
  GLProgram* grey = GLProgramCache::getInstance()->getProgram(kShaderGrey);
  GLProgram* alphaTest = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColorAlphaTest);
  const std::vector<BatchCase> cases = {
      {"one texture", 100, [](int, Sprite*, Texture2D*, Texture2D*) {}, 1},
      {"textures alternate", 100,
       [](int i, Sprite* s, Texture2D* a, Texture2D* b) { s->setTexture(i % 2 ? b : a); }, 100},
      {"two runs of textures", 100,
       [](int i, Sprite* s, Texture2D* a, Texture2D* b) { s->setTexture(i < 50 ? a : b); }, 2},
      // Blended and additive quads of one sheet mix in one draw (below, the picture they make).
      {"blend alternates", 100,
       [](int i, Sprite* s, Texture2D*, Texture2D*) {
         if (i % 2) s->setBlendFunc(BlendFunc::additive());
       },
       1},
      {"blend alternates with a blending that does not mix", 100,
       [](int i, Sprite* s, Texture2D*, Texture2D*) {
         s->setBlendFunc(i % 2 ? BlendFunc::additive() : BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
       },
       100},
      {"grey alternates", 100,
       [grey](int i, Sprite* s, Texture2D*, Texture2D*) {
         if (i % 2) s->setGLProgram(grey);
       },
       1},
      {"a program that does not mix alternates", 100,
       [alphaTest](int i, Sprite* s, Texture2D*, Texture2D*) {
         if (i % 2) s->setGLProgram(alphaTest);
       },
       100},
      {"more quads than one batch holds", 20000, [](int, Sprite*, Texture2D*, Texture2D*) {}, 2},
  };
  Texture2D* a = testing_gl::makeSolidTexture(Color4B(255, 0, 0, 255));
  Texture2D* b = testing_gl::makeSolidTexture(Color4B(0, 255, 0, 255));
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* root = Node::create();
    for (int i = 0; i < c.sprites; ++i) {
      Sprite* s = Sprite::createWithTexture(a);
      s->setPosition(static_cast<float>(i % 900), static_cast<float>(i % 500));
      c.vary(i, s, a, b);
      root->addChild(s);
    }
    EXPECT_EQ(drawFrame(root), c.drawCalls);
    EXPECT_EQ(renderer->getLastFrameVertices(), static_cast<unsigned>(c.sprites) * 4u);
  }
}

// A quad of a sheet whose batch has passed joins it again when nothing drawn
// since lies under it; where something does, the order is kept. The plain
// way (shortcuts off) every change of sheet is a draw of its own.
TEST_F(RendererBatchTest, QuadsOfAnEarlierSheetJoinItWhereNothingBetweenOverlaps) {
  ASSERT_TRUE(context.ok());
  Texture2D* red = testing_gl::makeSolidTexture(Color4B(255, 0, 0, 255), 16, 16);
  Texture2D* green = testing_gl::makeSolidTexture(Color4B(0, 255, 0, 255), 16, 16);
  struct Case {
    const char* name;
    float step;  ///< points between one sprite and the next (16 points wide)
    bool shortcuts;
    unsigned drawCalls;
  };
  const Case cases[] = {
      {"apart", 40.f, true, 2},
      {"apart, plain", 40.f, false, 20},
      {"each over the one before", 8.f, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer::setShortcutsEnabled(c.shortcuts);
    Node* root = Node::create();
    for (int i = 0; i < 20; ++i) {
      Sprite* s = Sprite::createWithTexture(i % 2 ? green : red);
      s->setAnchorPoint(Vec2(0.f, 0.f));
      s->setPosition(20.f + c.step * static_cast<float>(i), 100.f);
      root->addChild(s);
    }
    EXPECT_EQ(drawFrame(root), c.drawCalls);
    Renderer::setShortcutsEnabled(true);
    // Each sprite shows where it was drawn last: the middle of sprite i's own
    // part (the part the next one does not cover) has its colour.
    for (int i = 0; i < 20; ++i) {
      const int x = static_cast<int>(20.f + c.step * static_cast<float>(i) + std::min(c.step, 16.f) / 2.f);
      const Color4B got = test_support::readPixel(x, 108);
      EXPECT_EQ(got.r, i % 2 ? 0 : 255) << "sprite " << i;
      EXPECT_EQ(got.g, i % 2 ? 255 : 0) << "sprite " << i;
    }
  }
}

// Blended and additive sprites of one sheet, in colour and grey (a fish and
// its hit flash), each over the one before, on a coloured ground: drawn in
// one call they make the picture that one call each makes (a channel may
// round a step or two apart), with the sheet's translucent and opaque
// texels, faded sprites and a tint.
TEST_F(RendererBatchTest, BlendedAndAdditiveQuadsOfASheetMixInOneDrawWithThePictureKept) {
  ASSERT_TRUE(context.ok());
  Texture2D* sheet = testing_gl::makeTexture(16, 16, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(40 + 12 * x), static_cast<uint8_t>(200 - 9 * y), 90,
                   static_cast<uint8_t>(x < 8 ? 255 : 30 + 14 * y));
  });
  auto drawn = [&](bool shortcuts, unsigned& calls) {
    Renderer::setShortcutsEnabled(shortcuts);
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(30, 60, 120, 255)));
    for (int i = 0; i < 24; ++i) {
      Sprite* s = Sprite::createWithTexture(sheet);
      s->setAnchorPoint(Vec2(0.f, 0.f));
      s->setScale(3.f);
      s->setPosition(20.f + 10.f * static_cast<float>(i), 100.f + 3.f * static_cast<float>(i % 5));
      if (i % 3 != 0) s->setBlendFunc(BlendFunc::additive());
      if (i % 4 == 1) s->setOpacity(140);
      if (i % 5 == 2) s->setColor(Color3B(255, 180, 60));
      if (i % 7 == 3) s->setIsGray(true);
      root->addChild(s);
    }
    calls = drawFrame(root);
    Renderer::setShortcutsEnabled(true);
    return engine::readFramebuffer(0, 0, 320, 200);
  };
  unsigned plainCalls = 0, mixedCalls = 0;
  const std::vector<uint8_t> plain = drawn(false, plainCalls);
  const std::vector<uint8_t> mixed = drawn(true, mixedCalls);
  EXPECT_GT(plainCalls, 15u);  // the ground, then each change of blending or program
  EXPECT_EQ(mixedCalls, 2u);
  ASSERT_EQ(plain.size(), mixed.size());
  int worst = 0;
  for (size_t i = 0; i < plain.size(); i += 4)
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(plain[i + c] - mixed[i + c]));
  EXPECT_LE(worst, 2);
  // The ground shows where no sprite lies, and the sprites lit it up.
  EXPECT_TRUE(testing_gl::nearRGB(testing_gl::pixelAt(5, 5), Color4B(30, 60, 120, 255), 1));
  EXPECT_GT(testing_gl::pixelAt(150, 120).r, 60);
}

TEST_F(RendererBatchTest, ColourQuadsAndShapesBatchApartFromTexturedQuads) {
  ASSERT_TRUE(context.ok());
  Node* root = Node::create();
  root->addChild(LayerColor::create(Color4B(0, 0, 80, 255)));
  // This layer differs from the first in colour, alpha and size, none of which may start a new
  // batch.
  root->addChild(LayerColor::create(Color4B(0, 80, 0, 128), 100.f, 100.f));
  Texture2D* t = testing_gl::makeSolidTexture(Color4B(255, 0, 0, 255));
  for (int i = 0; i < 3; ++i) root->addChild(Sprite::createWithTexture(t));
  DrawNode* shapes = DrawNode::create();
  shapes->drawDot(Vec2(50.f, 50.f), 10.f, Color4F(1, 1, 1, 1));
  root->addChild(shapes);
  // Two colour layers in one call, the sprites in one, the shapes in one.
  EXPECT_EQ(drawFrame(root), 3u);
}

TEST_F(RendererBatchTest, DirectDrawingCountsInTheStatistics) {
  ASSERT_TRUE(context.ok());
  renderer->beginFrame();
  // The arguments are draw calls and then vertices, as the two checks below read them back.
  renderer->addDrawStats(1, 6);
  renderer->endFrame();
  EXPECT_EQ(renderer->getLastFrameDrawCalls(), 1u);
  EXPECT_EQ(renderer->getLastFrameVertices(), 6u);
  // An empty frame must report 0 calls, which shows that the counts do not carry over from the
  // frame before.
  renderer->beginFrame();
  renderer->endFrame();
  EXPECT_EQ(renderer->getLastFrameDrawCalls(), 0u);
}

TEST_F(RendererBatchTest, TheFrameLogNamesEachDrawCallsTextureAndSize) {
  ASSERT_TRUE(context.ok());
  Texture2D* a = testing_gl::makeSolidTexture(Color4B(255, 0, 0, 255));
  Texture2D* b = testing_gl::makeSolidTexture(Color4B(0, 255, 0, 255));
  Node* root = Node::create();
  // The first two sprites merge into one batch of 8 vertices. The last one uses texture a again
  // but cannot join them, because b is drawn in between and the drawing order has to hold.
  for (Texture2D* t : {a, a, b, a}) root->addChild(Sprite::createWithTexture(t));
  // Off (the default), nothing is kept.
  EXPECT_EQ(drawFrame(root), 3u);
  EXPECT_TRUE(renderer->getFrameBatches().empty());

  renderer->setFrameLog(true);
  EXPECT_EQ(drawFrame(root), 3u);
  const std::vector<Renderer::BatchRecord>& log = renderer->getFrameBatches();
  // The size is asserted, not just expected, because the loop below indexes three entries.
  ASSERT_EQ(log.size(), 3u);
  const Texture2D* textures[] = {a, b, a};
  const unsigned vertices[] = {8, 4, 4};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(log[i].texture, textures[i]) << i;
    EXPECT_EQ(log[i].vertices, vertices[i]) << i;
    EXPECT_NE(log[i].program, nullptr) << i;
  }
  // Timing varies from run to run, so only its sign can be checked.
  EXPECT_GE(renderer->getSubmitCpuMs(), 0.0);

  // A node's own GL draws are logged without a batch program; a new frame starts a new log.
  renderer->beginFrame();
  renderer->addDrawStats(2, 12);
  renderer->endFrame();
  ASSERT_EQ(renderer->getFrameBatches().size(), 2u);
  // One report of 2 calls with 12 vertices becomes two records, with the vertices shared out as 6
  // each.
  EXPECT_EQ(renderer->getFrameBatches()[1].program, nullptr);
  EXPECT_EQ(renderer->getFrameBatches()[1].vertices, 6u);
  renderer->setFrameLog(false);
}

}  // namespace
