// The newbie guide over a stand-in play screen, through real touches and
// pixel read-back: without a node it swallows every touch; pointed at a
// button it leaves a clear hole over it (the rest dimmed) and lets exactly
// the taps inside that hole reach the button, wherever the button's parent
// sits; a new node replaces the veil; delayShow waits again when called
// again and a hide drops a show still waiting; the item panel follows the item.
#include "ui/BoxNewbie.h"

#include <cmath>

#include "DialogTestEnv.h"
#include "data/Config.h"
#include "engine/armature/Armature.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "gex/ExNode.h"
#include "support/GLWindow.h"

namespace {

using ui_test::DialogTest;

/// Counts a button's clicks.
class Clicks : public engine::Ref {
 public:
  void listen(gex::ExNode* button) {
    button->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, this, GEX_EVENT_SELECTOR(Clicks::onClick));
  }
  void onClick(engine::Ref*) { ++count; }
  int count = 0;
};

/// Counts the guide's shown steps.
class Shows : public engine::Ref {
 public:
  void onShow(engine::Ref*) { ++count; }
  int count = 0;
};

/// Colour of the stand-in sea behind everything.
const engine::Color4B kSea(200, 120, 40, 255);

bool near(const engine::Color4B& c, const engine::Color4B& want) {
  return std::abs(c.r - want.r) <= 3 && std::abs(c.g - want.g) <= 3 && std::abs(c.b - want.b) <= 3;
}
/// The sea under the guide's veil (black at alpha 0.4).
engine::Color4B dimmed() {
  return engine::Color4B(static_cast<uint8_t>(kSea.r * 0.6f + 0.5f), static_cast<uint8_t>(kSea.g * 0.6f + 0.5f),
                         static_cast<uint8_t>(kSea.b * 0.6f + 0.5f), 255);
}
engine::Color4B pixelAt(const engine::Vec2& p) {
  return test_support::readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

class BoxNewbieTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    screen()->addChild(engine::LayerColor::create(kSea, 960, 540), -1);
    // The sea itself takes taps, as the play scene's shots do.
    _sea = gex::ExNode::createInst();
    _sea->setContentSize(engine::Size(960, 540));
    screen()->addChild(_sea, 0);
    _seaTaps.listen(_sea);
    _guide = BoxNewbie::createInst();
    ASSERT_TRUE(_guide);
    screen()->addChild(_guide.get(), 100);
    _guide->sharedUIEventMgr()->addEvent(gex::EVT_NEWBIE_SHOW, &_shows, GEX_EVENT_SELECTOR(Shows::onShow));
    _guide->setItem("");
    step();
  }
  /// A button of `size` at `at` inside `parent` (on the screen when nullptr).
  gex::ExNode* button(engine::Node* parent, const engine::Vec2& at, Clicks* clicks,
                      const engine::Size& size = engine::Size(80, 60)) {
    gex::ExNode* b = gex::ExNode::createInst();
    b->setContentSize(size);
    b->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    b->setPosition(at);
    (parent ? parent : screen())->addChild(b, 1);
    clicks->listen(b);
    return b;
  }
  /// A point `by` design points left of the button's box on the screen.
  static engine::Vec2 leftOf(engine::Node* b, float by) {
    const engine::Rect box = b->getBoundingBox();
    engine::Vec2 lo = b->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
    engine::Vec2 hi = b->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return engine::Vec2(std::min(lo.x, hi.x) - by, (lo.y + hi.y) / 2);
  }
  int clipNodes() const {
    int n = 0;
    for (engine::Node* child : _guide->getChildren()) n += dynamic_cast<engine::ClippingNode*>(child) ? 1 : 0;
    return n;
  }

  gex::ExNode* _sea = nullptr;
  Clicks _seaTaps;
  Shows _shows;
  engine::RefPtr<BoxNewbie> _guide;
};

TEST_F(BoxNewbieTest, WithoutANodeEveryTouchIsSwallowed) {
  Clicks clicks;
  button(nullptr, {600, 150}, &clicks);
  _guide->onShow();
  step();
  for (const engine::Vec2& p : {engine::Vec2(600, 150), engine::Vec2(10, 10), engine::Vec2(950, 530)}) tapAt(p);
  EXPECT_EQ(clicks.count, 0);
  EXPECT_EQ(_seaTaps.count, 0);
  EXPECT_TRUE(near(pixelAt({100, 100}), kSea)) << "the guide's box draws no veil of its own";
}

