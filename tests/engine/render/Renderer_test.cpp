// Batching: consecutive quads that share texture, program and blend factors
// go out in one draw call; anything that differs starts a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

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
  const std::vector<BatchCase> cases = {
      {"one texture", 100, [](int, Sprite*, Texture2D*, Texture2D*) {}, 1},
      {"textures alternate", 100,
       [](int i, Sprite* s, Texture2D* a, Texture2D* b) { s->setTexture(i % 2 ? b : a); }, 100},
      {"two runs of textures", 100,
       [](int i, Sprite* s, Texture2D* a, Texture2D* b) { s->setTexture(i < 50 ? a : b); }, 2},
      {"blend alternates", 100,
       [](int i, Sprite* s, Texture2D*, Texture2D*) {
         if (i % 2) s->setBlendFunc(BlendFunc::additive());
       },
       100},
      {"program alternates", 100,
       [grey](int i, Sprite* s, Texture2D*, Texture2D*) {
         if (i % 2) s->setGLProgram(grey);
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

TEST_F(RendererBatchTest, ColourQuadsAndShapesBatchApartFromTexturedQuads) {
  ASSERT_TRUE(context.ok());
  Node* root = Node::create();
  root->addChild(LayerColor::create(Color4B(0, 0, 80, 255)));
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
  renderer->addDrawStats(1, 6);
  renderer->endFrame();
  EXPECT_EQ(renderer->getLastFrameDrawCalls(), 1u);
  EXPECT_EQ(renderer->getLastFrameVertices(), 6u);
  renderer->beginFrame();
  renderer->endFrame();
  EXPECT_EQ(renderer->getLastFrameDrawCalls(), 0u);
}

TEST_F(RendererBatchTest, TheFrameLogNamesEachDrawCallsTextureAndSize) {
  ASSERT_TRUE(context.ok());
  Texture2D* a = testing_gl::makeSolidTexture(Color4B(255, 0, 0, 255));
  Texture2D* b = testing_gl::makeSolidTexture(Color4B(0, 255, 0, 255));
  Node* root = Node::create();
  for (Texture2D* t : {a, a, b, a}) root->addChild(Sprite::createWithTexture(t));
  // Off (the default), nothing is kept.
  EXPECT_EQ(drawFrame(root), 3u);
  EXPECT_TRUE(renderer->getFrameBatches().empty());

  renderer->setFrameLog(true);
  EXPECT_EQ(drawFrame(root), 3u);
  const std::vector<Renderer::BatchRecord>& log = renderer->getFrameBatches();
  ASSERT_EQ(log.size(), 3u);
  const Texture2D* textures[] = {a, b, a};
  const unsigned vertices[] = {8, 4, 4};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(log[i].texture, textures[i]) << i;
    EXPECT_EQ(log[i].vertices, vertices[i]) << i;
    EXPECT_NE(log[i].program, nullptr) << i;
  }
  EXPECT_GE(renderer->getSubmitCpuMs(), 0.0);

  // A node's own GL draws are logged without a batch program; a new frame starts a new log.
  renderer->beginFrame();
  renderer->addDrawStats(2, 12);
  renderer->endFrame();
  ASSERT_EQ(renderer->getFrameBatches().size(), 2u);
  EXPECT_EQ(renderer->getFrameBatches()[1].program, nullptr);
  EXPECT_EQ(renderer->getFrameBatches()[1].vertices, 6u);
  renderer->setFrameLog(false);
}

}  // namespace
