// The settings dialog through real touches: each knob sits on the marker of
// its switch's state when the dialog opens; a click turns the switch over,
// moves the knob and writes the state to the user-default store at once, so
// the next start of the game reads it back; the menu button leaves for a
// fresh title screen; the language button steps to the next language, keeps
// the choice and starts the sea again in it; the close button closes.
#include "ui/BoxSet.h"

#include "DialogTestEnv.h"
#include "data/Config.h"
#include "engine/director/Director.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "gex/AudioMgr.h"
#include "ui/SceneFlow.h"

namespace {

using ui_test::BoxEvents;
using ui_test::DialogTest;

class BoxSetTest : public DialogTest {
 protected:
  /// Whether the knob `button` sits on the marker `marker`.
  bool knobOn(const char* button, const char* marker) const {
    const gex::WidgetMap& w = _box->getWidgets();
    return node(w, button)->getPosition() == node(w, marker)->getPosition();
  }
  /// What a new start of the game does with the sound switches: a fresh
  /// store loaded from its file and the start-up sequence reading it.
  void restartGame() {
    _box->removeFromParent();
    engine::UserDefault::destroyInstance();
    gex::AudioMgr::purgeAudioMgr();
    Config::initLoading();
  }

  engine::RefPtr<BoxSet> _box;
};

TEST_F(BoxSetTest, KnobsOpenOnTheirSwitchesMarkers) {
  const struct {
    bool music, effect;
    const char* musicMarker;
    const char* effectMarker;
  } cases[] = {
      {true, true, "music_0", "effect_0"},
      {false, true, "music_1", "effect_0"},
      {true, false, "music_0", "effect_1"},
      {false, false, "music_1", "effect_1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.musicMarker) + " " + c.effectMarker);
    gex::AudioMgr::sharedAudioMgr()->setIsPlayMusic(c.music);
    gex::AudioMgr::sharedAudioMgr()->setIsPlayEffect(c.effect);
    _box = open(BoxSet::createInst());
    EXPECT_TRUE(knobOn("music_btn", c.musicMarker));
    EXPECT_TRUE(knobOn("effect_btn", c.effectMarker));
    _box->removeFromParent();
  }
}

TEST_F(BoxSetTest, SwitchesAreRememberedAcrossARestart) {
  _box = open(BoxSet::createInst());
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  ASSERT_TRUE(audio->getIsPlayMusic());
  ASSERT_TRUE(audio->getIsPlayEffect());

  tap(_box->getWidgets(), "music_btn");
  EXPECT_FALSE(audio->getIsPlayMusic());
  EXPECT_TRUE(knobOn("music_btn", "music_1"));
  EXPECT_TRUE(audio->getIsPlayEffect()) << "one switch at a time";
  EXPECT_NE(_dir.read("UserDefault.xml").find("isMusic"), std::string::npos)
      << "the choice is on disk before the game ends";

  restartGame();
  EXPECT_FALSE(gex::AudioMgr::sharedAudioMgr()->getIsPlayMusic());
  EXPECT_TRUE(gex::AudioMgr::sharedAudioMgr()->getIsPlayEffect());
  _box = open(BoxSet::createInst());
  EXPECT_TRUE(knobOn("music_btn", "music_1"));

  tap(_box->getWidgets(), "effect_btn");
  tap(_box->getWidgets(), "music_btn");
  EXPECT_TRUE(knobOn("music_btn", "music_0"));
  EXPECT_TRUE(knobOn("effect_btn", "effect_1"));
  restartGame();
  EXPECT_TRUE(gex::AudioMgr::sharedAudioMgr()->getIsPlayMusic());
  EXPECT_FALSE(gex::AudioMgr::sharedAudioMgr()->getIsPlayEffect());
}

TEST_F(BoxSetTest, TogglingTwiceLeavesTheSwitchAsItWas) {
  engine::UserDefault::getInstance()->setBoolForKey("isEffect", false);
  gex::AudioMgr::sharedAudioMgr()->setIsPlayEffect(false);
  _box = open(BoxSet::createInst());
  tap(_box->getWidgets(), "effect_btn");
  EXPECT_TRUE(knobOn("effect_btn", "effect_0"));
  tap(_box->getWidgets(), "effect_btn");
  EXPECT_TRUE(knobOn("effect_btn", "effect_1"));
  EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isEffect", true));
  EXPECT_FALSE(gex::AudioMgr::sharedAudioMgr()->getIsPlayEffect());
}

/// A stand-in title screen.
class TitleProbe : public gex::Form {
 public:
  static TitleProbe* createInst() { return engine::makeAutoreleased(new TitleProbe()); }
};

TEST_F(BoxSetTest, MenuButtonLeavesForAFreshTitleScreen) {
  int titlesMade = 0;
  ui::SceneFlow::registerForm(ui::SceneKind::Title, [&titlesMade] {
    ++titlesMade;
    return TitleProbe::createInst();
  });
  _box = open(BoxSet::createInst());
  tap(_box->getWidgets(), "menu_btn");
  EXPECT_EQ(titlesMade, 1);
  step();
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_NE(dynamic_cast<TitleProbe*>(running->getChildByTag(ui::SceneFlow::kFormTag)), nullptr);
  EXPECT_FALSE(_box->isRunning()) << "the play screen and its dialog are gone";
}

TEST_F(BoxSetTest, TheLanguageButtonStepsThroughTheLanguagesStoresTheChoiceAndStartsTheSeaAgain) {
  int seasMade = 0;
  ui::SceneFlow::registerForm(ui::SceneKind::Play, [&seasMade] {
    ++seasMade;
    return TitleProbe::createInst();
  });
  Config::setLanguage("de");
  _box = open(BoxSet::createInst());
  // The button names the language shown in its own words.
  auto* label = dynamic_cast<engine::LabelBMFont*>(node(_box->getWidgets(), "lang_txt"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Deutsch");
  tap(_box->getWidgets(), "lang_btn");
  EXPECT_EQ(Config::getLanguage(), "zh");
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("language", ""), "zh") << "kept for the next start";
  EXPECT_EQ(seasMade, 1) << "the sea starts again in the new language";
  for (const char* next : {"ja", "en", "es", "de"}) {
    _box->onLanguageClick(nullptr);
    EXPECT_EQ(Config::getLanguage(), next);
  }
  step();
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_NE(dynamic_cast<TitleProbe*>(running->getChildByTag(ui::SceneFlow::kFormTag)), nullptr);
  Config::setLanguage("en");
}

TEST_F(BoxSetTest, ReturnButtonCloses) {
  _box = open(BoxSet::createInst());
  BoxEvents events;
  events.listen(_box.get());
  tap(_box->getWidgets(), "return_btn");
  EXPECT_EQ(events.closes, 1);
  EXPECT_EQ(_box->getParent(), nullptr);
}

}  // namespace
