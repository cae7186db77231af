// The desktop host's side of the bridge. On its own: a free offer is granted
// at the next frame without a dialog; a payment waits for the player (or a
// scripted answer after 30 frames, one dialog at a time) and its answer
// reaches the game only at the start of a frame; one exit question at a time;
// deliveries by the payment service arrive once. With the game launched on
// its own content: the back key on the title scene opens the exit dialog,
// Escape keeps the game and Quit ends it at the end of that frame; a purchase
// the service delivers on the title scene is granted and stored.
#include "host/desktop/platform/DesktopSdkHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestEvents.h"
#include "app/GameApplication.h"
#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "gex/EventMgr.h"
#include "gex/PayInfo.h"
#include "support/RenderContext.h"
#include "support/TempDir.h"
#include "ui/SceneFlow.h"

namespace {

using host::DesktopSdkHost;
using host::HostDialog;

/// What reaches the game's global bus, in order: "pay R@P" and "exit A".
class BusEar : public engine::Ref {
 public:
  BusEar() {
    gex::EventMgr* bus = gex::EventMgr::sharedEventMgr();
    bus->addEvent(gex::EVT_SDK_PAY, this, GEX_EVENT_SELECTOR(BusEar::onPay));
    bus->addEvent(gex::EVT_SDK_EXIT, this, GEX_EVENT_SELECTOR(BusEar::onExit));
  }
  ~BusEar() override {
    gex::EventMgr* bus = gex::EventMgr::sharedEventMgr();
    bus->removeEvent(gex::EVT_SDK_PAY, this, GEX_EVENT_SELECTOR(BusEar::onPay));
    bus->removeEvent(gex::EVT_SDK_EXIT, this, GEX_EVENT_SELECTOR(BusEar::onExit));
  }
  void onPay(engine::Ref* arg) {
    auto* info = dynamic_cast<gex::PayInfo*>(arg);
    heard.push_back(info ? "pay " + std::to_string(info->result) + "@" + std::to_string(info->payPoint) : "pay ?");
    if (onHeard) onHeard();
  }
  void onExit(engine::Ref* arg) {
    auto* answer = dynamic_cast<engine::Integer*>(arg);
    heard.push_back(answer ? "exit " + std::to_string(answer->getValue()) : "exit ?");
  }
  std::vector<std::string> heard;
  std::function<void()> onHeard;
};

class DesktopSdkHostTest : public ::testing::Test {
 protected:
  ~DesktopSdkHostTest() override {
    _ear.reset();
    gex::EventMgr::purgeEventMgr();
    engine::AutoreleasePool::current()->clear();
  }
  void frames(DesktopSdkHost& host, int count) {
    for (int i = 0; i < count; ++i) host.beginFrame();
  }
  std::vector<std::string>& heard() { return _ear->heard; }

  std::unique_ptr<BusEar> _ear = std::make_unique<BusEar>();
};

// [SECTION] The host on its own

TEST_F(DesktopSdkHostTest, AFreeOfferIsGrantedAtTheNextFrameWithoutADialog) {
  DesktopSdkHost host;
  host.showPay(0, 14);
  EXPECT_EQ(host.dialog(), nullptr);
  EXPECT_TRUE(heard().empty()) << "nothing is answered inside the request";
  host.beginFrame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"pay 1@14"}));
}

TEST_F(DesktopSdkHostTest, APaymentWaitsForThePlayerAndTheAnswerComesAtTheNextFrame) {
  DesktopSdkHost host;
  host.showPay(600, 3);
  ASSERT_NE(host.dialog(), nullptr);
  EXPECT_EQ(host.dialog()->kind(), HostDialog::Kind::Pay);
  EXPECT_EQ(host.dialog()->payPoint(), 3);
  frames(host, 1000);
  EXPECT_TRUE(heard().empty()) << "without the player or a script nobody answers";
  ASSERT_NE(host.dialog(), nullptr);

  // The dialog is modal: it takes input, window events pass.
  SDL_Event window;
  SDL_zero(window);
  window.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(host.handleEvent(window, 960, 540, 1.f));
  EXPECT_TRUE(host.handleEvent(sdl_test::key(SDLK_x), 960, 540, 1.f));
  EXPECT_NE(host.dialog(), nullptr);

  EXPECT_TRUE(host.handleEvent(sdl_test::key(SDLK_l), 960, 540, 1.f));
  EXPECT_EQ(host.dialog(), nullptr);
  EXPECT_TRUE(heard().empty()) << "answers wait for the start of a frame";
  host.beginFrame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"pay 2@3"}));
  EXPECT_FALSE(host.handleEvent(sdl_test::key(SDLK_ESCAPE), 960, 540, 1.f)) << "with no dialog the game gets the keys";
}

