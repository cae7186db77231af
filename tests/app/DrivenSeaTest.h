// The fixture of tests that drive the real play scene with app::PlayDriver:
// each starts with a fresh director, file utilities and scene flow and a
// writable folder of its own, and lets go of what the game cached when done.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/PlayDriver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"
#include "support/TempDir.h"
#include "ui/SceneFlow.h"

class DrivenSeaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetInstance();
    engine::FileUtils::destroyInstance();
    ui::SceneFlow::clear();
    engine::FileUtils::getInstance()->setWritablePath(_dir.path("writable"));
  }
  void TearDown() override {
    engine::AutoreleasePool::current()->clear();
    gex::AudioMgr::purgeAudioMgr();
    gex::ConfigMgr::sharedConfigMgr()->purgeAll();
    engine::FileUtils::destroyInstance();
    ui::SceneFlow::clear();
  }
  /// The game's built content with the random source seeded.
  static app::PlayDriver::Options realContent(uint32_t seed) {
    app::PlayDriver::Options o;
    o.resDir = GAME_RES_DIR;
    o.seed = seed;
    return o;
  }
  TempDir _dir;
};
