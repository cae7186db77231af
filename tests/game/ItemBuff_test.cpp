// The timed-buff badge: its layout, the icon of its item, and the countdown
// that drains the ring, turns it red with the warning for the last quarter and
// hides the badge at the end.
#include "game/ItemBuff.h"

#include <gtest/gtest.h>

#include "SeaTestEnv.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gex/ProgressBar.h"

namespace {

class ItemBuffTest : public sea_test::SeaTest {
 protected:
  // The badge joins the running sea, whose children run on the clock that run() drives. The sea
  // holds it from then on, so tests keep a bare pointer.
  ItemBuff* badge(const std::string& item) {
    ItemBuff* b = ItemBuff::createInst(item);
    sea()->addChild(b);
    return b;
  }
};

TEST_F(ItemBuffTest, ABadgeShowsItsItemInAFullRing) {
  ItemBuff* b = badge("pause");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->getBar(), nullptr);
  ASSERT_NE(b->getTimeEnd(), nullptr);
  engine::ProgressTimer* ring = b->getBar()->getProgress();
  EXPECT_EQ(b->getInfo().id, "pause");
  EXPECT_EQ(b->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(b->getContentSize(), b->getWidgets().at("back_img").getNode()->getContentSize());
  EXPECT_GT(b->getContentSize().width, 0.f);
  EXPECT_EQ(ring->getPercentage(), 100.f);
  EXPECT_TRUE(ring->isReverseDirection());
  // Looked up before setInfo(), so the check below also shows that the badge changes the picture
  // of this same sprite and does not swap in another.
  engine::Sprite* icon = b->getWidgets().at("item_img").asSprite();
  b->setInfo("fz");
  EXPECT_EQ(icon->getDisplayFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon1_fz.png"));
}

TEST_F(ItemBuffTest, AnEightSecondCountdownTurnsRedAtSixAndHidesAtEight) {
  ItemBuff* b = badge("pause");
  // Hidden first, so that the visibility check below proves that runTimeBuff() shows the badge
  // itself.
  b->setVisible(false);
  b->runTimeBuff("aim", 8.f);
  engine::ProgressTimer* ring = b->getBar()->getProgress();
  engine::Node* warning = b->getTimeEnd();
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(b->getInfo().id, "aim");
  EXPECT_FALSE(warning->isVisible());
  struct Moment {
    float at;
    float percent;
    bool red;
    bool warned;
    bool shown;
  };
  // The ring holds 100 * (1 - t / 8) percent: 62.5 after 3 s, 23.75 after 6.1 s. It passes 25 at 6
  // s, hence the samples close to either side. In the last row the ring is white again, and the
  // warning keeps its own visible flag although the badge around it is hidden.
  const Moment moments[] = {
      {3.f, 62.5f, false, false, true},  {5.9f, 26.25f, false, false, true},
      {6.1f, 23.75f, true, true, true}, {7.f, 12.5f, true, true, true},
      {7.9f, 1.25f, true, true, true},   {8.1f, 0.f, false, true, false},
  };
  float now = 0.f;
  for (const Moment& m : moments) {
    // The rows hold times since the start, so the clock runs just the difference: 3 s, then 2.9 s,
    // then 0.2 s.
    run(m.at - now, 0.05f);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_NEAR(ring->getPercentage(), m.percent, 0.05f);
    EXPECT_EQ(ring->getColor(), m.red ? engine::Color3B(255, 0, 0) : engine::Color3B::white());
    EXPECT_EQ(warning->isVisible(), m.warned);
    EXPECT_EQ(b->isVisible(), m.shown);
  }
}

TEST_F(ItemBuffTest, ARestartLeavesTheEarlierCountdownRunning) {
  ItemBuff* b = badge("pause");
  b->runTimeBuff("pause", 2.f);
  run(1.f, 0.05f);
  // Restarted at 1 s. The first end is due at 2 s and has passed at 2.05 s, while the second
  // countdown alone would last until 9 s.
  b->runTimeBuff("fast", 8.f);
  run(1.05f, 0.05f);
  EXPECT_FALSE(b->isVisible());  // the first start's end still hides it
}

}  // namespace