TEST_F(DesktopSdkHostTest, ScriptedAnswersComeAfterThirtyFramesOneDialogAtATime) {
  const struct {
    const char* name;
    DesktopSdkHost::Script script;
    std::string first, second;
  } cases[] = {
      {"--pay approve", {1, std::nullopt, {}}, "pay 1@5", "pay 1@6"},
      {"--pay decline", {0, std::nullopt, {}}, "pay 0@5", "pay 0@6"},
      {"--pay deliver", {2, std::nullopt, {}}, "pay 2@5", "pay 2@6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard().clear();
    DesktopSdkHost host(c.script);
    host.showPay(200, 5);
    host.showPay(300, 6);
    frames(host, DesktopSdkHost::kScriptDelayFrames - 1);
    EXPECT_TRUE(heard().empty());
    host.beginFrame();
    EXPECT_EQ(heard(), (std::vector<std::string>{c.first}));
    ASSERT_NE(host.dialog(), nullptr);
    EXPECT_EQ(host.dialog()->payPoint(), 6) << "the next one shows in its turn";
    frames(host, DesktopSdkHost::kScriptDelayFrames - 1);
    EXPECT_EQ(heard().size(), 1u) << "and gets its own 30 frames";
    host.beginFrame();
    EXPECT_EQ(heard(), (std::vector<std::string>{c.first, c.second}));
    EXPECT_EQ(host.dialog(), nullptr);
  }
}

TEST_F(DesktopSdkHostTest, OneExitQuestionAtATimeAndTheScriptAnswersIt) {
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    heard().clear();
    DesktopSdkHost host(DesktopSdkHost::Script{std::nullopt, answer, {}});
    host.showExit("Leaving?", "Sure?");
    host.showExit("Leaving?", "Sure?");
    ASSERT_NE(host.dialog(), nullptr);
    EXPECT_EQ(host.dialog()->title(), "Leaving?");
    frames(host, DesktopSdkHost::kScriptDelayFrames);
    EXPECT_EQ(heard(), (std::vector<std::string>{"exit " + std::to_string(answer)}));
    EXPECT_EQ(host.dialog(), nullptr) << "the second back press asked nothing new";
  }
}

TEST_F(DesktopSdkHostTest, DeliveriesOfThePaymentServiceArriveOnceAfterTheDelay) {
  DesktopSdkHost host(DesktopSdkHost::Script{std::nullopt, std::nullopt, {3, 7}});
  frames(host, DesktopSdkHost::kScriptDelayFrames - 1);
  EXPECT_TRUE(heard().empty());
  frames(host, 200);
  EXPECT_EQ(heard(), (std::vector<std::string>{"pay 2@3", "pay 2@7"}));
  EXPECT_EQ(host.dialog(), nullptr) << "no dialog: nobody asked";
}

TEST_F(DesktopSdkHostTest, ARequestMadeWhileTheGameHearsAnAnswerWaitsForTheNextFrame) {
  DesktopSdkHost host;
  gex::setSdkHost(&host);
  // A dialog that asks again as soon as its free offer is granted.
  int asked = 0;
  _ear->onHeard = [&] {
    if (asked++ < 1) gex::showSDKPay(0, 15);
  };
  gex::showSDKPay(0, 14);
  host.beginFrame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"pay 1@14"}));
  host.beginFrame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"pay 1@14", "pay 1@15"}));
  gex::setSdkHost(nullptr);
}

TEST_F(DesktopSdkHostTest, TheObserverHearsOutsideAnswersAndAGivenAnswerClosesItsDialog) {
  // A recording hears the scripted answers and deliveries, not the free grants.
  std::vector<std::string> observed;
  auto observer = [&](HostDialog::Kind kind, int value, int point) {
    observed.push_back((kind == HostDialog::Kind::Pay ? "pay " : "exit ") + std::to_string(value) + "@" +
                       std::to_string(point));
  };
  DesktopSdkHost recorded(DesktopSdkHost::Script{1, 0, {9}});
  recorded.setAnswerObserver(observer);
  recorded.showPay(0, 14);
  recorded.showPay(600, 3);
  recorded.showExit("Leaving?", "Sure?");
  frames(recorded, 2 * DesktopSdkHost::kScriptDelayFrames);
  EXPECT_EQ(observed, (std::vector<std::string>{"pay 1@3", "pay 2@9", "exit 0@0"}));
  const std::vector<std::string> heardRecording = heard();

  // A replay gives the same answers at the same frames and the game hears the same.
  heard().clear();
  DesktopSdkHost replayed;
  replayed.showPay(0, 14);
  replayed.showPay(600, 3);
  replayed.showExit("Leaving?", "Sure?");
  frames(replayed, DesktopSdkHost::kScriptDelayFrames - 1);
  replayed.giveAnswer(HostDialog::Kind::Pay, 1, 3);
  replayed.giveAnswer(HostDialog::Kind::Pay, 2, 9);
  ASSERT_NE(replayed.dialog(), nullptr);
  EXPECT_EQ(replayed.dialog()->kind(), HostDialog::Kind::Exit) << "the payment dialog closed with its answer";
  frames(replayed, DesktopSdkHost::kScriptDelayFrames);
  replayed.giveAnswer(HostDialog::Kind::Exit, 0, 0);
  frames(replayed, 1);
  EXPECT_EQ(replayed.dialog(), nullptr);
  EXPECT_EQ(heard(), heardRecording);
}

