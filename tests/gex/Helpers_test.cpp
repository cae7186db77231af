// General helpers: the sprite-frame fallback, text replacement, path
// clean-up, calendar comparisons and subtree scaling.
#include "gex/Helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "GexGLContext.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"

namespace {

// The expected texts fit a search that goes on right behind the inserted text. "aXa" first becomes
// "baXa", the search continues at the X, and the last a gives "baXba"; looking at the new a again
// would never end. With "///" the first match leaves "//", and the single slash that remains to be
// searched is no match.
TEST(HelpersTest, ReplaceSearchesOnOneCharacterAfterEachReplacement) {
  struct Case {
    std::string text, from, to, expected;
  } cases[] = {
      {"a%db%d", "%d", "%.1f", "a%.1fb%.1f"},
      {"///", "//", "/", "//"},  // resumes inside the replacement: three slashes become two
      {"aaaa", "aa", "a", "aa"},
      {"abc", "", "x", "abc"},        // an empty pattern changes nothing (and ends)
      {"aXa", "a", "ba", "baXba"},    // a replacement holding the pattern ends too
      {"aaa", "a", "aa", "aaaaaa"},
      {"none here", "zz", "y", "none here"},
      {"", "a", "b", ""},
  };
  for (auto& c : cases) {
    // The call edits its argument, so it works on a copy, and both the returned text and the
    // edited one are compared.
    std::string text = c.text;
    EXPECT_EQ(gex::replace(text, c.from, c.to), c.expected) << c.text << " / " << c.from;
    EXPECT_EQ(text, c.expected) << "changed in place";
  }
}

// The backslashes are escaped in the source: "a\\\\b" holds two of them.
TEST(HelpersTest, SafePathLeavesSingleForwardSlashes) {
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"gres\\ui//form_main.gui", "gres/ui/form_main.gui"},
      {"a//b\\c", "a/b/c"},
      {"plain/path.png", "plain/path.png"},
      {"a\\\\b", "a//b"},  // backslashes turn into slashes after the doubled slashes are merged
  };
  for (auto& c : cases) {
    std::string p = c.path;
    EXPECT_EQ(gex::safePath(p), c.expected);
  }
}

/// Seconds since the epoch of a local date and time.
int localTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // A negative flag lets mktime work out whether daylight saving time applies on that date. A
  // fixed 0 could shift summer times by an hour, and with them the day.
  t.tm_isdst = -1;
  return static_cast<int>(std::mktime(&t));
}

