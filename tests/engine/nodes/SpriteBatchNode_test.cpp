// Sprite batches: sprites cut from the batch's sheet draw in one call where
// their frames put them; sprites of other textures and other node kinds are
// refused, and a sheet that cannot be loaded gives no batch.
#include "engine/nodes/SpriteBatchNode.h"

#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "engine/render/SpriteFrame.h"

namespace {

using namespace engine;
using testing_gl::nearRGB;
using testing_gl::pixelAt;

class SpriteBatchNodeTest : public testing_gl::RenderTest {};

TEST_F(SpriteBatchNodeTest, SheetSpritesDrawInOneCallWhereTheirFramesPutThem) {
  ASSERT_TRUE(context.ok());
  Texture2D* sheet = testing_gl::makeQuadrantTexture();  // red top left, white bottom right
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
  ASSERT_NE(batch, nullptr);
  SpriteFrame* redFrame = SpriteFrame::createWithTexture(sheet, Rect(0, 0, 2, 2));
  SpriteFrame* whiteFrame = SpriteFrame::createWithTexture(sheet, Rect(2, 2, 2, 2));
  for (int i = 0; i < 40; ++i) {
    Sprite* s = Sprite::createWithSpriteFrame(i % 2 ? whiteFrame : redFrame);
    s->setScale(10.f);  // 20 x 20 pixels
    s->setPosition(50.f + 40.f * static_cast<float>(i % 20), i < 20 ? 100.f : 300.f);
    batch->addChild(s, i % 3, i);
  }
  ASSERT_EQ(batch->getChildrenCount(), 40u);
  EXPECT_EQ(drawFrame(batch), 1u) << "one sheet, one draw call";
  EXPECT_TRUE(nearRGB(pixelAt(50, 100), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(nearRGB(pixelAt(90, 100), Color4B(255, 255, 255, 255)));
  EXPECT_TRUE(nearRGB(pixelAt(810, 300), Color4B(255, 255, 255, 255)));
  EXPECT_TRUE(nearRGB(pixelAt(70, 100), Color4B(0, 0, 0, 255))) << "the gap between two sprites";
}

TEST_F(SpriteBatchNodeTest, OnlySpritesOfItsSheetAreTaken) {
  ASSERT_TRUE(context.ok());
  Texture2D* sheet = testing_gl::makeQuadrantTexture();
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
  ASSERT_NE(batch, nullptr);
  Sprite* stranger = Sprite::createWithTexture(testing_gl::makeSolidTexture(Color4B(0, 0, 255, 255)));
  Node* plain = Node::create();
  Sprite* own = Sprite::createWithTexture(sheet, Rect(0, 0, 2, 2));
  batch->addChild(stranger);
  batch->addChild(plain, 0, 5);
  batch->addChild(own, 0, 6);
  EXPECT_EQ(stranger->getParent(), nullptr);
  EXPECT_EQ(plain->getParent(), nullptr);
  EXPECT_EQ(own->getParent(), batch);
  EXPECT_EQ(batch->getChildrenCount(), 1u);
  EXPECT_EQ(batch->getChildByTag(6), own);
  EXPECT_EQ(SpriteBatchNode::create("no/such/sheet.png"), nullptr);
  EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr), nullptr);
}

}  // namespace
