// The node kinds of layout elements: each kind's own keys and failures
// (kinds.gui), and a headless screenshot of a layout using every kind
// (all_kinds.gui) read back pixel by pixel.
#include <functional>
#include <string>

#include "LayoutTestEnv.h"
#include "engine/armature/Armature.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gex/ExNode.h"
#include "gex/Helpers.h"
#include "gex/PageView.h"
#include "gex/ProgressBar.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"
#include "host/desktop/platform/Screenshot.h"

namespace {

using gex_layout_test::LayoutTest;

// Loads two layouts through the shared fixture and checks what they became: first node by node,
// then as drawn pixels. The first test lets the scene run briefly, then walks a table that pairs
// an element's name with a check on its node, or with no check where no node may exist. The second
// draws one frame, saves it and compares chosen pixels with expected colours. Both need the layout
// loaded and the clock stepped before anything is looked up, because animations, armatures and
// particles depend on elapsed time.
constexpr float kFrame = 1.f / 60.f;

// Adds nothing to the fixture; it gives these tests a suite name of their own while they use its
// scene, stepping and widget lookup.
class EditorMgrKindsTest : public LayoutTest {};

// Null when the node is of another class, or is itself null. A non-null result is therefore the
// proof that an element built the expected class.
template <typename T>
T* as(engine::Node* n) {
  return dynamic_cast<T*>(n);
}

// The lookup goes to the shared cache, so an equality check against the result compares pointers:
// the node must hold the cached frame itself, not an equal copy.
engine::SpriteFrame* frame(const char* name) {
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

struct KindCase {
  // The element's name in the layout; it serves the registry check, the widget lookup and the
  // failure trace, so it must match the layout exactly.
  const char* name;
  std::function<void(engine::Node*)> check;  ///< nullptr: the element builds no node
};

TEST_F(EditorMgrKindsTest, EachKindReadsItsOwnKeys) {
  loadIntoScene("gres/ui/kinds.gui");
  // The table below is judged at this single moment. Another step count would move the looping
  // sprite to a different frame and could leave the play-once movements unfinished.
  step(kFrame, 15);  // 0.25 s for the frame animations
  // Fetched once and captured by value in the checks that expect a missing or absent image to end
  // up on this very frame.
  engine::SpriteFrame* placeholder = gex::safeSpriteFrame("error.png");

  const KindCase cases[] = {
      {"batch_no_image", nullptr},
      {"particles_no_path", nullptr},
      {"particles_missing", nullptr},
      {"particles",
       [](engine::Node* n) {
         auto* p = as<engine::ParticleSystemQuad>(n);
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->getPositionType(), engine::ParticlePositionType::RELATIVE);
         EXPECT_EQ(p->getTotalParticles(), 40);
         // Needs the steps taken above: the count rises only as the emitter is updated, so this
         // also shows that the node runs in the scene.
         EXPECT_GT(p->getParticleCount(), 0u) << "it emits on the scene's clock";
       }},
      {"bar_nothing", nullptr},
      {"bar_path",
       [](engine::Node* n) {
         auto* bar = as<gex::ProgressBar>(n);
         ASSERT_NE(bar, nullptr);
         EXPECT_FLOAT_EQ(bar->getValue(), 1.f) << "the value is limited to the bar's range";
         EXPECT_EQ(bar->getContentSize(), engine::Size(32, 32));
         EXPECT_EQ(bar->getProgress()->getSprite()->getContentSize(), engine::Size(32, 32));
       }},
      {"bar_keys",
       [](engine::Node* n) {
         auto* bar = as<gex::ProgressBar>(n);
         ASSERT_NE(bar, nullptr);
         EXPECT_FALSE(bar->getIsRadial());
         EXPECT_EQ(bar->getProgress()->getType(), engine::ProgressTimerType::BAR);
         // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge, in
         // width alone.
         EXPECT_EQ(bar->getProgress()->getMidpoint(), engine::Vec2(0, 0.5f));
         EXPECT_EQ(bar->getProgress()->getBarChangeRate(), engine::Vec2(1, 0));
         EXPECT_FLOAT_EQ(bar->getMaximumValue(), 200.f);
         // The percentage is relative to the maximum: with a range that starts at 0, 25 percent of
         // 200 is a value of 50.
         EXPECT_FLOAT_EQ(bar->getProgress()->getPercentage(), 25.f);
       }},
      {"bar_state_0", [](engine::Node* n) { EXPECT_TRUE(as<gex::ProgressBar>(n)->getIsRadial()); }},
      {"bar_state_2",
       [](engine::Node* n) {
         EXPECT_FALSE(as<gex::ProgressBar>(n)->getIsRadial()) << "any state but 0 is a bar";
         EXPECT_EQ(as<gex::ProgressBar>(n)->getProgress()->getType(), engine::ProgressTimerType::BAR);
       }},
      {"bar_radial_wins", [](engine::Node* n) { EXPECT_TRUE(as<gex::ProgressBar>(n)->getIsRadial()); }},
      {"atlas_default",
       [](engine::Node* n) {
         auto* label = as<engine::LabelAtlas>(n);
         ASSERT_NE(label, nullptr);
         EXPECT_EQ(label->getItemWidth(), 24);
         EXPECT_EQ(label->getItemHeight(), 24);
         // Two cells of the default 24 by 24 side by side: 2 * 24 = 48 wide, one row high.
         EXPECT_EQ(label->getContentSize(), engine::Size(48, 24));
       }},
      {"atlas_keys",
       [](engine::Node* n) {
         // The string has three characters, so a width of 24 means cells 8 wide, and the height of
         // 12 is that of one cell.
         EXPECT_EQ(n->getContentSize(), engine::Size(24, 12));
         EXPECT_EQ(as<engine::LabelAtlas>(n)->getString(), "ABC");
       }},
      {"ttf_default",
       [](engine::Node* n) {
         auto* label = as<engine::LabelTTF>(n);
         ASSERT_NE(label, nullptr);
         EXPECT_FLOAT_EQ(label->getFontSize(), 24.f);
         EXPECT_EQ(label->getString(), "x");
         EXPECT_EQ(label->getDimensions(), engine::Size(0, 0));
       }},
      {"ttf_keys",
       [](engine::Node* n) {
         auto* label = as<engine::LabelTTF>(n);
         EXPECT_FLOAT_EQ(label->getFontSize(), 12.f);
         EXPECT_EQ(label->getFontName(), "Sans");
         // Height 0 leaves the height open: the text has a 40 wide box but no fixed number of
         // lines.
         EXPECT_EQ(label->getDimensions(), engine::Size(40, 0));
         EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
       }},
      {"bmf_width",
       [](engine::Node* n) {
         auto* label = as<engine::LabelBMFont>(n);
         ASSERT_NE(label, nullptr);
         EXPECT_FLOAT_EQ(label->getWidth(), 25.f);
         EXPECT_TRUE(label->getLineBreakWithoutSpace());
         EXPECT_GT(label->getContentSize().height, 16.f) << "text without spaces still wraps";
       }},
      {"arm_unknown", nullptr},
      {"arm_index",
       [](engine::Node* n) {
         auto* arm = as<engine::Armature>(n);
         ASSERT_NE(arm, nullptr);
         EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "spin");
       }},
      {"arm_names",
       [](engine::Node* n) {
         auto* arm = as<engine::Armature>(n);
         ASSERT_NE(arm, nullptr);
         EXPECT_FLOAT_EQ(arm->getAnimation()->getSpeedScale(), 2.f);
         EXPECT_TRUE(arm->getAnimation()->isPlaying());
       }},
      // Played once unless "loop" says otherwise; a list of movements loops only for "loop" 1.
      {"arm_index_once",
       [](engine::Node* n) {
         auto* arm = as<engine::Armature>(n);
         ASSERT_NE(arm, nullptr);
         EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "spin");
         // Completion is visible here only because the movement is shorter than the 0.25 s already
         // stepped.
         EXPECT_TRUE(arm->getAnimation()->isComplete()) << "the movement's own loop is overridden by 0";
       }},
      {"arm_names_once",
       [](engine::Node* n) {
         // The movement's name remains readable after it has stopped, so the name alone doesn't
         // tell whether it is still playing; the next check does.
         EXPECT_EQ(as<engine::Armature>(n)->getAnimation()->getCurrentMovementID(), "spin");
         EXPECT_FALSE(as<engine::Armature>(n)->getAnimation()->isPlaying());
       }},
      {"arm_names_loop_2", [](engine::Node* n) { EXPECT_FALSE(as<engine::Armature>(n)->getAnimation()->isPlaying()); }},
      {"arm_names_looping",
       [](engine::Node* n) { EXPECT_TRUE(as<engine::Armature>(n)->getAnimation()->isPlaying()); }},
      {"sprite_empty", [](engine::Node* n) { EXPECT_EQ(as<engine::Sprite>(n)->getTexture(), nullptr); }},
      {"sprite_missing_path",
       [placeholder](engine::Node* n) { EXPECT_EQ(as<engine::Sprite>(n)->getDisplayFrame(), placeholder); }},
      {"sprite_frames_once",
       [](engine::Node* n) {
         EXPECT_TRUE(as<engine::Sprite>(n)->isFrameDisplayed(frame("dot.png")));
         // A finished action is removed from its node, and the sprite keeps the frame it was last
         // given.
         EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
       }},
      {"sprite_frames_loop",
       [](engine::Node* n) {
         // 0.25 s into a 0.2 s cycle: the first frame again, and still running.
         EXPECT_TRUE(as<engine::Sprite>(n)->isFrameDisplayed(frame("fish_b.png")));
         EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
       }},
      {"sprite_frames_no_delay",
       [](engine::Node* n) {
         EXPECT_TRUE(as<engine::Sprite>(n)->isFrameDisplayed(frame("fish_a.png")));
         // Without a delay there is nothing to time, so the sprite shows a frame with no action
         // left running on it.
         EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
       }},
      {"ex_path",
       [](engine::Node* n) {
         auto* button = as<gex::ExNode>(n);
         ASSERT_NE(button, nullptr);
         auto* back = as<engine::Sprite>(button->getBack());
         ASSERT_NE(back, nullptr);
         EXPECT_EQ(back->getContentSize(), engine::Size(32, 32));
         EXPECT_EQ(button->getContentSize(), engine::Size(32, 32));
         EXPECT_TRUE(button->getIsGray());
         // Grey is checked on the button and again on its back sprite, since the flag alone would
         // not show that the picture changed.
         EXPECT_TRUE(gex::getSpriteIsGray(back));
       }},
      {"ex_empty",
       [](engine::Node* n) {
         // There is no back image to take a size from, so 30 by 40 has to come from the element's
         // own keys.
         EXPECT_EQ(n->getContentSize(), engine::Size(30, 40));
         EXPECT_EQ(as<gex::ExNode>(n)->getBack(), nullptr);
       }},
      {"scroll_default",
       [](engine::Node* n) {
         auto* box = as<gex::ScrollView>(n);
         ASSERT_NE(box, nullptr);
         EXPECT_EQ(box->getViewSize(), engine::Size(0, 0));
         EXPECT_EQ(box->getDirection(), gex::kScrollBoth);
         // The container is a sorting node even when the element gives no keys, so code that fills
         // the box can rely on that class.
         EXPECT_NE(as<gex::SortNode>(box->getContainer()), nullptr);
       }},
      {"scroll_keys",
       [this](engine::Node* n) {
         auto* box = as<gex::ScrollView>(n);
         EXPECT_EQ(box->getViewSize(), engine::Size(80, 60));
         EXPECT_EQ(box->getDirection(), gex::kScrollHorizontal);
         // A child written inside the scroll element must end up in the container. Attached to the
         // box itself, it would not move with the scrolled content.
         EXPECT_EQ(widget("scroll_child")->getParent(), box->getContainer());
       }},
      {"pages_keys",
       [](engine::Node* n) {
         auto* box = as<gex::PageView>(n);
         ASSERT_NE(box, nullptr);
         EXPECT_EQ(box->getViewSize(), engine::Size(80, 60));
         EXPECT_EQ(box->getSortNode()->getSortDirection(), gex::kSortHorizontal);
       }},
      {"sort_keys",
       [](engine::Node* n) {
         auto* grid = as<gex::SortNode>(n);
         ASSERT_NE(grid, nullptr);
         EXPECT_EQ(grid->getSortDirection(), gex::kSortHorizontal);
         EXPECT_EQ(grid->_left, 1);
         EXPECT_EQ(grid->_top, 2);
         EXPECT_EQ(grid->_hInterval, 3);
         EXPECT_EQ(grid->_vInterval, 4);
         // Five rows go with zero columns here, so a count of 0 is a legal value and one count is
         // not derived from the other.
         EXPECT_EQ(grid->getColumnCount(), 0u);
         EXPECT_EQ(grid->getRowCount(), 5u);
       }},
      {"layer_default",
       [](engine::Node* n) {
         ASSERT_NE(as<engine::LayerColor>(n), nullptr);
         // With no size given the layer is empty; it does not fall back to covering the screen.
         EXPECT_EQ(n->getContentSize(), engine::Size(0, 0));
       }},
      {"nine_no_image",
       [placeholder](engine::Node* n) {
         auto* nine = as<engine::Scale9Sprite>(n);
         ASSERT_NE(nine, nullptr);
         EXPECT_EQ(nine->getSpriteFrame(), placeholder);
         // The size is the element's, not the image's: the placeholder is stretched to 50 by 20
         // like any other frame.
         EXPECT_EQ(nine->getContentSize(), engine::Size(50, 20));
       }},
      {"nine_keys",
       [](engine::Node* n) {
         auto* nine = as<engine::Scale9Sprite>(n);
         // The rectangle is an origin and a size: the stretchable centre runs from 10 to 20 on
         // both axes, and what lies outside it forms the border.
         EXPECT_EQ(nine->getCapInsets(), engine::Rect(10, 10, 10, 10));
         EXPECT_EQ(nine->getSpriteFrame(), frame("panel.png"));
       }},
      {"node_size", [](engine::Node* n) { EXPECT_EQ(n->getContentSize(), engine::Size(7, 8)); }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Expected for the failing elements too: their names stay registered although no node was
    // built, so a registered name does not promise a widget.
    EXPECT_TRUE(registered(c.name));
    engine::Node* n = widget(c.name);
    if (!c.check) {
      EXPECT_EQ(n, nullptr);
      continue;
    }
    // Placed in the test body, this ends the whole test on a missing node. An ASSERT inside a
    // check leaves just that lambda, and the loop goes on with the next element.
    ASSERT_NE(n, nullptr);
    c.check(n);
  }
}

