// The application object: the launch settings it makes whatever they were
// before, all of them (with the pack and the tables) ready before the title
// screen is built, the pack it opens (resources and tables that exist only in a pack
// built from a small tree), the title screen it runs and draws headless,
// loose files when there is no usable pack, and background / foreground
// stopping the frame loop and pausing the music only while music is on; the
// player record written at the end of every frame on any screen, in the
// background and at the end of the program, and tried again every frame
// while the disk refuses it; and a screen replaced from
// inside a button's click, which goes at the end of that frame.
#include "app/GameApplication.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameSandbox.h"
#include "data/Config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/scene/Scene.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"
#include "gex/EventMgr.h"
#include "gex/ExNode.h"
#include "gex/Form.h"
#include "host/desktop/platform/AtomicFile.h"
#include "support/RenderContext.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "ui/FormMenu.h"
#include "ui/SceneFlow.h"

namespace {

namespace fs = std::filesystem;
using app::GameApplication;
using ui::SceneFlow;
using ui::SceneKind;

using app_test::kPictureGreen;
using app_test::nearRGB;
using app_test::readBytes;

/// The square test screen: not 16:9, so exact fit stretches unevenly.
constexpr int kScreen = 400;


/// Screen pixel (origin bottom left) of a design point on the square screen.
int px(float designX) { return static_cast<int>(designX * kScreen / 960.f); }
int py(float designY) { return static_cast<int>(designY * kScreen / 540.f); }

// [SECTION] Fixture

class GameApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _gl = std::make_unique<test_support::RenderContext>(kScreen, kScreen);
    ASSERT_TRUE(_gl->ok()) << SDL_GetError();
    // What the host does before the launch: a drawing view of the screen's
    // size, handed to the director, and the renderer it draws with.
    engine::Director* director = engine::Director::getInstance();
    _view = engine::GLView::create();
    _view->setFrameSize(static_cast<float>(kScreen), static_cast<float>(kScreen));
    director->setOpenGLView(_view);
    director->setRenderer(_gl->renderer());
  }

  void TearDown() override {
    host::setWriteHook({});
    engine::Director::resetInstance();
    _gl.reset();
  }

  void writePack() { _sandbox.writePack(); }

  /// Draws one frame the way the host does and leaves it for reading.
  void drawFrame() {
    _view->applyViewport();
    engine::Director::getInstance()->mainLoopStep(1.f / 60.f);
  }

  app_test::GameSandbox _sandbox;
  std::unique_ptr<test_support::RenderContext> _gl;
  engine::GLView* _view = nullptr;  ///< retained by the director
};

// [SECTION] Launch

TEST_F(GameApplicationTest, LaunchMakesEverySettingWhateverItWasBefore) {
  writePack();
  engine::Director* director = engine::Director::getInstance();
  gex::Form::_baseSize = engine::Size(100.f, 100.f);
  gex::ExNode::_clikAudio.clear();
  director->setAnimationInterval(1.0 / 30.0);
  director->setDisplayStats(true);
  _view->setDesignResolutionSize(480.f, 320.f, engine::ResolutionPolicy::ExactFit);

  GameApplication game;
  EXPECT_TRUE(game.applicationDidFinishLaunching());

  EXPECT_EQ(gex::Form::_baseSize.width, 960.f);
  EXPECT_EQ(gex::Form::_baseSize.height, 540.f);
  EXPECT_EQ(gex::ExNode::_clikAudio, "audio/sfx_button.mp3");
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_FALSE(director->isDisplayStats());
  EXPECT_EQ(director->getOpenGLView(), _view);
  EXPECT_EQ(_view->getDesignResolutionSize().width, 960.f);
  EXPECT_EQ(_view->getDesignResolutionSize().height, 540.f);
}

