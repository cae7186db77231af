// Shared set-up of the data tests: resources come from the fixture folder
// (small hand-written tables under gres/dat/), the document cache starts empty.
#pragma once

#include <gtest/gtest.h>

#include "data/Config.h"
#include "engine/platform/FileUtils.h"
#include "gex/ConfigMgr.h"

/// This folder's fixtures (tests/data/fixtures).
#define DATA_FIXTURE_DIR GAME_SOURCE_DIR "/tests/data/fixtures"

class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setSearchPaths({DATA_FIXTURE_DIR});
    gex::ConfigMgr::purgeConfigMgr();
    Config::_userInfo = UserInfo();
  }
  void TearDown() override { gex::ConfigMgr::purgeConfigMgr(); }
};