TEST_F(BoxNewbieTest, ATapInTheHoleReachesTheButtonWhereverItsParentSits) {
  const struct {
    const char* where;
    engine::Vec2 parentAt;
    float scale;
    float rotation;
    engine::Vec2 buttonAt;
  } cases[] = {
      {"parent at the origin", {0, 0}, 1.f, 0.f, {600, 150}},
      {"parent moved", {150, -40}, 1.f, 0.f, {600, 150}},
      {"parent scaled and moved", {300, 100}, 0.5f, 0.f, {400, 200}},
      {"parent turned", {500, 400}, 1.f, 90.f, {100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    engine::Node* parent = engine::Node::create();
    parent->setPosition(c.parentAt);
    parent->setScale(c.scale);
    parent->setRotation(c.rotation);
    screen()->addChild(parent, 1);
    Clicks clicks;
    gex::ExNode* target = button(parent, c.buttonAt, &clicks);
    _guide->setTouchNode(target);
    _guide->onShow();
    step();

    const engine::Vec2 inside = screenMiddle(target);
    const engine::Vec2 outside = leftOf(target, 6.f);
    const engine::Vec2 edgeInside = leftOf(target, -3.f);
    EXPECT_TRUE(near(pixelAt(inside), kSea)) << "the hole is clear";
    EXPECT_TRUE(near(pixelAt(edgeInside), kSea)) << "the hole reaches the button's edge";
    EXPECT_TRUE(near(pixelAt(outside), dimmed())) << "around it the sea is dimmed";

    tapAt(inside);
    tapAt(edgeInside);
    EXPECT_EQ(clicks.count, 2);
    tapAt(outside);
    tapAt({20, 20});
    EXPECT_EQ(clicks.count, 2);
    EXPECT_EQ(_seaTaps.count, 0) << "taps outside the hole are swallowed";
    parent->removeFromParent();
  }
}

TEST_F(BoxNewbieTest, ASecondNodeReplacesTheVeil) {
  Clicks first, second;
  gex::ExNode* a = button(nullptr, {200, 150}, &first);
  gex::ExNode* b = button(nullptr, {700, 150}, &second);
  _guide->setTouchNode(a);
  _guide->setTouchNode(b);
  _guide->onShow();
  step();
  EXPECT_EQ(clipNodes(), 1);
  EXPECT_EQ(_guide->getTouchNode(), b);
  EXPECT_TRUE(near(pixelAt(screenMiddle(a)), dimmed())) << "one hole at a time";
  EXPECT_TRUE(near(pixelAt(screenMiddle(b)), kSea));
  tap(a);
  tap(b);
  EXPECT_EQ(first.count, 0);
  EXPECT_EQ(second.count, 1);
}

TEST_F(BoxNewbieTest, ShowingAndHiding) {
  Clicks clicks;
  gex::ExNode* target = button(nullptr, {600, 150}, &clicks);
  _guide->setTouchNode(target);
  _guide->onHide();
  step();
  EXPECT_FALSE(_guide->isVisible());
  tapAt({20, 20});
  EXPECT_EQ(_seaTaps.count, 1) << "a hidden guide lets every touch through";
  EXPECT_TRUE(near(pixelAt({20, 20}), kSea));

  // delayShow waits again when called again before its time.
  _guide->delayShow(1.f);
  step(30);
  _guide->delayShow(1.f);
  step(54);
  EXPECT_FALSE(_guide->isVisible());
  EXPECT_EQ(_shows.count, 0);
  step(12);
  EXPECT_TRUE(_guide->isVisible());
  EXPECT_EQ(_shows.count, 1);
  tapAt({20, 20});
  EXPECT_EQ(_seaTaps.count, 1) << "a shown guide takes touches again";
  EXPECT_TRUE(near(pixelAt({20, 20}), dimmed()));

  // A step done before its delay ran out does not come back.
  _guide->onHide();
  _guide->delayShow(0.5f);
  _guide->onHide();
  step(60);
  EXPECT_FALSE(_guide->isVisible());
  EXPECT_EQ(_shows.count, 1);
}

TEST_F(BoxNewbieTest, ItemPanelAndFinger) {
  engine::Node* panel = node(_guide->getWidgets(), "back_mid");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());
  _guide->setItem("vortex");
  const stItemInfo vortex = Config::getItemInfo("vortex");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(showsFrame(node(_guide->getWidgets(), "item"), vortex.icon));
  EXPECT_TRUE(showsFrame(node(_guide->getWidgets(), "item_name"), vortex.name));
  EXPECT_EQ(textOf(node(_guide->getWidgets(), "des")), vortex.des);
  _guide->setItem("");
  EXPECT_FALSE(panel->isVisible());

  engine::Armature* finger = _guide->getFinger();
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger->getParent(), _guide.get());
  EXPECT_EQ(finger->getLocalZOrder(), BoxNewbie::kFingerZOrder);
  EXPECT_EQ(finger->getAnchorPoint(), engine::Vec2(0.f, 1.f));
}

}  // namespace