TEST_F(GameApplicationTest, TheTitleScreenIsBuiltLastOnEverySettingThePackAndTheTables) {
  writePack();
  engine::Director* director = engine::Director::getInstance();
  director->setAnimationInterval(1.0 / 30.0);
  director->setDisplayStats(true);
  struct {
    bool built = false;
    engine::Size baseSize;
    std::string clickSound;
    engine::Size designSize;
    double interval = 0.0;
    bool stats = true;
    bool packOpen = false;
    int fishCoin = 0;
  } seen;
  SceneFlow::registerForm(SceneKind::Title, [&seen, director] {
    seen.built = true;
    seen.baseSize = gex::Form::_baseSize;
    seen.clickSound = gex::ExNode::_clikAudio;
    seen.designSize = director->getOpenGLView()->getDesignResolutionSize();
    seen.interval = director->getAnimationInterval();
    seen.stats = director->isDisplayStats();
    seen.packOpen = engine::FileUtils::getInstance()->getResourcePack() != nullptr;
    seen.fishCoin = Config::getFishInfo(3).coin;
    return gex::Form::createInst();
  });
  GameApplication game;
  game.applicationDidFinishLaunching();

  ASSERT_TRUE(seen.built);
  EXPECT_EQ(seen.baseSize.width, 960.f);
  EXPECT_EQ(seen.clickSound, "audio/sfx_button.mp3");
  EXPECT_EQ(seen.designSize.height, 540.f);
  EXPECT_DOUBLE_EQ(seen.interval, 1.0 / 60.0);
  EXPECT_FALSE(seen.stats);
  EXPECT_TRUE(seen.packOpen);
  EXPECT_EQ(seen.fishCoin, 7) << "the tables are loaded before the first screen";
}

TEST_F(GameApplicationTest, ExactFitStretchesTheWholeDesignAreaOverASquareScreen) {
  writePack();
  GameApplication game;
  game.applicationDidFinishLaunching();
  const struct {
    const char* where;
    engine::Vec2 screen;  ///< pixels, origin top left
    engine::Vec2 design;
  } cases[] = {
      {"top right corner", {kScreen, 0.f}, {960.f, 540.f}},
      {"bottom left corner", {0.f, kScreen}, {0.f, 0.f}},
      {"centre", {kScreen / 2.f, kScreen / 2.f}, {480.f, 270.f}},
  };
  for (const auto& c : cases) {
    const engine::Vec2 d = engine::Director::getInstance()->convertToGL(c.screen);
    EXPECT_NEAR(d.x, c.design.x, 0.01f) << c.where;
    EXPECT_NEAR(d.y, c.design.y, 0.01f) << c.where;
  }
}

