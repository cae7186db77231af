// Every font, character map, sound and particle description the generators
// promise is in the built resource tree and reads back the way the game
// reads it: fonts through the engine's font parser with their pages, sounds
// through SDL2_mixer, particle descriptions through the engine's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PropertyList.h"
#include "tools/DecodedSound.h"
#include "tools/sheetpack/Image.h"

namespace {

const std::string kRes = GAME_RES_DIR;

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

/// True when some texel inside the rectangle is not fully transparent.
bool hasInk(const sheetpack::Image& image, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (image.alphaAt(x, y) > 32) return true;
  return false;
}

class MediaFiles : public ::testing::Test {
 protected:
  void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({kRes + "/"}); }
  void TearDown() override {
    engine::BMFontConfiguration::purgeCachedFonts();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }
};

struct FontCase {
  const char* file;
  const char* mustHave;  ///< characters the game writes with it
  bool fullAscii;        ///< every printable ASCII character
};

TEST_F(MediaFiles, BitmapFontsParseAndTheirGlyphsShowInk) {
  const FontCase fonts[] = {
      // Every font writes a multiplier with the one true "×", as the
      // character maps draw it.
      {"gres/font/font_title.fnt", "LEVEL UP! ×", true},
      {"gres/font/font_num.fnt", "0123456789+-×/:%", true},
      {"gres/font/font_desc.fnt", "Catch fish, win coins. ×2", true},
  };
  for (const FontCase& f : fonts) {
    SCOPED_TRACE(f.file);
    engine::BMFontConfiguration* font = engine::BMFontConfiguration::getOrLoad(f.file);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    const sheetpack::Image page = sheetpack::loadPng(kRes + "/" + font->getPageFiles()[0]);
    ASSERT_FALSE(page.empty()) << font->getPageFiles()[0];
    EXPECT_GT(font->getLineHeight(), font->getBase());
    std::vector<uint32_t> chars = engine::decodeUtf8(f.mustHave);
    if (f.fullAscii)
      for (uint32_t c = 32; c < 127; ++c) chars.push_back(c);
    for (uint32_t c : chars) {
      const engine::BMFontGlyph* g = font->glyph(c);
      ASSERT_NE(g, nullptr) << "missing U+" << std::hex << c;
      EXPECT_GT(g->xAdvance, 0.f) << c;
      if (c == ' ') continue;
      const int x = static_cast<int>(g->rect.origin.x), y = static_cast<int>(g->rect.origin.y);
      const int w = static_cast<int>(g->rect.size.width), h = static_cast<int>(g->rect.size.height);
      ASSERT_TRUE(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= page.width && y + h <= page.height) << c;
      EXPECT_TRUE(hasInk(page, x, y, w, h)) << c;
      // The painted glyph stays inside its line.
      EXPECT_GE(g->yOffset, 0.f) << c;
      EXPECT_LE(g->yOffset + h, font->getLineHeight() + 1.f) << c;
    }
  }
}

struct MapCase {
  const char* file;
  int itemW, itemH;
};

TEST_F(MediaFiles, CharacterMapsHaveOneInkedCellPerCharacterFromZeroToGreaterThan) {
  const MapCase maps[] = {{"gres/font/atlas_gold.png", 36, 44},   {"gres/font/atlas_gold_s.png", 24, 30},
                          {"gres/font/atlas_white.png", 24, 30},  {"gres/font/atlas_blue.png", 24, 30},
                          {"gres/font/atlas_red.png", 24, 30}};
  const int cells = '>' - '0' + 1;
  for (const MapCase& m : maps) {
    SCOPED_TRACE(m.file);
    const sheetpack::Image image = sheetpack::loadPng(kRes + "/" + m.file);
    ASSERT_EQ(image.height, m.itemH);
    ASSERT_EQ(image.width, cells * m.itemW);
    for (int i = 0; i < cells; ++i) {
      EXPECT_TRUE(hasInk(image, i * m.itemW, 0, m.itemW, m.itemH)) << "cell " << i;
      // Nothing touches the cell's side edges, so neighbours never bleed in.
      EXPECT_FALSE(hasInk(image, i * m.itemW, 0, 1, m.itemH)) << "cell " << i;
      EXPECT_FALSE(hasInk(image, (i + 1) * m.itemW - 1, 0, 1, m.itemH)) << "cell " << i;
    }
  }
}

std::vector<std::string> soundEffectNames() {
  std::vector<std::string> names = {"sfx_button", "sfx_coin", "sfx_coins", "sfx_shot_laser", "sfx_shot_vortex",
                                    "sfx_net", "sfx_catch", "sfx_levelup", "sfx_item", "sfx_skill_pause",
                                    "sfx_skill_fast", "sfx_skill_aim", "sfx_skill_fz", "sfx_skill_super",
                                    "sfx_bomb", "sfx_lightning", "sfx_win_big", "sfx_win_super",
                                    "sfx_win_mega"};
  for (int n = 1; n <= 7; ++n) names.push_back("sfx_shot_" + std::to_string(n));
  return names;
}

TEST_F(MediaFiles, EachWinJingleIsGranderThanTheLast) {
  double last = 0.0;
  for (const char* name : {"sfx_win_big", "sfx_win_super", "sfx_win_mega"}) {
    SCOPED_TRACE(name);
    const DecodedSound s = decodeSound(readBytes(kRes + "/audio/" + std::string(name) + ".mp3"));
    EXPECT_GT(s.seconds(), last + 0.4) << "longer than the tier below";
    last = s.seconds();
  }
}

