// The title scene on the game's own layout and picture: the opening music and
// a first ripple on entry, a ripple every 5 s, the water stirred by touches
// that begin off the button (1.0, then 0.8 per move) and left alone by touches
// on it, the entry button leading to the play scene, the back key asking the
// host, only a non-zero exit answer ending the game, and purchases the host
// delivers (result 2) granted and stored while other results change nothing.
//
// The water is checked against a twin: a second water node given exactly
// the ripples and steps the scene should have made.
#include "ui/FormMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectTestEnv.h"
#include "data/Config.h"
#include "data/RecordWriter.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "gex/AudioMgr.h"
#include "gex/SdkBridge.h"
#include "ui/PageRippleNode.h"
#include "ui/SceneFlow.h"
#include "ui/TitleShadows.h"
#include "ui/WidgetLookup.h"
#include "engine/nodes/Sprite.h"

namespace {

using ui::SceneFlow;
using ui::SceneKind;

const engine::Vec2 kCentre(480.f, 270.f);
/// The middle of "entry_btn" in the layout.
const engine::Vec2 kButton(480.f, 118.f);

class RecordingHost : public gex::SdkHost {
 public:
  void showPay(int price, int payPoint) override { pays.push_back({price, payPoint}); }
  void showExit(const std::string& title, const std::string& message) override {
    exits.push_back({title, message});
  }
  std::vector<std::pair<int, int>> pays;
  std::vector<std::pair<std::string, std::string>> exits;
};

class FormMenuTest : public effect_test::ContentTest {
 protected:
  void SetUp() override {
    SceneFlow::clear();
    gex::setSdkHost(&_host);
  }
  void TearDown() override {
    gex::setSdkHost(nullptr);
    SceneFlow::clear();
  }

  /// Shows the title scene the way the game does; returns its form.
  FormMenu* enterTitle() {
    SceneFlow::registerForm(SceneKind::Title, [] { return FormMenu::createInst(); });
    SceneFlow::runScene(SceneKind::Title);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto* form = running ? dynamic_cast<FormMenu*>(running->getChildByTag(SceneFlow::kFormTag)) : nullptr;
    EXPECT_NE(form, nullptr);
    if (form) {
      EXPECT_NE(form->getRipple(), nullptr);
      // The twin water, rung once at the centre like the scene on entry.
      _twin = PageRippleNode::create(engine::TextureCache::getInstance()->addImage(FormMenu::kWaterImage));
      _twin->addRipple(kCentre, 0.7f);
    }
    return form;
  }
  /// Cells where the scene's water differs from the twin's.
  size_t waterDiffers(FormMenu* form) const {
    return effect_test::countDifferences(form->getRipple()->getRippleSource(), _twin->getRippleSource());
  }

  RecordingHost _host;
  engine::RefPtr<PageRippleNode> _twin;
};

TEST_F(FormMenuTest, EnteringPlaysTheOpeningMusicAndRingsTheWaterAtTheCentre) {
  FormMenu* form = enterTitle();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(gex::AudioMgr::sharedAudioMgr()->getCurMusic(), "audio/bgm_opening.mp3");
  EXPECT_EQ(form->getRipple()->getParent(), form->getWidgets().at("back_img").getNode());
  EXPECT_EQ(waterDiffers(form), 0u);
  EXPECT_NE(form->getRipple()->getRippleSource(), PageRippleNode::create(_twin->getTexture())->getRippleSource())
      << "the water is not still";
}

TEST_F(FormMenuTest, TheWaterRingsAtTheCentreEveryFiveSeconds) {
  FormMenu* form = enterTitle();
  ASSERT_NE(form, nullptr);
  // Quarter-second frames: each makes one step, and 20 of them are exactly 5 s.
  for (int k = 1; k <= 45; ++k) {
    if (k % 20 == 0) _twin->addRipple(kCentre, 0.7f);
    _twin->update(0.25f);
    frame(0.25f);
    ASSERT_EQ(waterDiffers(form), 0u) << "after frame " << k << " (" << k * 0.25f << " s)";
  }
}

TEST_F(FormMenuTest, TheTitleIsAliveShadowsGlideAndPlayPulsesInItsGlow) {
  FormMenu* form = enterTitle();
  ASSERT_NE(form, nullptr);
  TitleShadows* shadows = nullptr;
  for (engine::Node* child : form->getChildren())
    if (auto* s = dynamic_cast<TitleShadows*>(child)) shadows = s;
  ASSERT_NE(shadows, nullptr);
  ASSERT_EQ(shadows->getShadows().size(), static_cast<size_t>(TitleShadows::kShadows));
  engine::Node* entry = ui::findWidget(form->getWidgets(), "entry_btn").getNode();
  ASSERT_NE(entry, nullptr);
  std::vector<engine::Vec2> start;
  for (const engine::Sprite* s : shadows->getShadows()) start.push_back(s->getPosition());
  float smallest = 10.f, largest = 0.f;
  for (int k = 0; k < 90; ++k) {
    frame(1.f / 60.f);
    smallest = std::min(smallest, entry->getScaleX());
    largest = std::max(largest, entry->getScaleX());
  }
  EXPECT_GT(largest - smallest, 0.05f) << "PLAY pulses";
  for (size_t i = 0; i < start.size(); ++i)
    EXPECT_GT(shadows->getShadows()[i]->getPosition().distance(start[i]), 10.f) << "shadow " << i << " glides";
  for (const engine::Sprite* s : shadows->getShadows()) {
    EXPECT_GE(s->getPositionX(), -150.f);
    EXPECT_LE(s->getPositionX(), 960.f + 150.f);
  }
}

TEST_F(FormMenuTest, ATouchOnTheWaterStirsItAndEveryMoveAgain) {
  FormMenu* form = enterTitle();
  ASSERT_NE(form, nullptr);
  engine::Touch* touch = touchDown(200.f, 200.f);
  _twin->addRipple(engine::Vec2(200.f, 200.f), 1.0f);
  EXPECT_TRUE(form->getIsRippleDrag());
  EXPECT_EQ(waterDiffers(form), 0u) << "a ripple of 1.0 where the finger went down";
  for (const engine::Vec2& p : {engine::Vec2(230.f, 210.f), engine::Vec2(260.f, 220.f), engine::Vec2(480.f, 118.f)}) {
    touchMove(touch, p.x, p.y);
    _twin->addRipple(p, 0.8f);
    EXPECT_EQ(waterDiffers(form), 0u) << "a ripple of 0.8 at " << p.x << "," << p.y
                                      << ", over the button too once the touch began on the water";
  }
  touchUp(touch);
  EXPECT_EQ(waterDiffers(form), 0u) << "lifting the finger adds nothing";
  EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr) << "the button never had that touch";
}

