// The armature node built from the fixture: bones and their draw order, the
// content size and anchor from the rest pose, and bone transforms at a key
// frame and half-way between two keys.
#include "engine/armature/Armature.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ArmatureTestEnv.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/BoneSprite.h"
#include "engine/base/AutoreleasePool.h"

namespace engine {
namespace {

using armature_test::registerFixture;

class ArmatureTest : public testing::Test {
 protected:
  void SetUp() override {
    registerFixture();
    armature = Armature::create("testarm");
    ASSERT_TRUE(armature);
  }
  /// Skeleton-space point of bone `name`'s origin.
  Vec2 boneOrigin(const char* name) const {
    return armature->getBone(name)->getSkeletonTransform().apply(Vec2(0.f, 0.f));
  }
  /// Advances the fixture's 20 frames-per-second clock by `frames` frames.
  void advanceFrames(float frames) { armature->update(frames / 20.f); }

  AutoreleasePool pool;
  RefPtr<Armature> armature;
};

TEST_F(ArmatureTest, UnknownNamesGiveNothing) {
  EXPECT_EQ(Armature::create("no_such_armature"), nullptr);
  EXPECT_EQ(armature->getBone("no_such_bone"), nullptr);
}

TEST_F(ArmatureTest, RestPoseChainsBonesAndSizesTheNode) {
  struct Case { const char* bone; Vec2 origin; };
  const Case cases[] = {{"body", {0.f, 0.f}}, {"arm", {0.f, 20.f}}, {"flag", {0.f, 50.f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bone);
    Vec2 o = boneOrigin(c.bone);
    EXPECT_NEAR(o.x, c.origin.x, 1e-4f);
    EXPECT_NEAR(o.y, c.origin.y, 1e-4f);
  }
  // Body [-20,20]x[0,20], arm [-5,5]x[20,50], flag [0,16]x[42,58]; the ghost shows nothing.
  EXPECT_FLOAT_EQ(armature->getContentSize().width, 40.f);
  EXPECT_FLOAT_EQ(armature->getContentSize().height, 58.f);
  EXPECT_FLOAT_EQ(armature->getOffsetPoint().x, 20.f);
  EXPECT_FLOAT_EQ(armature->getOffsetPoint().y, 0.f);
  EXPECT_FLOAT_EQ(armature->getAnchorPoint().x, 0.5f);
  EXPECT_FLOAT_EQ(armature->getAnchorPoint().y, 0.f);

  // The skeleton origin sits on the node's position.
  armature->setPosition(100.f, 70.f);
  Vec2 world = armature->convertToWorldSpace(armature->getOffsetPoint());
  EXPECT_NEAR(world.x, 100.f, 1e-4f);
  EXPECT_NEAR(world.y, 70.f, 1e-4f);
  // Another anchor refers to the rest box: (0, 1) puts its top-left corner on the position.
  armature->setAnchorPoint(Vec2(0.f, 1.f));
  Vec2 topLeft = armature->convertToWorldSpace(Vec2(0.f, 58.f));
  EXPECT_NEAR(topLeft.x, 100.f, 1e-4f);
  EXPECT_NEAR(topLeft.y, 70.f, 1e-4f);
}

TEST_F(ArmatureTest, DisplaySpritesAreChildrenInBoneZOrder) {
  std::vector<RefPtr<Node>> children = armature->getChildren();
  ASSERT_EQ(children.size(), 4u) << "flag a, flag b, body, arm; the ghost's frame is unknown";
  EXPECT_EQ(armature->getBone("ghost")->getDisplaySprite(0), nullptr);
  armature->sortAllChildren();
  children = armature->getChildren();
  EXPECT_EQ(children.front(), armature->getBone("body")->getDisplaySprite(0));
  EXPECT_EQ(children[1], armature->getBone("arm")->getDisplaySprite(0));
  Bone* flag = armature->getBone("flag");
  EXPECT_TRUE(flag->getDisplaySprite(0)->isVisible());
  EXPECT_FALSE(flag->getDisplaySprite(1)->isVisible());
}

TEST_F(ArmatureTest, SwingPosesBonesAtAKeyAndHalfWay) {
  const float s45 = std::sqrt(0.5f);
  struct Case { float frame; float armX; float armRotation; Vec2 flagOrigin; int flagDisplay; float flagOpacity; };
  // Arm keys: frame 0 rest, frame 10 x + 10 and 90 degrees. The flag hangs 30 up the arm.
  const Case cases[] = {
      {5.f, 5.f, 45.f, {5.f + 30.f * s45, 20.f + 30.f * s45}, 0, 255.f - 127.f * 0.5f},
      {10.f, 10.f, 90.f, {40.f, 20.f}, 1, 128.f},
      {15.f, 5.f, 45.f, {5.f + 30.f * s45, 20.f + 30.f * s45}, 1, 128.f},
  };
  armature->getAnimation()->play("swing");
  float shown = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    advanceFrames(c.frame - shown);
    shown = c.frame;
    Bone* arm = armature->getBone("arm");
    EXPECT_NEAR(arm->getPosition().x, c.armX, 1e-3f);
    EXPECT_NEAR(arm->getRotation(), c.armRotation, 1e-3f);
    Vec2 flag = boneOrigin("flag");
    EXPECT_NEAR(flag.x, c.flagOrigin.x, 1e-3f);
    EXPECT_NEAR(flag.y, c.flagOrigin.y, 1e-3f);
    Bone* flagBone = armature->getBone("flag");
    EXPECT_EQ(flagBone->getDisplayIndex(), c.flagDisplay);
    EXPECT_NEAR(flagBone->getOpacity(), c.flagOpacity, 1e-2f);
    EXPECT_TRUE(flagBone->getCurrentSprite()->isVisible());
    EXPECT_FALSE(flagBone->getDisplaySprite(1 - c.flagDisplay)->isVisible());
    EXPECT_NEAR(flagBone->getCurrentSprite()->getOpacity(), c.flagOpacity, 0.51f);
  }
}

TEST_F(ArmatureTest, SpriteFollowsItsBoneIntoWorldSpace) {
  armature->setPosition(100.f, 70.f);
  armature->getAnimation()->play("swing");
  advanceFrames(10.f);
  // Frame 10: the arm stands at (10, 20) turned 90 degrees clockwise; its image
  // (10 x 30, anchored at its bottom centre) now points right: x 10..40, y 15..25.
  BoneSprite* arm = armature->getBone("arm")->getCurrentSprite();
  AffineTransform toWorld = arm->getNodeToWorldTransform();
  Rect r = toWorld.applyToRect(Rect(0.f, 0.f, 10.f, 30.f));
  EXPECT_NEAR(r.getMinX(), 110.f, 1e-3f);
  EXPECT_NEAR(r.getMaxX(), 140.f, 1e-3f);
  EXPECT_NEAR(r.getMinY(), 85.f, 1e-3f);
  EXPECT_NEAR(r.getMaxY(), 95.f, 1e-3f);
}

TEST_F(ArmatureTest, ParentScaleCarriesChildrenAndEasingShapesIt) {
  // "pulse": 8 key frames played over 16, sine-out from scale 1 to (2, 0.5).
  struct Case { int easing; float expectX; };
  const Case cases[] = {
      {kTweenEasingAsDefined, 1.f + std::sqrt(0.5f)},  // the movement's own sine out
      {static_cast<int>(TweenEasing::Linear), 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.easing);
    armature->getAnimation()->play("pulse", 0, -1, -1, c.easing);
    advanceFrames(8.f);  // half of the 16 play frames: key frame 4 of 8
    Bone* body = armature->getBone("body");
    EXPECT_NEAR(body->getScaleX(), c.expectX, 1e-3f);
    EXPECT_NEAR(body->getScaleY(), 1.f - (c.expectX - 1.f) * 0.5f, 1e-3f);
    // The arm hangs 20 up the body, so its origin moves with the body's y scale.
    EXPECT_NEAR(boneOrigin("arm").y, 20.f * body->getScaleY(), 1e-3f);
  }
}

}  // namespace
}  // namespace engine