TEST_F(MediaFiles, SoundEffectsDecodeToAudibleShortSounds) {
  for (const std::string& name : soundEffectNames()) {
    SCOPED_TRACE(name);
    const DecodedSound s = decodeSound(readBytes(kRes + "/audio/" + name + ".mp3"));
    ASSERT_GT(s.frames(), 0u);
    EXPECT_LT(s.seconds(), 3.0);
    EXPECT_GT(s.peak(), 0.3f);
    // Effects end in silence rather than on a cut.
    EXPECT_LT(s.rms(s.frames() - 441, 441), 0.02f);
  }
}

TEST_F(MediaFiles, MusicTracksLastAMinuteAndAHalfAndLoopWithoutAClickOrGap) {
  for (const char* name : {"bgm_opening", "bgm_scene2"}) {
    SCOPED_TRACE(name);
    const DecodedSound s = decodeSound(readBytes(kRes + "/audio/" + name + ".mp3"));
    ASSERT_GE(s.seconds(), 90.0);
    // Audible, though levelled to sit under the effects.
    EXPECT_GT(s.peak(), 0.25f);
    EXPECT_LT(seamJumpRatio(s.left), 2.f);
    EXPECT_LT(seamJumpRatio(s.right), 2.f);
    // Nor a small jump that only shows against the samples beside the seam.
    EXPECT_LT(localSeamRatio(s.left), 1.6f);
    EXPECT_LT(localSeamRatio(s.right), 1.6f);
    // No silent gap at either end: the first and last 20 ms carry music.
    const float whole = s.rms(0, s.frames());
    EXPECT_GT(s.rms(0, 882), 0.1f * whole);
    EXPECT_GT(s.rms(s.frames() - 882, 882), 0.1f * whole);
  }
}

/// Level of a sound in dBFS: the RMS of its loudest 300 ms (both channels).
double loudnessDb(const DecodedSound& s, size_t window = 13230) {
  window = std::min(window, s.frames());
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < s.frames(); ++i) {
    sum += s.left[i] * s.left[i] + s.right[i] * s.right[i];
    if (i >= window) sum -= s.left[i - window] * s.left[i - window] + s.right[i - window] * s.right[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return 10.0 * std::log10(std::max(best / (2.0 * window), 1e-12));
}

double meanOf(const std::vector<float>& v) {
  double sum = 0.0;
  for (float x : v) sum += x;
  return v.empty() ? 0.0 : sum / v.size();
}

TEST_F(MediaFiles, EverySoundIsCentredAndLevelledForTheMix) {
  std::vector<double> effects;
  std::map<std::string, double> skills;
  for (const std::string& name : soundEffectNames()) {
    SCOPED_TRACE(name);
    const DecodedSound s = decodeSound(readBytes(kRes + "/audio/" + name + ".mp3"));
    ASSERT_GT(s.frames(), 0u);
    // No constant offset: it wastes headroom and thumps when a sound starts.
    EXPECT_LT(std::fabs(meanOf(s.left)), 0.005);
    EXPECT_LE(s.peak(), 0.95f);
    const double level = loudnessDb(s);
    EXPECT_GE(level, -19.0);
    EXPECT_LE(level, -11.0);
    effects.push_back(level);
    if (name.rfind("sfx_skill_", 0) == 0) skills[name] = level;
  }
  ASSERT_FALSE(effects.empty());
  // The skill sounds are heard side by side: none stands far below the rest.
  for (const auto& a : skills)
    for (const auto& b : skills) EXPECT_LT(std::fabs(a.second - b.second), 3.0) << a.first << " / " << b.first;
  std::sort(effects.begin(), effects.end());
  const double typicalEffect = effects[effects.size() / 2];
  for (const char* name : {"bgm_opening", "bgm_scene2"}) {
    SCOPED_TRACE(name);
    const DecodedSound s = decodeSound(readBytes(kRes + "/audio/" + name + ".mp3"));
    ASSERT_GT(s.frames(), 0u);
    EXPECT_LT(std::fabs(meanOf(s.left)), 0.005);
    EXPECT_LT(std::fabs(meanOf(s.right)), 0.005);
    EXPECT_LE(s.peak(), 0.95f);
    // Music sits under the effects: its average level clearly below theirs.
    const double average = loudnessDb(s, s.frames());
    EXPECT_GE(average, -26.0);
    EXPECT_LE(average, typicalEffect - 4.0);
  }
  // The title music opens softly rather than on a full downbeat.
  const DecodedSound title = decodeSound(readBytes(kRes + "/audio/bgm_opening.mp3"));
  EXPECT_LT(title.rms(0, 22050), 0.6f * title.rms(0, title.frames()));
}

TEST_F(MediaFiles, ParticleDescriptionsReadAndTheirImagesLoad) {
  for (const char* name : {"bubbles", "sparkles", "coin_burst", "ink"}) {
    SCOPED_TRACE(name);
    const std::string path = kRes + "/gres/particle/" + name + ".plist";
    const engine::PlistValue dict = engine::parsePropertyList(readBytes(path));
    engine::ParticleConfig config;
    ASSERT_TRUE(engine::readParticleConfig(dict, config));
    EXPECT_GT(config.life, 0.f);
    EXPECT_GT(config.startColor.a, 0.f);
    ASSERT_FALSE(config.textureFileName.empty());
    const sheetpack::Image image = sheetpack::loadPng(kRes + "/gres/particle/" + config.textureFileName);
    EXPECT_FALSE(image.empty()) << config.textureFileName;
  }
}

}  // namespace