TEST_F(FormMenuTest, ATouchThatBeginsOnTheButtonLeavesTheWaterAlone) {
  FormMenu* form = enterTitle();
  ASSERT_NE(form, nullptr);
  // First a touch on the water, so that a later one must clear the drag.
  touchUp(touchDown(700.f, 400.f));
  _twin->addRipple(engine::Vec2(700.f, 400.f), 1.0f);

  engine::Touch* touch = touchDown(kButton.x, kButton.y);
  EXPECT_FALSE(form->getIsRippleDrag());
  touchMove(touch, kButton.x + 5.f, kButton.y);
  touchMove(touch, 300.f, 300.f);
  touchMove(touch, 100.f, 450.f);
  touchUp(touch);
  EXPECT_EQ(waterDiffers(form), 0u);
}

TEST_F(FormMenuTest, TheEntryButtonLeadsToThePlayScene) {
  gex::Form* play = nullptr;
  SceneFlow::registerForm(SceneKind::Play, [&play] { return play = gex::Form::createInst(); });
  FormMenu* form = enterTitle();
  ASSERT_NE(form, nullptr);
  engine::RefPtr<FormMenu> title(form);
  touchUp(touchDown(kButton.x, kButton.y));
  frame(1.f / 60.f);

  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(running->getChildByTag(SceneFlow::kFormTag), play);
  EXPECT_FALSE(title->isRunning()) << "the title scene was left";
  EXPECT_EQ(title->getReferenceCount(), 1u) << "and only this test still holds its form";
}

TEST_F(FormMenuTest, TheBackKeyAsksTheHostAndNeverQuitsByItself) {
  ASSERT_NE(enterTitle(), nullptr);
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  ASSERT_EQ(_host.exits.size(), 1u);
  EXPECT_EQ(_host.exits[0].first, Config::getMess("exit_title"));
  EXPECT_EQ(_host.exits[0].second, Config::getMess("exit_mess"));
  EXPECT_FALSE(_host.exits[0].first.empty()) << "the message table has the texts";
  EXPECT_FALSE(_host.exits[0].second.empty());
  EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(FormMenuTest, OnlyANonZeroExitAnswerEndsTheGame) {
  const struct {
    int answer;
    bool ends;
  } cases[] = {{0, false}, {1, true}, {-1, true}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("answer " + std::to_string(c.answer));
    resetDirector();
    ASSERT_NE(enterTitle(), nullptr);
    gex::onSdkExitCB(c.answer);
    EXPECT_EQ(engine::Director::getInstance()->isEndRequested(), c.ends);
  }
  // Once the title scene is left it hears no more answers.
  resetDirector();
  ASSERT_NE(enterTitle(), nullptr);
  SceneFlow::runScene(SceneKind::Play);
  frame(1.f / 60.f);
  gex::onSdkExitCB(1);
  EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(FormMenuTest, PurchasesTheHostDeliversAreGrantedAndStored) {
  const stShopInfo offer = Config::getShop(1);
  ASSERT_EQ(offer.pay, 1);
  ASSERT_EQ(offer.goods.size(), 1u);
  ASSERT_EQ(offer.goods[0].item_id, "coin");
  const int bag = offer.goods[0].num;
  const struct {
    const char* name;
    int result;
    int payPoint;
    int coinsAdded;
  } cases[] = {
      {"delivered by the host", 2, 1, bag},
      {"paid: the dialog that asked grants it", 1, 1, 0},
      {"not paid", 0, 1, 0},
      {"a payment point no offer has", 2, 999, 0},
  };
  ASSERT_NE(enterTitle(), nullptr);
  // The launch installs the record's writer; so does this test.
  data::record_writer::install();
  engine::UserDefault* store = engine::UserDefault::getInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Config::saveUserData(true);
    const std::string storedBefore = store->getStringForKey("res");
    const int before = Config::_userInfo.getCoin();
    gex::onSdkPayCB(c.result, c.payPoint);
    EXPECT_EQ(Config::_userInfo.getCoin(), before + c.coinsAdded);
    frame(1.f / 60.f);
    if (c.coinsAdded == 0) {
      EXPECT_EQ(store->getStringForKey("res"), storedBefore) << "nothing written";
      continue;
    }
    // Stored by the end of the frame: reading the record back gives the coins.
    EXPECT_FALSE(Config::_userDirty);
    Config::_userInfo.setCoin(0);
    Config::readUserData();
    EXPECT_EQ(Config::_userInfo.getCoin(), before + c.coinsAdded);
  }
}

}  // namespace
