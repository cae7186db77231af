// The start-up sequence on the fixture resources: the sheet named by ini.dat,
// volumes, the numbered frame animations of the shared effects and of every
// fish, and the player record. Runs on a hidden GL context (textures).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <memory>

#include "DataFixture.h"
#include "data/Config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "gex/AudioMgr.h"
#include "support/GLWindow.h"
#include "support/TempDir.h"

namespace {

// Runs Config::initLoading on the fixture resources and inspects what it leaves in the animation
// and frame caches, the audio engine, the sound manager and the player record. Loading the sheet
// creates textures, so a GL window has to exist first and has to outlast everything that holds
// them. The caches and managers are shared by the process, and TearDown drops them so that the
// next test starts empty.
class ConfigStartupTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
    _surface = std::make_unique<test_support::GLWindow>(16, 16, false);
    // A fatal failure in SetUp makes gtest skip the test body, so nothing tries to create textures
    // without a context.
    ASSERT_TRUE(_surface->ok()) << SDL_GetError();
  }
  void TearDown() override {
    // The order matters: the caches let go of their animations, frames and textures, then the pool
    // is emptied, and only then does the window go, because deleting a texture needs its GL
    // context.
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    gex::AudioMgr::purgeAudioMgr();
    engine::AudioEngine::end();
    _pool.clear();
    _surface.reset();
    DataFixture::TearDown();
  }

  // Gives 0 both for an animation that is not registered and for one without frames, so tests that
  // care check the pointer first.
  size_t frameCount(const std::string& animation) {
    engine::Animation* a = engine::AnimationCache::getInstance()->getAnimation(animation);
    return a ? a->getFrames().size() : 0;
  }

  engine::AutoreleasePool _pool;
  TempDir _dir;  ///< the store's folder, removed with the test
  std::unique_ptr<test_support::GLWindow> _surface;
};

TEST_F(ConfigStartupTest, InitLoadingBuildsAnimationsFromTheSheetAndReadsTheRecord) {
  Config::initLoading();
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  ASSERT_NE(frames->getSpriteFrameByName("fish01_01.png"), nullptr) << "sheet from ini.dat";

  engine::AnimationCache* anims = engine::AnimationCache::getInstance();
  ASSERT_NE(anims->getAnimation("fish01_"), nullptr);
  EXPECT_EQ(frameCount("fish01_"), 2u) << "frame 03 is missing, so 04 is not used";
  EXPECT_FLOAT_EQ(anims->getAnimation("fish01_")->getDelayPerUnit(), 0.1f);
  EXPECT_EQ(frameCount("conn_circle"), 2u);
  // Registered even without frames: caught animation of fish 1, the line
  // effect, and both spellings of fish 2 (the table keeps only the later one).
  for (const char* empty : {"fish01_catch_", "conn_line_h", "fish02_", "fish02b_"}) {
    ASSERT_NE(anims->getAnimation(empty), nullptr) << empty;
    EXPECT_EQ(frameCount(empty), 0u) << empty;
  }
  // No name is formed by adding "_catch" to the frame prefix "fish02_".
  EXPECT_EQ(anims->getAnimation("fish02__catch"), nullptr);

  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.75f);
  // The table holds two records for fish 2, which count as one.
  EXPECT_EQ(Config::getFishCount(), 3);
  EXPECT_EQ(Config::_userInfo.getCoin(), 500) << "default record on a first run";
  EXPECT_EQ(Config::_userInfo.getLvChance(), 10);
}

TEST_F(ConfigStartupTest, StoredSoundSwitchesReachTheSoundManager) {
  // The pair with nothing stored must come first: the store is kept between cases and no key is
  // removed.
  const struct {
    int music;  // -1: not stored
    int effect;
  } cases[] = {{-1, -1}, {0, 1}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    // Drops the manager, so initLoading has to set up a new one from the store instead of finding
    // the switches of the previous case.
    gex::AudioMgr::purgeAudioMgr();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (c.music >= 0) store->setBoolForKey("isMusic", c.music == 1);
    if (c.effect >= 0) store->setBoolForKey("isEffect", c.effect == 1);
    Config::initLoading();
    // Both -1 and 1 expect true: a switch that was never stored counts as on.
    EXPECT_EQ(gex::AudioMgr::sharedAudioMgr()->getIsPlayMusic(), c.music != 0) << c.music;
    EXPECT_EQ(gex::AudioMgr::sharedAudioMgr()->getIsPlayEffect(), c.effect != 0) << c.effect;
  }
}

TEST_F(ConfigStartupTest, NumberedFramesStopAtTheFirstGapAndAtNinetyNine) {
  engine::Texture2D* tex = nullptr;
  {
    const unsigned char px[4] = {255, 255, 255, 255};
    tex = engine::Texture2D::createWithRGBA(px, 1, 1);
  }
  ASSERT_NE(tex, nullptr);
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  char name[32];
  for (int i = 1; i <= 100; ++i) {
    // Two digits at least: 1 gives many_01.png and 100 gives many_100.png.
    std::snprintf(name, sizeof name, "many_%02d.png", i);
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(tex, engine::Rect(0, 0, 1, 1)), name);
  }
  // Frame 03 is missing, so 04 must not be reached, and gap_1.png lacks the leading zero and must
  // not count as the first frame.
  for (const char* n : {"gap_01.png", "gap_02.png", "gap_04.png", "gap_1.png"})
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(tex, engine::Rect(0, 0, 1, 1)), n);

  // Frame 100 is in the cache, so the end at 99 is a limit and not a gap.
  EXPECT_EQ(Config::getAniArray("many_").size(), 99u);
  const std::vector<engine::SpriteFrame*> gap = Config::getAniArray("gap_");
  ASSERT_EQ(gap.size(), 2u);
  EXPECT_EQ(gap[1], frames->getSpriteFrameByName("gap_02.png"));
  EXPECT_TRUE(Config::getAniArray("none_").empty());
}

}  // namespace