TEST_F(GameApplicationTest, LaunchNamesTheGamesOwnDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", _sandbox.dir().path("xdg").c_str(), 1);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath("");  // the default folder, as on a player's machine
  GameApplication game;
  game.applicationDidFinishLaunching();
  EXPECT_EQ(files->getWritablePath(), _sandbox.dir().path("xdg/") + GameApplication::kDataFolder + "/");
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(GameApplicationTest, ResourcesAndTablesComeFromThePack) {
  writePack();
  // A wrong key left behind must not stop the launch from opening the pack:
  // it stores the build's key first.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setPackKey("not the pack key!");
  GameApplication game;
  game.applicationDidFinishLaunching();

  const std::string layout = "gres/ui/form_menu.gui";
  EXPECT_FALSE(fs::exists(_sandbox.dir().path("pack/" + layout))) << "the layout exists only inside the pack";
  ASSERT_NE(files->getResourcePack(), nullptr);
  EXPECT_TRUE(files->isFileExist(layout));
  const std::vector<uint8_t> fixture = readBytes(std::string(GAME_FIXTURE_DIR) + "/tree/" + layout);
  EXPECT_EQ(files->getDataFromFile(layout), fixture);

  // Values of the fixture tables and of its default player record.
  EXPECT_EQ(Config::getFishInfo(3).coin, 7);
  EXPECT_EQ(Config::getCommon("fish_born_time"), 1250);
  EXPECT_EQ(Config::_userInfo.getCoin(), 321);
  EXPECT_EQ(gex::ConfigMgr::sharedConfigMgr()->purge("gres/dat/fish.dat"), false)
      << "the loading leaves no table document cached";
}

TEST_F(GameApplicationTest, WithoutAUsablePackTheLooseFilesServe) {
  const struct {
    const char* name;
    std::string packBytes;  ///< "" = no pack file at all
  } cases[] = {
      {"no pack", ""},
      {"pack that does not decipher", std::string(64, '\x5a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (!c.packBytes.empty()) dir.write("zuka_res", c.packBytes);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({dir.path(), std::string(GAME_FIXTURE_DIR) + "/tree"});
    Config::_mapFishInfo.clear();
    GameApplication game;
    EXPECT_TRUE(game.applicationDidFinishLaunching());
    EXPECT_EQ(files->getResourcePack(), nullptr);
    EXPECT_EQ(Config::getFishInfo(3).coin, 7);
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    // The next case starts from a fresh director; the launch makes its own view.
    engine::Director::resetInstance();
    _view = nullptr;
  }
}

// [SECTION] Title screen

TEST_F(GameApplicationTest, TheTitleScreenRunsAloneInItsOwnScene) {
  writePack();
  gex::Form::_baseSize = engine::Size(100.f, 100.f);
  GameApplication game;
  game.applicationDidFinishLaunching();

  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->getChildren().size(), 1u);
  engine::Node* child = scene->getChildren().front();
  EXPECT_EQ(child->getTag(), 110);
  EXPECT_EQ(child->getLocalZOrder(), 1);
  auto* form = dynamic_cast<FormMenu*>(child);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->getContentSize().width, 960.f) << "the design size is set before the form is made";
  EXPECT_EQ(form->getContentSize().height, 540.f);
  EXPECT_EQ(form->getWidgets().count("back_img"), 1u);
  EXPECT_EQ(form->getWidgets().count("panel"), 1u);
}

TEST_F(GameApplicationTest, AHeadlessFrameShowsTheTitleLayoutFromThePack) {
  writePack();
  GameApplication game;
  game.applicationDidFinishLaunching();
  drawFrame();
  drawFrame();

  const struct {
    const char* what;
    engine::Vec2 design;
    int r, g, b;
  } cases[] = {
      {"panel centre", {480.f, 270.f}, 255, 0, 0},
      {"panel, near its bottom left corner", {385.f, 225.f}, 255, 0, 0},
      {"picture left of the panel", {370.f, 270.f}, 0, kPictureGreen, 0},
      {"picture above the panel", {480.f, 330.f}, 0, kPictureGreen, 0},
      {"picture in the bottom left corner", {5.f, 5.f}, 0, kPictureGreen, 0},
      {"picture in the top right corner", {955.f, 535.f}, 0, kPictureGreen, 0},
  };
  for (const auto& c : cases) {
    const engine::Color4B got = test_support::readPixel(px(c.design.x), py(c.design.y));
    EXPECT_TRUE(nearRGB(got, c.r, c.g, c.b))
        << c.what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

TEST_F(GameApplicationTest, ARegisteredTitleScreenTakesThePlaceOfTheTitleScene) {
  writePack();
  gex::Form* made = nullptr;
  SceneFlow::registerForm(SceneKind::Title, [&made] { return made = gex::Form::createInst(); });
  GameApplication game;
  game.applicationDidFinishLaunching();

  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(scene->getChildByTag(110), made);
  EXPECT_EQ(dynamic_cast<FormMenu*>(made), nullptr);
}

// [SECTION] Background and foreground

class GameApplicationLifeCycleTest : public GameApplicationTest {
 protected:
  void SetUp() override {
    GameApplicationTest::SetUp();
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    writePack();
    _game = std::make_unique<GameApplication>();
    _game->applicationDidFinishLaunching();
    ASSERT_TRUE(engine::AudioEngine::getInstance()->isAudioAvailable());
  }
  static bool musicSounds() { return engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }

  std::unique_ptr<GameApplication> _game;
};

TEST_F(GameApplicationLifeCycleTest, BackgroundStopsTheFrameLoopAndForegroundStartsIt) {
  engine::Director* director = engine::Director::getInstance();
  drawFrame();
  const unsigned before = director->getTotalFrames();

  _game->applicationDidEnterBackground();
  EXPECT_FALSE(director->isAnimating());
  drawFrame();
  drawFrame();
  EXPECT_EQ(director->getTotalFrames(), before) << "no frame runs in the background";

  _game->applicationWillEnterForeground();
  EXPECT_TRUE(director->isAnimating());
  drawFrame();
  EXPECT_EQ(director->getTotalFrames(), before + 1);
}

TEST_F(GameApplicationLifeCycleTest, MusicIsPausedAndResumedOnlyWhileMusicIsOn) {
  const struct {
    const char* name;
    bool musicOn;
    /// Played on the engine's player itself, past the music switch.
    bool playedPastTheSwitch;
    bool soundsInBackground;
    bool soundsInForeground;
  } cases[] = {
      {"music on: paused, then the same track resumes", true, false, false, true},
      {"music off: the wanted track stays silent", false, false, false, false},
      {"music off: a sounding track is left alone", false, true, true, true},
  };
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    audio->stopBackgroundMusic(true);
    audio->setIsPlayMusic(c.musicOn);
    if (c.playedPastTheSwitch) {
      engine::AudioEngine::getInstance()->playBackgroundMusic(app_test::kMusic, true);
    } else {
      audio->playBackgroundMusic(app_test::kMusic, true);
    }
    EXPECT_EQ(musicSounds(), c.musicOn || c.playedPastTheSwitch) << "before";

    _game->applicationDidEnterBackground();
    EXPECT_EQ(musicSounds(), c.soundsInBackground) << "in the background";
    _game->applicationWillEnterForeground();
    EXPECT_EQ(musicSounds(), c.soundsInForeground) << "back in the foreground";
    if (!c.playedPastTheSwitch) {
      EXPECT_EQ(audio->getCurMusic(), app_test::kMusic);
    }
    engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
  }
}

}  // namespace

namespace {

// [SECTION] The player record

using app_test::storedCoins;
using app_test::win;

/// A title screen whose own frame update wins coins every frame, as a scene
/// that pays out over time would.
class EarningForm : public gex::Form {
 public:
  static EarningForm* createInst() { return engine::makeAutoreleased(new EarningForm()); }
  void onEnter() override {
    gex::Form::onEnter();
    scheduleUpdate();
  }
  void update(float) override { win(3); }
};

TEST_F(GameApplicationTest, EveryFrameOnAnyScreenEndsByWritingAChangedRecord) {
  writePack();
  SceneFlow::registerForm(SceneKind::Title, [] { return gex::Form::createInst(); });
  GameApplication game;
  game.applicationDidFinishLaunching();
  drawFrame();
  const int start = Config::_userInfo.getCoin();
  EXPECT_EQ(storedCoins(), start);

  win(40);
  EXPECT_EQ(storedCoins(), start) << "marked, not yet written";
  drawFrame();
  EXPECT_FALSE(Config::_userDirty);
  EXPECT_EQ(storedCoins(), start + 40);

  // A change made in a screen's own update is written in the same frame.
  SceneFlow::registerForm(SceneKind::Title, [] { return EarningForm::createInst(); });
  SceneFlow::runScene(SceneKind::Title);
  drawFrame();  // the new screen comes on stage at the end of this frame
  drawFrame();
  EXPECT_FALSE(Config::_userDirty);
  EXPECT_EQ(storedCoins(), Config::_userInfo.getCoin());
  EXPECT_GT(Config::_userInfo.getCoin(), start + 40);
}

TEST_F(GameApplicationTest, ARecordTheDiskRefusesIsTriedAgainAfterLongerWaitsUntilItIsWritten) {
  engine::ManualClock clock(5000000);
  engine::ScopedClock useClock(clock);
  writePack();
  GameApplication game;
  game.applicationDidFinishLaunching();
  win(5);
  drawFrame();
  const std::string store = engine::UserDefault::getStorePath();
  const int start = Config::_userInfo.getCoin();
  ASSERT_EQ(test_support::coinsOnDisk(store), start);

  // A full disk: every write runs out of room half way.
  int tries = 0;
  bool full = true;
  host::setWriteHook([&](host::WriteStep step, const std::string&) {
    tries += step == host::WriteStep::Open;
    return full && step == host::WriteStep::Write;
  });
  win(40);
  // Each frame asks; the writes wait 0.5 s after the first failure, then 1 s.
  const struct {
    uint64_t after;  ///< milliseconds the clock moves before the frame
    int tries;       ///< writes tried so far
  } frames[] = {{0, 1}, {0, 1}, {499, 1}, {1, 2}, {999, 2}, {1, 3}, {0, 3}};
  for (const auto& f : frames) {
    clock.advance(f.after);
    drawFrame();
    EXPECT_EQ(tries, f.tries) << "not a write every frame";
    EXPECT_TRUE(Config::_userDirty);
    EXPECT_EQ(test_support::coinsOnDisk(store), start) << "the old record stays";
  }
  full = false;
  clock.advance(2000);
  drawFrame();
  EXPECT_FALSE(Config::_userDirty);
  EXPECT_EQ(test_support::coinsOnDisk(store), start + 40);
  drawFrame();
  drawFrame();
  EXPECT_EQ(tries, 4) << "nothing more to write";
  host::setWriteHook({});
}

TEST_F(GameApplicationTest, TheBackgroundAndTheEndOfTheProgramWriteAChangedRecord) {
  writePack();
  GameApplication game;
  game.applicationDidFinishLaunching();
  const struct {
    const char* name;
    std::function<void()> handler;
  } cases[] = {
      // A phone may end a game in the background without another word.
      {"background", [&game] { game.applicationDidEnterBackground(); }},
      {"end of the program", [&game] { game.applicationWillTerminate(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win(25);
    const int coins = Config::_userInfo.getCoin();
    ASSERT_NE(storedCoins(), coins);
    c.handler();
    EXPECT_FALSE(Config::_userDirty);
    EXPECT_EQ(storedCoins(), coins);
    game.applicationWillEnterForeground();
  }
}

// [SECTION] Scene flow from a click

/// A screen with one button in its middle that goes to the play screen when clicked.
class ButtonForm : public gex::Form {
 public:
  static ButtonForm* createInst(bool* gone) {
    return engine::makeAutoreleased(new ButtonForm(gone), [](ButtonForm& f) { return f.init(); });
  }
  ~ButtonForm() override { *_gone = true; }
  bool init() override {
    if (!gex::Form::init()) return false;
    gex::ExNode* button = gex::ExNode::createInst();
    button->setContentSize(engine::Size(200.f, 100.f));
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(engine::Vec2(480.f, 270.f));
    addChild(button);
    button->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, this, GEX_EVENT_SELECTOR(ButtonForm::onClick));
    return true;
  }
  void onClick(engine::Ref*) {
    SceneFlow::runScene(SceneKind::Play);
    // The screen is still whole for the rest of its handler.
    ++_clicks;
    clicksAfterLeaving = _clicks;
  }
  int clicksAfterLeaving = 0;

 private:
  explicit ButtonForm(bool* gone) : _gone(gone) {}
  bool* _gone;
  int _clicks = 0;
};

TEST_F(GameApplicationTest, AScreenReplacedFromInsideAClickGoesAtTheEndOfThatFrame) {
  writePack();
  bool titleGone = false;
  ButtonForm* title = nullptr;
  gex::Form* play = nullptr;
  SceneFlow::registerForm(SceneKind::Title, [&] { return title = ButtonForm::createInst(&titleGone); });
  SceneFlow::registerForm(SceneKind::Play, [&] { return play = gex::Form::createInst(); });
  GameApplication game;
  game.applicationDidFinishLaunching();
  drawFrame();
  ASSERT_NE(title, nullptr);

  // A tap on the button in screen pixels of the square screen (origin top left).
  engine::TouchInput* input = engine::TouchInput::getInstance();
  const float x = kScreen / 2.f, y = kScreen / 2.f;
  input->handleTouchBegin(1, x, y);
  input->handleTouchEnd(1, x, y);
  ASSERT_NE(play, nullptr) << "the click asked for the play screen";
  EXPECT_EQ(title->clicksAfterLeaving, 1);
  EXPECT_FALSE(titleGone) << "the title lives until the end of the frame";
  engine::Director* director = engine::Director::getInstance();
  EXPECT_EQ(director->getRunningScene()->getChildByTag(110), title);

  drawFrame();
  EXPECT_TRUE(titleGone);
  EXPECT_EQ(director->getRunningScene()->getChildByTag(110), play);
  EXPECT_EQ(input->activeTouchCount(), 0u);
}

}  // namespace
