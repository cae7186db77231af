// The armature data store: registration from files and from text, lookups,
// replacement by name and forgetting what a skeleton file registered.
#include "engine/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include "ArmatureTestEnv.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

using armature_test::fixturePath;

constexpr const char* kTwoArmatures = R"(<skeleton>
  <armature name="first"><movement name="a"/><movement name="b"/></armature>
  <armature name="second"><movement name="c"/></armature>
</skeleton>)";

class ArmatureDataManagerTest : public testing::Test {
 protected:
  void TearDown() override {
    // Leave the shared store as the other tests expect it: the fixture only.
    store->removeArmatureFileInfo("two.xml");
    store->removeArmatureFileInfo("other.xml");
  }
  ArmatureDataManager* store = ArmatureDataManager::getInstance();
};

TEST_F(ArmatureDataManagerTest, FilesRegisterArmaturesAndTheirFrames) {
  ASSERT_TRUE(store->addArmatureFileInfo(fixturePath("testarm.png"), fixturePath("testarm.plist"),
                                         fixturePath("testarm.xml")));
  ASSERT_NE(store->getArmatureData("testarm"), nullptr);
  EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("testarm_flag_b.png"), nullptr);
  EXPECT_EQ(store->getMovementNames("testarm"), (std::vector<std::string>{"swing", "spin", "pulse", "blink"}));

  // Registering the same skeleton file again keeps the armature already made.
  ArmatureDataPtr before = store->getArmatureData("testarm");
  EXPECT_TRUE(store->addArmatureFileInfo(fixturePath("testarm.png"), fixturePath("testarm.plist"),
                                         fixturePath("testarm.xml")));
  EXPECT_EQ(store->getArmatureData("testarm"), before);
}

TEST_F(ArmatureDataManagerTest, MissingOrBrokenFilesRegisterNothing) {
  struct Case { const char* png; const char* plist; const char* xml; };
  const Case cases[] = {
      {"", "", "no_such_file.xml"},
      {"testarm.png", "testarm.plist", "testarm.png"},  // not a skeleton document
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_FALSE(store->addArmatureFileInfo(fixturePath(c.png), fixturePath(c.plist), fixturePath(c.xml)));
  }
  EXPECT_EQ(store->getArmatureData(""), nullptr);
  EXPECT_TRUE(store->getMovementNames("no_such_armature").empty());
}

TEST_F(ArmatureDataManagerTest, LaterDefinitionsReplaceAndFilesAreForgottenTogether) {
  EXPECT_EQ(store->addSkeletonText(kTwoArmatures, "two.xml"), 2);
  EXPECT_EQ(store->getMovementNames("first"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(store->addSkeletonText(R"(<skeleton><armature name="first"><movement name="z"/></armature></skeleton>)",
                                   "other.xml"),
            1);
  EXPECT_EQ(store->getMovementNames("first"), (std::vector<std::string>{"z"}));

  // Forgetting a file leaves names that a later file took over.
  store->removeArmatureFileInfo("two.xml");
  EXPECT_EQ(store->getArmatureData("second"), nullptr);
  EXPECT_EQ(store->getMovementNames("first"), (std::vector<std::string>{"z"}));
  store->removeArmatureData("first");
  EXPECT_EQ(store->getArmatureData("first"), nullptr);
}

}  // namespace
}  // namespace engine