// [SECTION] The host with the game

/// The game launched on its built content, drawn into a hidden window, with
/// the desktop host installed and the player's store in a scratch folder.
class GameWithHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetInstance();
    engine::FileUtils::destroyInstance();
    ui::SceneFlow::clear();
    _gl = std::make_unique<test_support::RenderContext>(960, 540);
    ASSERT_TRUE(_gl->ok());
    engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(_dir.path("writable"));
    files->setSearchPaths({GAME_RES_DIR});
    engine::Director* director = engine::Director::getInstance();
    _view = engine::GLView::create();
    _view->setFrameSize(960.f, 540.f);
    director->setOpenGLView(_view);
    director->setRenderer(_gl->renderer());
  }
  void TearDown() override {
    gex::setSdkHost(nullptr);
    _game.reset();
    engine::Director::resetInstance();
    engine::TouchDispatcher::getInstance()->removeAllDelegates();
    engine::AutoreleasePool::current()->clear();
    gex::EventMgr::purgeEventMgr();
    gex::AudioMgr::purgeAudioMgr();
    gex::EditorMgr::purgeEditorMgr();
    gex::ConfigMgr::purgeConfigMgr();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStorePath("");
    engine::FileUtils::destroyInstance();
    ui::SceneFlow::clear();
    _gl.reset();
  }
  void launch(DesktopSdkHost& host) {
    gex::setSdkHost(&host);
    _game = std::make_unique<app::GameApplication>();
    ASSERT_TRUE(_game->applicationDidFinishLaunching());
  }
  /// One frame the way the desktop program runs it.
  void frame(DesktopSdkHost& host) {
    host.beginFrame();
    _view->applyViewport();
    engine::Director::getInstance()->mainLoopStep(1.f / 60.f);
  }
  static int storedCoins() {
    const int now = Config::_userInfo.getCoin();
    Config::readUserData();
    const int stored = Config::_userInfo.getCoin();
    Config::_userInfo.setCoin(now);
    return stored;
  }

  TempDir _dir;
  std::unique_ptr<test_support::RenderContext> _gl;
  engine::GLView* _view = nullptr;  ///< retained by the director
  std::unique_ptr<app::GameApplication> _game;
};

TEST_F(GameWithHostTest, TheBackKeyOnTheTitleAsksAndOnlyQuitEndsTheGame) {
  DesktopSdkHost host;
  launch(host);
  frame(host);
  engine::Director* director = engine::Director::getInstance();

  engine::TouchInput::getInstance()->handleBackKey();
  ASSERT_NE(host.dialog(), nullptr);
  EXPECT_EQ(host.dialog()->kind(), HostDialog::Kind::Exit);
  EXPECT_EQ(host.dialog()->title(), Config::getMess("exit_title"));
  EXPECT_EQ(host.dialog()->message(), Config::getMess("exit_mess"));
  EXPECT_FALSE(Config::getMess("exit_title").empty());

  // Escape in the dialog is the dialog's, not a second back press.
  EXPECT_TRUE(host.handleEvent(sdl_test::key(SDLK_ESCAPE), 960, 540, 1.f));
  EXPECT_EQ(host.dialog(), nullptr);
  for (int i = 0; i < 5; ++i) frame(host);
  EXPECT_FALSE(director->isEndRequested()) << "staying keeps the game";

  engine::TouchInput::getInstance()->handleBackKey();
  ASSERT_NE(host.dialog(), nullptr);
  // What the player won just before quitting is written with the end.
  Config::_userInfo.setCoin(Config::_userInfo.getCoin() + 5);
  Config::saveUserData(false);
  const int coins = Config::_userInfo.getCoin();
  EXPECT_TRUE(host.handleEvent(sdl_test::key(SDLK_q), 960, 540, 1.f));
  EXPECT_FALSE(director->isEndRequested()) << "the answer reaches the game at the next frame";
  frame(host);
  EXPECT_TRUE(director->isEndRequested());
  _game->applicationWillTerminate();
  EXPECT_FALSE(Config::_userDirty);
  EXPECT_EQ(storedCoins(), coins);
}

TEST_F(GameWithHostTest, APurchaseTheServiceDeliversOnTheTitleIsGrantedAndStored) {
  DesktopSdkHost host(DesktopSdkHost::Script{std::nullopt, std::nullopt, {3}});
  launch(host);
  ASSERT_EQ(Config::getShop(3).pay, 3);
  ASSERT_EQ(Config::getShop(3).goods.front().item_id, "coin");
  const int before = Config::_userInfo.getCoin();
  const int bag = Config::getShop(3).goods.front().num;
  for (int i = 0; i < DesktopSdkHost::kScriptDelayFrames; ++i) frame(host);
  EXPECT_EQ(Config::_userInfo.getCoin(), before + bag);
  EXPECT_EQ(storedCoins(), before + bag);
}

}  // namespace
