// The newbie guide over a stand-in play screen, through real touches and
// pixel read-back: without a node it swallows every touch; pointed at a
// button it leaves a clear hole over it in a soft round spotlight (the rest
// dimmed) and lets exactly the taps inside that hole reach the button,
// wherever the button's parent sits; a swallowed tap brings up the "tap
// here" bubble; the panel's arrow points at the button and the finger
// reaches in from the screen's side; a new node replaces the veil;
// delayShow waits again when called again and a hide drops a show still
// waiting; the item panel follows the item.
#include "ui/BoxNewbie.h"

#include <cmath>

#include "DialogTestEnv.h"
#include "data/Config.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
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
  /// Where the veil is whole again: past the spotlight's square round the button.
  static engine::Vec2 pastTheSpot(engine::Node* b) {
    const engine::Rect box = b->getBoundingBox();
    const engine::Vec2 lo = b->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const engine::Vec2 hi = b->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    const engine::Vec2 mid = (lo + hi) * 0.5f;
    const float reach = ((hi - lo).length() * 0.5f + BoxNewbie::kSpotMargin) / 0.45f + 8.f;
    return engine::Vec2(mid.x - reach >= 2.f ? mid.x - reach : mid.x + reach, mid.y);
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
    EXPECT_TRUE(near(pixelAt(outside), kSea)) << "the spotlight lights round the hole: no hard edge";
    EXPECT_TRUE(near(pixelAt(pastTheSpot(target)), dimmed())) << "past the spotlight the sea is dimmed";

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

TEST_F(BoxNewbieTest, ThePanelsArrowAndTheFingerPointAtTheButtonAndAHeldTapSaysTapHere) {
  const engine::Vec2 middle(480, 270);
  const struct {
    const char* where;
    engine::Vec2 at;
  } cases[] = {{"by the right edge, high", {918, 420}}, {"by the right edge, low", {918, 100}},
               {"by the top edge", {850, 500}},         {"on the left", {80, 300}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Clicks clicks;
    gex::ExNode* target = button(nullptr, c.at, &clicks, engine::Size(54, 54));
    _guide->setItem("pause");
    engine::Armature* finger = _guide->getFinger();
    ASSERT_NE(finger, nullptr);
    finger->setPosition(c.at);
    finger->getAnimation()->play("click", -1, -1, 1);
    step(2);  // the hand takes its size from its first frame
    _guide->setTouchNode(target);
    _guide->onShow();
    step();
    // The panel stands wholly on the screen, clear of the button.
    engine::Node* panel = node(_guide->getWidgets(), "back_mid");
    engine::Node* card = node(_guide->getWidgets(), "tip_back");
    ASSERT_TRUE(panel && card);
    const engine::Vec2 lo = card->convertToWorldSpace({0.f, 0.f});
    const engine::Vec2 hi = card->convertToWorldSpace({card->getContentSize().width, card->getContentSize().height});
    EXPECT_TRUE(lo.x >= 0.f && lo.y >= 0.f && hi.x <= 960.f && hi.y <= 540.f) << "the panel on the screen";
    EXPECT_FALSE(engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y).containsPoint(c.at)) << "not over the button";
    // Its arrow's tip points at the button.
    engine::Node* arrow = node(_guide->getWidgets(), "arrow");
    ASSERT_NE(arrow, nullptr);
    const engine::Size a = arrow->getContentSize();
    const engine::Vec2 base = arrow->convertToWorldSpace({a.width * 0.5f, a.height});
    const engine::Vec2 tip = arrow->convertToWorldSpace({a.width * 0.5f, 0.f});
    const engine::Vec2 pointing = tip - base, wanted = c.at - tip;
    const float cosine = pointing.dot(wanted) / (pointing.length() * wanted.length());
    EXPECT_GT(cosine, 0.98f) << "the arrow points at the button";
    // The finger's tip on the button, its hand wholly on the screen towards the middle.
    const engine::Size hand = finger->getContentSize();
    ASSERT_GT(hand.width, 20.f);
    engine::Vec2 handMid;
    for (const engine::Vec2& corner : {engine::Vec2(0.f, 0.f), engine::Vec2(hand.width, 0.f),
                                       engine::Vec2(0.f, hand.height), engine::Vec2(hand.width, hand.height)}) {
      const engine::Vec2 p = finger->convertToWorldSpace(corner);
      EXPECT_TRUE(p.x >= -1.f && p.y >= -1.f && p.x <= 961.f && p.y <= 541.f) << "the hand on the screen";
      handMid = handMid + p * 0.25f;
    }
    EXPECT_LT((handMid - middle).length(), (c.at - middle).length()) << "the hand reaches in from the middle's side";
    EXPECT_GT(finger->getScaleX(), 0.f) << "turned, not mirrored";
    EXPECT_GT(finger->getScaleY(), 0.f);
    // A tap the guide holds back brings up the bubble by the button, on the screen; it goes by itself.
    tapAt({480, 300});
    step();
    engine::Node* hint = _guide->getHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    const engine::Rect bubble = hint->getBoundingBox();
    EXPECT_TRUE(bubble.getMinX() >= 0.f && bubble.getMinY() >= 0.f && bubble.getMaxX() <= 960.f &&
                bubble.getMaxY() <= 540.f);
    EXPECT_LT((engine::Vec2(bubble.getMidX(), bubble.getMidY()) - c.at).length(), 180.f) << "by the button";
    step(static_cast<int>(BoxNewbie::kHintTime * 60.f) + 5);
    EXPECT_FALSE(hint->isVisible());
    tapAt(c.at);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(hint->isVisible()) << "a tap on the button is no held tap";
    target->removeFromParent();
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