/// A node's box in world points.
engine::Rect worldBox(engine::Node* n) {
  // A bounding box is expressed in the parent's coordinates, so it is the parent's transform that
  // takes it to the world. The node must therefore have a parent.
  return n->getParent()->getNodeToWorldTransform().applyToRect(n->getBoundingBox());
}

// Fractions count from the lower left corner and are not limited to 0..1: fy 1.25 lands a quarter
// of the height above the box, which the clipping probe uses.
engine::Vec2 at(const engine::Rect& r, float fx, float fy) {
  return engine::Vec2(r.origin.x + r.size.width * fx, r.origin.y + r.size.height * fy);
}

TEST_F(EditorMgrKindsTest, ScreenshotOfEveryKind) {
  ASSERT_TRUE(gl.ok());
  loadIntoScene("gres/ui/all_kinds.gui");
  // 40 steps are about 0.67 s. Probes should keep to spots that these moving nodes do not cross.
  step(kFrame, 40);  // particles rise, the armature swings, the fish swims
  // The pixels read below come from this frame, so the draw has to follow the stepping and precede
  // both the screenshot and the probes.
  gl.drawFrame(scene());
  const std::string shot = std::string(GAME_BINARY_DIR) + "/gex_all_kinds.png";
  // An EXPECT, so that a failed save is reported while the pixel checks still run.
  EXPECT_TRUE(host::saveScreenshot(shot, 960, 540)) << shot;

  // Also the expected colour wherever something must not be drawn: beyond the bar's value, above
  // the scroll view, over the low glyph.
  const engine::Color4B bg(20, 40, 80, 255);
  struct Probe {
    const char* what;
    // In world points, used directly as pixel coordinates; this holds while the 960 by 540 design
    // area maps one to one onto the drawn frame.
    engine::Vec2 p;
    engine::Color4B colour;
  };
  const engine::Rect scroll = worldBox(widget("scroll"));
  const engine::Rect bar = worldBox(widget("bar"));
  const engine::Rect panel = worldBox(widget("panel"));
  const engine::Rect atlas = worldBox(widget("atlas"));
  // The grey values fit the usual luma weights. For (220, 40, 40): 0.299 * 220 + 0.587 * 40 +
  // 0.114 * 40 = 93.8, hence 94; for (40, 220, 230) the sum is 167.3, hence 167.
  const Probe probes[] = {
      {"background", {5, 5}, bg},
      {"sprite from a file", {60, 470}, {40, 220, 230, 255}},
      {"missing frame shows the placeholder", {260, 470}, {255, 0, 255, 255}},
      {"grey sprite", {350, 470}, {167, 167, 167, 255}},
      {"button", at(worldBox(widget("btn")), 0.5f, 0.5f), {220, 40, 40, 255}},
      {"grey button", at(worldBox(widget("btn_grey")), 0.5f, 0.5f), {94, 94, 94, 255}},
      {"nine-slice centre", at(panel, 0.5f, 0.5f), {235, 235, 245, 255}},
      {"nine-slice border keeps its width", at(panel, 0.02f, 0.5f), {120, 120, 160, 255}},
      {"bar filled part", at(bar, 0.3f, 0.5f), {40, 200, 60, 255}},
      {"bar beyond the value", at(bar, 0.8f, 0.5f), bg},
      {"scroll view lowest row", at(scroll, 0.5f, 0.25f), {220, 40, 40, 255}},
      {"scroll view next row", at(scroll, 0.5f, 0.75f), {40, 80, 220, 255}},
      {"rows above the view are clipped", at(scroll, 0.5f, 1.25f), bg},
      // The digits map starts at "0" without "startChar": glyph 9 is the tallest bar, glyph 0 the lowest.
      {"atlas glyph 9", at(atlas, 0.95f, 0.75f), {255, 255, 255, 255}},
      {"atlas glyph 0 stays low", at(atlas, 0.05f, 0.75f), bg},
      {"atlas glyph 0", at(atlas, 0.05f, 0.05f), {255, 255, 255, 255}},
  };
  for (const Probe& pr : probes) {
    SCOPED_TRACE(pr.what);
    const engine::Color4B got = gex_test::pixelAt(static_cast<int>(pr.p.x), static_cast<int>(pr.p.y));
    // A difference of up to 6 per channel is accepted, which leaves room for blending and
    // rounding. Alpha is not compared.
    EXPECT_NEAR(got.r, pr.colour.r, 6) << pr.p.x << "," << pr.p.y;
    EXPECT_NEAR(got.g, pr.colour.g, 6) << pr.p.x << "," << pr.p.y;
    EXPECT_NEAR(got.b, pr.colour.b, 6) << pr.p.x << "," << pr.p.y;
  }
}

}  // namespace