// Here "tomorrow" means that now falls on a later calendar day than t, however far apart they are:
// one minute over midnight is enough, and 18 days also count. The month check likewise compares
// calendar months and not a span of days. Building the times in local time keeps the table valid
// in any time zone.
TEST(HelpersTest, CalendarDayAndMonthComparisons) {
  struct Case {
    const char* what;
    int t, now;
    bool tomorrow, month;
  } cases[] = {
      {"23:59 and a minute later", localTime(2024, 5, 10, 23, 59), localTime(2024, 5, 11, 0, 0), true, false},
      {"same day", localTime(2024, 5, 10, 8, 0), localTime(2024, 5, 10, 22, 0), false, false},
      {"across a new year", localTime(2023, 12, 31, 23, 0), localTime(2024, 1, 1, 1, 0), true, true},
      {"the 31st and the 1st of the next month", localTime(2024, 1, 31, 12, 0), localTime(2024, 2, 1, 12, 0), true, true},
      {"later day of the same month", localTime(2024, 3, 2, 12, 0), localTime(2024, 3, 20, 12, 0), true, false},
      {"now before t on the same day", localTime(2024, 3, 2, 12, 0), localTime(2024, 3, 2, 1, 0), false, false},
      {"negative t counts as the epoch", -500, localTime(2024, 3, 2, 12, 0), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(gex::isTimeTomorrow(c.t, c.now), c.tomorrow);
    EXPECT_EQ(gex::isTimeMonth(c.t, c.now), c.month);
  }
  // The one-argument forms read the clock.
  const int t = localTime(2024, 5, 10, 23, 59);
  // The clock counts in milliseconds, and the value is widened before the multiplication because
  // the product does not fit in 32 bits. It starts at 23:59:30, still the day of t; a minute later
  // it is 00:00:30 on 11 May, a new day in the same month.
  engine::ManualClock clock(static_cast<uint64_t>(t + 30) * 1000);
  engine::ScopedClock scoped(clock);
  EXPECT_FALSE(gex::isTimeTomorrow(t));
  clock.advance(60 * 1000);
  EXPECT_TRUE(gex::isTimeTomorrow(t));
  EXPECT_FALSE(gex::isTimeMonth(t));
}

TEST(HelpersTest, SetAllChildScaleKeepsProportions) {
  engine::AutoreleasePool pool;
  engine::Node* root = engine::Node::create();
  engine::Node* child = engine::Node::create();
  engine::Node* grandChild = engine::Node::create();
  root->addChild(child);
  child->addChild(grandChild);
  root->setScale(0.5f);
  child->setScale(3.f, 2.f);
  grandChild->setScale(0.25f);

  // The factor is the new scale over the root's old one, 2 / 0.5 = 4, and it multiplies the scales
  // of the descendants at both levels. The child's uneven 3 and 2 become 12 and 8, keeping their
  // ratio.
  gex::setAllChildScale(root, 2.f);  // factor 4
  EXPECT_FLOAT_EQ(root->getScaleX(), 2.f);
  EXPECT_FLOAT_EQ(root->getScaleY(), 2.f);
  EXPECT_FLOAT_EQ(child->getScaleX(), 12.f);
  EXPECT_FLOAT_EQ(child->getScaleY(), 8.f);
  EXPECT_FLOAT_EQ(grandChild->getScaleX(), 1.f);

  // The child's x scale is 12 by now, so 6 halves it and the grandchild's x goes from 1 to 0.5.
  // The y scales and the nodes above stay as they are.
  gex::setAllChildScaleX(child, 6.f);  // factor 0.5 on x only
  EXPECT_FLOAT_EQ(child->getScaleX(), 6.f);
  EXPECT_FLOAT_EQ(child->getScaleY(), 8.f);
  EXPECT_FLOAT_EQ(grandChild->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(root->getScaleX(), 2.f) << "the parent is not touched";

  gex::setAllChildScaleY(grandChild, 3.f);
  EXPECT_FLOAT_EQ(grandChild->getScaleY(), 3.f);
  EXPECT_FLOAT_EQ(grandChild->getScaleX(), 0.5f);
}

// A ratio of new to old scale cannot be formed from 0. The node then takes the new scale itself,
// and its children are left alone instead of receiving an infinite factor.
TEST(HelpersTest, SetAllChildScaleFromZeroSetsTheScaleDirectly) {
  engine::AutoreleasePool pool;
  engine::Node* root = engine::Node::create();
  engine::Node* child = engine::Node::create();
  root->addChild(child);
  child->setScale(0.5f);
  root->setScale(0.f);
  gex::setAllChildScale(root, 1.5f);
  EXPECT_FLOAT_EQ(root->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(root->getScaleY(), 1.5f);
  EXPECT_FLOAT_EQ(child->getScaleX(), 0.5f) << "no factor exists; the subtree keeps its scales";
  // The one-axis form has to cope with a zero on its own axis too, without disturbing x.
  root->setScaleY(0.f);
  gex::setAllChildScaleY(root, 2.f);
  EXPECT_FLOAT_EQ(root->getScaleY(), 2.f);
  EXPECT_FLOAT_EQ(root->getScaleX(), 1.5f);
}

// Members are destroyed in reverse order, so the pool releases its sprites and textures while the
// GL context declared before it still exists. The search paths belong to a shared object, so
// TearDown empties them for the tests that follow.
class SafeSpriteFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok());
    engine::FileUtils::getInstance()->setSearchPaths({GAME_FIXTURE_DIR "/nowhere"});
  }
  void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths({}); }
  gex_test::GexGLContext gl;
  engine::AutoreleasePool pool;
};

TEST_F(SafeSpriteFrameTest, KnownNamesAndTheErrorFrame) {
  engine::SpriteFrame* known = gex_test::solidFrame(engine::Color4B(0, 255, 0, 255), 4, 4);
  engine::SpriteFrameCache::getInstance()->addSpriteFrame(known, "fish_01.png");
  EXPECT_EQ(gex::safeSpriteFrame("fish_01.png"), known);

  engine::SpriteFrame* error = engine::SpriteFrame::createWithTexture(
      gex_test::solidTexture(engine::Color4B(255, 0, 0, 255), 2, 2), engine::Rect(0, 0, 2, 2));
  engine::SpriteFrameCache::getInstance()->addSpriteFrame(error, "error.png");
  // Two different unknown names must both give the frame registered as "error.png".
  EXPECT_EQ(gex::safeSpriteFrame("missing.png"), error);
  EXPECT_EQ(gex::safeSpriteFrame("other_missing.png"), error);
}

// With no "error.png" anywhere a placeholder is made once, and it shows.
TEST_F(SafeSpriteFrameTest, WithoutAnErrorImageAVisiblePlaceholder) {
  // The first miss creates the placeholder and stores it in the frame cache as "error.png". Later
  // misses find it there, which is why another name gives the same pointer.
  engine::SpriteFrame* first = gex::safeSpriteFrame("missing.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(gex::safeSpriteFrame("another.png"), first) << "made once";
  EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("error.png"), first);
  EXPECT_GT(first->getOriginalSize().width, 0.f);

  engine::RefPtr<engine::Node> root(engine::Node::create());
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(first);
  sprite->setScale(4.f);
  // (480, 270) is the middle of the 960 x 540 design area. The window has the same size by
  // default, so the design point is also the pixel to read, and counting y from the bottom changes
  // nothing.
  sprite->setPosition(480, 270);
  root->addChild(sprite);
  gl.drawFrame(root.get());
  const engine::Color4B c = gex_test::pixelAt(480, 270);
  // The frame is cleared to black, so an undrawn or transparent placeholder would leave a sum of
  // 0.
  EXPECT_GT(c.r + c.g + c.b, 200) << "not black: the placeholder is drawn";
}

}  // namespace
