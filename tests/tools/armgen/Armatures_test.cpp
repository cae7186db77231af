// The generated armatures as the game uses them: each one registers from its
// three files in the resource tree, has the movements the game plays, finds
// every display frame in its sheet, ends or loops the way the weapon, marker
// and guide code expects, and puts its key points (muzzle, fingertip) where
// the game looks for them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/BoneSprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/GLWindow.h"

namespace {

using engine::Armature;
using engine::ArmatureDataManager;
using engine::MovementEventType;

/// A hidden GL ES 2 surface for the whole program: sheets become textures.
class GLEnvironment : public testing::Environment {
 public:
  void SetUp() override { surface = std::make_unique<test_support::GLWindow>(64, 64); }
  void TearDown() override {
    ArmatureDataManager::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    surface.reset();
  }
  bool ok() const { return surface && surface->ok(); }
  std::unique_ptr<test_support::GLWindow> surface;
};

GLEnvironment* g_gl = static_cast<GLEnvironment*>(testing::AddGlobalTestEnvironment(new GLEnvironment));

struct Expected {
  std::string name;
  std::vector<std::string> movements;  ///< in file order
};

const std::vector<std::string> kCannons = {"cannon_1", "cannon_2", "cannon_3", "cannon_4", "cannon_5",
                                           "cannon_6", "cannon_7", "cannon_laser", "cannon_vortex",
                                           "side_cannon"};

std::vector<Expected> expectedArmatures() {
  std::vector<Expected> out;
  for (const std::string& c : kCannons) out.push_back({c, {c + "_fire", c + "_standby"}});
  out.push_back({"muzzle", {"muzzle_fire"}});
  out.push_back({"target_2", {"target_3"}});
  out.push_back({"finger", {"click", "click_2"}});
  return out;
}

class GeneratedArmatures : public testing::Test {
 protected:
  void SetUp() override {
    if (!g_gl->ok()) GTEST_SKIP() << "no GL ES 2 surface";
    engine::FileUtils::getInstance()->addSearchPath(GAME_RES_DIR);
  }
  /// Registers the armature from the resource tree the way the loader does.
  bool registerArmature(const std::string& name) {
    std::string base = "gres/armature/" + name;
    return ArmatureDataManager::getInstance()->addArmatureFileInfo(base + ".png", base + ".plist",
                                                                   base + ".xml");
  }
  /// Plays `movement` for `seconds` in game-frame steps; returns the events seen.
  std::vector<MovementEventType> run(Armature* a, const std::string& movement, float seconds) {
    std::vector<MovementEventType> events;
    a->getAnimation()->setMovementEventCallFunc(
        [&events](Armature*, MovementEventType type, const std::string&) { events.push_back(type); });
    a->getAnimation()->play(movement);
    for (float t = 0; t < seconds; t += 1.f / 60.f) a->update(1.f / 60.f);
    a->getAnimation()->setMovementEventCallFunc(nullptr);
    return events;
  }
  static bool has(const std::vector<MovementEventType>& events, MovementEventType type) {
    for (MovementEventType e : events)
      if (e == type) return true;
    return false;
  }
  engine::AutoreleasePool pool;
};

TEST_F(GeneratedArmatures, EachRegistersWithItsMovementsAndFrames) {
  for (const Expected& e : expectedArmatures()) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(registerArmature(e.name));
    EXPECT_EQ(ArmatureDataManager::getInstance()->getMovementNames(e.name), e.movements);
    Armature* a = Armature::create(e.name);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->getContentSize().width, 10.f);
    EXPECT_GT(a->getContentSize().height, 10.f);
    for (size_t b = 0; b < a->getBoneCount(); ++b) {
      const engine::Bone* bone = a->getBoneAt(b);
      for (size_t d = 0; d < bone->getBoneData().displays.size(); ++d)
        EXPECT_NE(bone->getDisplaySprite(static_cast<int>(d)), nullptr)
            << bone->getName() << " display " << d << " ("
            << bone->getBoneData().displays[d].frameName << ") is not in the sheet";
    }
  }
}

// The weapon goes back to standby on the fire movement's completion, and the
// standby, marker and guide movements must keep running on their own.
TEST_F(GeneratedArmatures, ShotsEndAndIdleMovementsLoop) {
  struct Case {
    std::string armature, movement;
    MovementEventType wanted;
  };
  std::vector<Case> cases;
  for (const std::string& c : kCannons) {
    cases.push_back({c, c + "_fire", MovementEventType::COMPLETE});
    cases.push_back({c, c + "_standby", MovementEventType::LOOP_COMPLETE});
  }
  cases.push_back({"muzzle", "muzzle_fire", MovementEventType::COMPLETE});
  cases.push_back({"target_2", "target_3", MovementEventType::LOOP_COMPLETE});
  cases.push_back({"finger", "click", MovementEventType::LOOP_COMPLETE});
  cases.push_back({"finger", "click_2", MovementEventType::LOOP_COMPLETE});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.armature + " " + c.movement);
    ASSERT_TRUE(registerArmature(c.armature));
    Armature* a = Armature::create(c.armature);
    ASSERT_NE(a, nullptr);
    std::vector<MovementEventType> events = run(a, c.movement, 4.f);
    EXPECT_TRUE(has(events, c.wanted));
    // A shot must not loop (the weapon would never see its end), an idle loop must not end.
    EXPECT_FALSE(has(events, c.wanted == MovementEventType::COMPLETE ? MovementEventType::LOOP_COMPLETE
                                                                     : MovementEventType::COMPLETE));
  }
}

// Bullets leave at 0.8 x the armature's height above its origin: that point
// must be at the top of the barrel, not inside it or far beyond it. The
// barrel flash stays hidden at rest and after a shot.
TEST_F(GeneratedArmatures, CannonMuzzleIsWhereShotsStart) {
  for (const std::string& c : kCannons) {
    SCOPED_TRACE(c);
    ASSERT_TRUE(registerArmature(c));
    Armature* a = Armature::create(c);
    ASSERT_NE(a, nullptr);
    const engine::Bone* barrel = a->getBone("barrel");
    ASSERT_NE(barrel, nullptr);
    const engine::BoneSprite* sprite = barrel->getDisplaySprite(0);
    ASSERT_NE(sprite, nullptr);
    const engine::DisplayData& display = barrel->getBoneData().displays[0];
    float barrelTop = (1.f - display.anchorY) * sprite->getContentSize().height;
    float shot = 0.8f * a->getContentSize().height;
    EXPECT_LE(shot, barrelTop + 1.f);
    EXPECT_GE(shot, barrelTop - 12.f);
    ASSERT_NE(a->getBone("flash"), nullptr);
    EXPECT_EQ(a->getBone("flash")->getDisplayIndex(), -1);
    run(a, c + "_fire", 1.f);
    EXPECT_EQ(a->getBone("flash")->getDisplayIndex(), -1);
  }
}

// The guide places the hand by its top-left corner (anchor (0, 1)): the
// fingertip, the skeleton origin, must be at that corner.
TEST_F(GeneratedArmatures, FingertipIsTheTopLeftCorner) {
  ASSERT_TRUE(registerArmature("finger"));
  Armature* a = Armature::create("finger");
  ASSERT_NE(a, nullptr);
  engine::Vec2 tip = a->getOffsetPoint();
  EXPECT_NEAR(tip.x, 0.f, 10.f);
  EXPECT_NEAR(tip.y, a->getContentSize().height, 10.f);
  EXPECT_GT(a->getContentSize().width, 60.f);
}

}  // namespace
