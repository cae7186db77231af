// Page view settling on the director's frame clock: released between pages
// it centres the page whose cell holds the view's middle; a flick glides and
// still ends centred on a page.
#include "gex/PageView.h"

#include <cmath>
#include <vector>

#include "LayoutTestEnv.h"
#include "TouchProbe.h"

namespace {

using gex_layout_test::LayoutTest;
using gex_test::moveTouch;
using gex_test::touchAt;

constexpr float kFrame = 1.f / 60.f;

/// A 100 x 100 vertical page view at (100, 100) over three 100 x 100 pages:
/// page 0 covers content y 200..300, page 1 100..200, page 2 0..100.
class PageViewTest : public LayoutTest {
 protected:
  PageViewTest() {
    pages = gex::PageView::create(engine::Size(100, 100));
    pages->setPosition(100, 100);
    scene()->addChild(pages);
    for (int i = 0; i < 3; ++i) {
      engine::Node* page = engine::Node::create();
      page->setContentSize(engine::Size(100, 100));
      pages->addChild(page);
    }
    pages->getSortNode()->updateView();
  }
  /// Presses at y `from`, drags through `ys` (inside the view), releases and lets it settle.
  void flick(float from, const std::vector<float>& ys) {
    engine::RefPtr<engine::Touch> t(touchAt(150, from));
    gex::TouchDelegate* d = pages;
    ASSERT_TRUE(d->onTouchBegan(t.get(), nullptr));
    for (float y : ys) {
      moveTouch(t.get(), 150, y);
      d->onTouchMoved(t.get(), nullptr);
    }
    d->onTouchEnded(t.get(), nullptr);
    step(kFrame, 90);
  }
  float offsetY() const { return pages->getContentOffset().y; }

  gex::PageView* pages = nullptr;
};

TEST_F(PageViewTest, StartsVerticalOverItsOwnGrid) {
  ASSERT_NE(pages->getSortNode(), nullptr);
  EXPECT_EQ(pages->getDirection(), gex::kScrollVertical);
  EXPECT_EQ(pages->getSortNode()->getSortDirection(), gex::kSortVertical);
  EXPECT_EQ(pages->getSortNode()->getNodeCount(), 3u);
  EXPECT_EQ(pages->getPageIndex(pages->getSortNode()->getNode(2)), 2u);
  pages->setDirection(gex::kScrollHorizontal);
  EXPECT_EQ(pages->getSortNode()->getSortDirection(), gex::kSortHorizontal);
  pages->setDirection(gex::kScrollBoth);
  EXPECT_EQ(pages->getSortNode()->getSortDirection(), gex::kSortHorizontal) << "only 0 and 1 reach the grid";
}

struct SettleCase {
  const char* what;
  float from;                 ///< finger y at the press
  std::vector<float> finger;  ///< finger y after each move; the last move is 0
  size_t page;
  float offsetY;
};

TEST_F(PageViewTest, ReleasedBetweenPagesSettlesOnThePageAtTheMiddle) {
  const SettleCase cases[] = {
      {"a tap stays", 150, {}, 1, -100},
      {"30 down: the middle is still on page 1", 150, {140, 120, 110, 110}, 1, -100},
      {"60 down: the middle is on page 0", 190, {180, 150, 120, 120}, 0, -200},
      {"60 up: the middle is on page 2", 110, {120, 150, 180, 180}, 2, 0},
  };
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.what);
    pages->offsetToPage(1, false);
    ASSERT_FLOAT_EQ(offsetY(), -100.f);
    flick(c.from, c.finger);
    EXPECT_EQ(pages->getPageIndex(), c.page);
    EXPECT_FLOAT_EQ(offsetY(), c.offsetY);
  }
}

TEST_F(PageViewTest, AFlickGlidesAndStillEndsCentredOnAPage) {
  pages->offsetToPage(0, false);
  ASSERT_FLOAT_EQ(offsetY(), -200.f);
  // The last move of 15 points keeps the content going after the release.
  flick(110, {125, 140, 155});
  EXPECT_FALSE(pages->isGliding());
  const float settled = offsetY();
  EXPECT_GT(settled, -200.f);
  EXPECT_FLOAT_EQ(std::fmod(-settled, 100.f), 0.f) << settled;
  EXPECT_EQ(pages->getPageIndex(), static_cast<size_t>(2 + settled / 100.f));
}

TEST_F(PageViewTest, AnimatedPagingTakesABounceDuration) {
  pages->offsetToPage(0, true);
  step(kFrame, 4);
  EXPECT_LT(offsetY(), 0.f);
  EXPECT_GT(offsetY(), -200.f);
  step(kFrame, 8);
  EXPECT_FLOAT_EQ(offsetY(), -200.f);
}

TEST_F(PageViewTest, ACancelledDragAlsoSettlesOnAPage) {
  pages->offsetToPage(1, false);
  engine::RefPtr<engine::Touch> t(touchAt(150, 190));
  gex::TouchDelegate* d = pages;
  ASSERT_TRUE(d->onTouchBegan(t.get(), nullptr));
  for (float y : {180.f, 150.f, 120.f}) {
    moveTouch(t.get(), 150, y);
    d->onTouchMoved(t.get(), nullptr);
  }
  ASSERT_FLOAT_EQ(offsetY(), -160.f);
  d->onTouchCancelled(t.get(), nullptr);
  EXPECT_FALSE(pages->isGliding());
  step(kFrame, 12);
  EXPECT_FLOAT_EQ(offsetY(), -200.f);
}

}  // namespace
