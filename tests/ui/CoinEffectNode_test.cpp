// The counting coin reward on the game's own layouts: the count per frame
// for large and small rewards and for none, the label showing it, a frozen
// clock counting nothing, each coin layout drawn over the sea, and each win
// playing its own jingle.
#include "ui/CoinEffectNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "EffectTestEnv.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "ui/CoinShower.h"
#include "ui/WidgetLookup.h"

namespace {

class CoinEffectNodeTest : public effect_test::ContentTest {};

TEST_F(CoinEffectNodeTest, TheCountReachesTheAmountWhateverItIs) {
  const struct {
    const char* name;
    int amount;
    float dt;
    int frames;
    int perFrame;  ///< what each frame adds until the amount is reached
  } cases[] = {
      {"1000 at 60 frames a second: 20 a frame, all of it after 50 frames", 1000, 1.f / 60.f, 60, 20},
      {"40: too small for 0.8 s, one a frame instead of staying at 0", 40, 1.f / 60.f, 60, 1},
      {"nothing won", 0, 1.f / 60.f, 10, 0},
      {"a frozen clock counts nothing", 1000, 0.f, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoinEffectNode* node = CoinEffectNode::createInst(0, c.amount);
    ASSERT_NE(node, nullptr);
    scene()->addChild(node);
    engine::LabelAtlas* label = ui::findWidget(node->getWidgets(), "coin_txt").asLabelAtlas();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0");
    for (int k = 1; k <= c.frames; ++k) {
      frame(c.dt);
      const int want = std::min(c.amount, k * c.perFrame);
      ASSERT_EQ(node->getShown(), want) << "frame " << k;
      ASSERT_EQ(label->getString(), std::to_string(want)) << "frame " << k;
    }
    node->removeFromParent();
  }
}

TEST_F(CoinEffectNodeTest, EachWinThrowsMoreCoinsAndAllReachTheCounterBeforeItGoes) {
  int fewer = 0;
  float shorter = 0.f;
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CoinEffectNode* node = CoinEffectNode::createInst(kind, 1000);
    ASSERT_NE(node, nullptr);
    CoinShower* shower = node->getShower();
    ASSERT_NE(shower, nullptr);
    node->setPosition(480.f, 270.f);
    node->setCounter(engine::Vec2(200.f, 25.f));
    int pulses = 0;
    node->setOnCoinHome([&pulses] { ++pulses; });
    scene()->addChild(node);
    EXPECT_GT(shower->coinCount(), fewer) << "more coins than the tier below";
    EXPECT_GT(CoinEffectNode::shownTime(kind), shorter + 0.5f) << "and longer on the screen";
    fewer = shower->coinCount();
    shorter = CoinEffectNode::shownTime(kind);
    // Half-way the coins are out: in the air or lying where they fell.
    const float shown = CoinEffectNode::shownTime(kind);
    frames(static_cast<int>(shown * 0.35f * 60.f), 1.f / 60.f);
    EXPECT_GT(shower->coinsOut(), shower->coinCount() / 2);
    frames(static_cast<int>(shown * 0.65f * 60.f) - 2, 1.f / 60.f);
    EXPECT_EQ(shower->coinsHome(), shower->coinCount()) << "every coin home before the burst goes";
    EXPECT_EQ(pulses, shower->coinCount()) << "one pulse of the counter a coin";
    node->removeFromParent();
  }
}

TEST_F(CoinEffectNodeTest, EachCoinLayoutOverTheSea) {
  engine::Sprite* sea = engine::Sprite::create("gres/map_bg_0.jpg");
  ASSERT_NE(sea, nullptr);
  sea->setAnchorPoint(engine::Vec2(0.f, 0.f));
  scene()->addChild(sea);
  // The widest amounts each kind is for: 5x, 10x and 20x a shot of the
  // dearest cannon at the largest multiplier, and more.
  const int amounts[] = {188000, 1560000, 3880000};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CoinEffectNode* node = CoinEffectNode::createInst(kind, amounts[kind]);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(ui::findWidget(node->getWidgets(), "coin_txt").asLabelAtlas(), nullptr)
        << "the layout of every kind has the counter";
    node->setPosition(480.f, 270.f);
    scene()->addChild(node, 88, 88);
    frames(36, 1.f / 60.f);  // 0.6 s: still counting, the burst under way
    EXPECT_LT(node->getShown(), amounts[kind]);
    EXPECT_TRUE(effect_test::saveShot("coin_effect_" + std::to_string(kind) + "_counting", 960, 540));
    frames(30, 1.f / 60.f);
    EXPECT_EQ(node->getShown(), amounts[kind]);
    EXPECT_TRUE(effect_test::saveShot("coin_effect_" + std::to_string(kind), 960, 540));
    node->removeFromParent();
  }
  // A kind without a layout still counts, with nothing to show it on.
  CoinEffectNode* bare = CoinEffectNode::createInst(99, 50);
  ASSERT_NE(bare, nullptr);
  scene()->addChild(bare);
  frames(60, 1.f / 60.f);
  EXPECT_EQ(bare->getShown(), 50);
  EXPECT_TRUE(bare->getWidgets().empty());
}

