// The player record's one writer: a record marked changed is written at the
// end of the frame, whatever runs; what a leaving scene marks on its way out
// (coins still flying are credited then) is written by the frame that
// changed the scene, or by the director's teardown when the program ends;
// an unchanged record is not written again.
#include "data/RecordWriter.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/SaveCodec.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"

namespace {

/// A scene that wins `coins` for the player as it leaves.
class LeavingScene : public engine::Scene {
 public:
  static LeavingScene* create(int coins) {
    return engine::makeAutoreleased(new LeavingScene(coins), [](LeavingScene& s) { return s.init(); });
  }
  void onExit() override {
    engine::Scene::onExit();
    Config::_userInfo.setCoin(Config::_userInfo.getCoin() + _coins);
    Config::saveUserData(false);
  }

 private:
  explicit LeavingScene(int coins) : _coins(coins) {}
  int _coins;
};

class RecordWriterTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    engine::UserDefault::setStorePath(engine::UserDefault::kMemoryOnly);
    engine::Director::resetInstance();
    Config::_userInfo.setCoin(100);
    Config::saveUserData(true);
  }
  void TearDown() override {
    engine::Director::resetInstance();
    _pool.clear();
    engine::UserDefault::setStorePath("");
    DataFixture::TearDown();
  }
  static int storedCoins() {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey("res");
    const std::optional<std::string> json = decodeSaveText(stored);
    if (!json) return -1;
    const size_t at = json->find("\"coin\":");
    return at == std::string::npos ? -1 : std::stoi(json->substr(at + 7));
  }
  static std::string storedText() { return engine::UserDefault::getInstance()->getStringForKey("res"); }
  static void frame() { engine::Director::getInstance()->mainLoopStep(1.f / 60.f); }
  engine::AutoreleasePool _pool;
};

TEST_F(RecordWriterTest, AMarkedRecordIsWrittenAtTheEndOfTheFrameAndAnUnmarkedOneIsLeftAlone) {
  engine::Director* director = engine::Director::getInstance();
  director->runWithScene(LeavingScene::create(0));
  data::record_writer::install();
  data::record_writer::install();
  EXPECT_TRUE(data::record_writer::isInstalled());

  Config::_userInfo.setCoin(140);
  Config::saveUserData(false);
  EXPECT_EQ(storedCoins(), 100) << "marked, not yet written";
  frame();
  EXPECT_FALSE(Config::_userDirty);
  EXPECT_EQ(storedCoins(), 140);

  // Nothing marked: nothing is written, even over a store changed meanwhile.
  engine::UserDefault::getInstance()->setStringForKey("res", "kept");
  frame();
  EXPECT_EQ(storedText(), "kept");

  data::record_writer::uninstall();
  Config::_userInfo.setCoin(150);
  Config::saveUserData(false);
  frame();
  EXPECT_EQ(storedText(), "kept") << "no writer, no write";
  EXPECT_TRUE(Config::_userDirty);
}

TEST_F(RecordWriterTest, WhatALeavingSceneCreditsIsWrittenByTheSceneChangeOrTheTeardown) {
  engine::Director* director = engine::Director::getInstance();
  director->runWithScene(LeavingScene::create(25));
  data::record_writer::install();
  frame();
  director->replaceScene(LeavingScene::create(40));
  frame();
  EXPECT_EQ(Config::_userInfo.getCoin(), 125);
  EXPECT_EQ(storedCoins(), 125) << "written by the frame that changed the scene";

  // The program ends: the last scene leaves as the director goes.
  engine::Director::resetInstance();
  EXPECT_EQ(Config::_userInfo.getCoin(), 165);
  EXPECT_EQ(storedCoins(), 165);
  EXPECT_FALSE(Config::_userDirty);
}

}  // namespace