/// A sound output that notes the bytes of every effect it is asked to play.
class NotingEar : public engine::AudioDevice {
 public:
  std::vector<std::vector<uint8_t>> played;

  bool open() override { return true; }
  void close() override {}
  bool loadMusic(std::vector<uint8_t>) override { return true; }
  void unloadMusic() override {}
  void playMusic(bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  bool isMusicPlaying() const override { return false; }
  void setMusicVolume(float) override {}
  SoundId loadSound(const std::vector<uint8_t>& bytes) override {
    _sounds.push_back(bytes);
    return static_cast<SoundId>(_sounds.size());
  }
  void unloadSound(SoundId) override {}
  VoiceId play(SoundId sound, bool) override {
    played.push_back(_sounds.at(sound - 1));
    return static_cast<VoiceId>(played.size());
  }
  void pause(VoiceId) override {}
  void resume(VoiceId) override {}
  void stop(VoiceId) override {}
  bool isPlaying(VoiceId) const override { return false; }
  void pauseAll() override {}
  void resumeAll() override {}
  void stopAll() override {}
  void setEffectsVolume(float) override {}

 private:
  std::vector<std::vector<uint8_t>> _sounds;
};

TEST_F(CoinEffectNodeTest, EachWinPlaysAJingleOfItsOwnAsItTakesTheStage) {
  engine::AudioEngine::end();  // the player opens the ear below on its first play
  NotingEar ear;
  engine::Platform::Services services = engine::Platform::services();
  services.audio = &ear;
  {
    engine::ScopedPlatform platform(services);
    const char* const jingles[] = {"audio/sfx_win_big.mp3", "audio/sfx_win_super.mp3", "audio/sfx_win_mega.mp3"};
    std::set<std::vector<uint8_t>> heard;
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE(jingles[kind]);
      CoinEffectNode* node = CoinEffectNode::createInst(kind, 1000);
      ASSERT_NE(node, nullptr);
      EXPECT_TRUE(ear.played.empty()) << "nothing before the win is shown";
      scene()->addChild(node, 88, 88);
      frames(30, 1.f / 60.f);
      ASSERT_EQ(ear.played.size(), 1u) << "one jingle, once";
      const std::vector<uint8_t> file = engine::FileUtils::getInstance()->getDataFromFile(jingles[kind]);
      ASSERT_FALSE(file.empty());
      EXPECT_EQ(ear.played[0], file);
      heard.insert(ear.played[0]);
      ear.played.clear();
      node->removeFromParent();
    }
    EXPECT_EQ(heard.size(), 3u) << "three different jingles";
    engine::AudioEngine::end();
  }
}

}  // namespace
