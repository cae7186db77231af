// The generated fonts, character maps and particles drawn by the engine on
// a sea-blue screen, read back from the frame buffer: gold text is gold, the
// character map's sign cells show their signs, particles show up around
// their emitters. The frame is kept as media-shots/media_preview.png.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "support/GLWindow.h"

namespace {

using engine::Color4B;
using engine::Vec2;

const Color4B kSea(18, 78, 140, 255);

/// A hidden 960 x 540 GL ES 2 window whose pixels are design points.
class MediaDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shared hidden surface; it empties the caches of an earlier context.
    _surface = std::make_unique<test_support::GLWindow>(960, 540);
    ASSERT_TRUE(_surface->ok()) << SDL_GetError();
    _renderer.setDesignSize(engine::Size(960, 540));
    engine::GLProgramCache::getInstance()->loadDefaultPrograms();
    engine::FileUtils::getInstance()->setSearchPaths({std::string(GAME_RES_DIR) + "/"});
  }
  void TearDown() override {
    engine::BMFontConfiguration::purgeCachedFonts();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::GLProgramCache::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({});
    _pool.clear();
    _surface.reset();
  }

  void drawFrame(engine::Node* root) {
    _renderer.beginFrame(engine::Color4F(0.f, 0.f, 0.f, 1.f));
    root->visit(_renderer, engine::AffineTransform::identity());
    _renderer.endFrame();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    _pixels.assign(960 * 540 * 4, 0);
    glReadPixels(0, 0, 960, 540, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
  }
  /// Pixel of the last frame, y from the bottom.
  Color4B at(int x, int y) const {
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * 960 + x) * 4];
    return Color4B(p[0], p[1], p[2], 255);
  }
  bool isSea(const Color4B& c) const {
    return std::abs(c.r - kSea.r) <= 4 && std::abs(c.g - kSea.g) <= 4 && std::abs(c.b - kSea.b) <= 4;
  }
  /// Pixels in the box (x, y from the bottom) that are not the sea.
  int inkIn(int x0, int y0, int w, int h) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += isSea(at(x, y)) ? 0 : 1;
    return n;
  }
  /// Pixels in the box where red clearly leads blue and green sits between: gold.
  int goldIn(int x0, int y0, int w, int h) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const Color4B c = at(x, y);
        n += (c.r > 200 && c.g > 100 && c.b < 120 && c.r >= c.g && c.g > c.b) ? 1 : 0;
      }
    return n;
  }
  void keepShot(const std::string& name) {
    std::vector<uint8_t> flipped(_pixels.size());
    for (int y = 0; y < 540; ++y)
      std::copy_n(&_pixels[static_cast<size_t>(539 - y) * 960 * 4], 960 * 4, &flipped[static_cast<size_t>(y) * 960 * 4]);
    // The screen is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    const std::string dir = std::string(GAME_BINARY_DIR) + "/media-shots";
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), 960, 540, 32, 960 * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    IMG_SavePNG(s, (dir + "/" + name + ".png").c_str());
    SDL_FreeSurface(s);
  }

  std::unique_ptr<test_support::GLWindow> _surface;
  engine::AutoreleasePool _pool;
  engine::Renderer _renderer;
  std::vector<uint8_t> _pixels;
};

engine::Node* place(engine::Node* parent, engine::Node* child, float x, float y) {
  child->setAnchorPoint(Vec2(0, 0));
  child->setPosition(Vec2(x, y));
  parent->addChild(child);
  return child;
}

TEST_F(MediaDrawing, FontsMapsAndParticlesOnTheSea) {
  engine::Node* root = engine::LayerColor::create(kSea, 960, 540);
  auto* title = engine::LabelBMFont::create("DEEP SEA HUNTER", "gres/font/font_title.fnt");
  auto* num = engine::LabelBMFont::create("Coins 1,234,567  Lv 28  x100", "gres/font/font_num.fnt");
  auto* desc = engine::LabelBMFont::create("Catch the golden shark for 300 times your bet! (Press ~ to aim.)",
                                           "gres/font/font_desc.fnt");
  ASSERT_TRUE(title && num && desc);
  place(root, title, 40, 450);
  place(root, num, 40, 400);
  place(root, desc, 40, 360);
  struct Map {
    const char* file;
    int w, h;
    float y;
  };
  const Map maps[] = {{"gres/font/atlas_gold.png", 36, 44, 290}, {"gres/font/atlas_gold_s.png", 24, 30, 250},
                      {"gres/font/atlas_white.png", 24, 30, 210}, {"gres/font/atlas_blue.png", 24, 30, 170},
                      {"gres/font/atlas_red.png", 24, 30, 130}};
  std::vector<engine::LabelAtlas*> atlases;
  for (const Map& m : maps) {
    auto* label = engine::LabelAtlas::create("0123456789:;<=>", m.file, m.w, m.h, '0');
    ASSERT_NE(label, nullptr) << m.file;
    ASSERT_NE(label->getTexture(), nullptr) << m.file;
    place(root, label, 40, m.y);
    atlases.push_back(label);
  }
  const char* systems[] = {"gres/particle/bubbles.plist", "gres/particle/sparkles.plist",
                           "gres/particle/coin_burst.plist", "gres/particle/ink.plist"};
  const Vec2 spots[] = {{700, 0}, {700, 200}, {820, 60}, {880, 300}};
  for (int i = 0; i < 4; ++i) {
    engine::ParticleSystemQuad* ps = engine::ParticleSystemQuad::create(systems[i]);
    ASSERT_NE(ps, nullptr) << systems[i];
    ASSERT_NE(ps->getTexture(), nullptr) << systems[i];
    if (i > 0) ps->setPosition(spots[i]);
    root->addChild(ps);
    for (int step = 0; step < 30; ++step) ps->update(1.f / 60.f);
    EXPECT_GT(ps->getParticleCount(), 0u) << systems[i];
  }
  drawFrame(root);
  keepShot("media_preview");

  // The title is gold and sits on its line; below it, the sea.
  EXPECT_GT(goldIn(40, 450, 400, title->getContentSize().height), 400);
  EXPECT_EQ(inkIn(40, 440, 400, 4), 0);
  EXPECT_GT(inkIn(40, 400, 300, 30), 300);
  EXPECT_GT(inkIn(40, 360, 400, 24), 300);
  // The gold map's digits are gold; its last cell ('>') is a plus sign:
  // inked through the middle, clear in the corners.
  EXPECT_GT(goldIn(40, 290, 36 * 10, 44), 1000);
  const int plusX = 40 + 36 * 14, plusY = 290;
  EXPECT_GT(inkIn(plusX + 16, plusY + 20, 4, 4), 8);
  EXPECT_EQ(inkIn(plusX + 1, plusY + 1, 5, 5), 0);
  EXPECT_EQ(inkIn(plusX + 30, plusY + 38, 5, 5), 0);
  // Every map's label draws ink in each of its cells.
  for (size_t m = 0; m < atlases.size(); ++m)
    for (int cell = 0; cell < 15; ++cell)
      EXPECT_GT(inkIn(40 + cell * maps[m].w, static_cast<int>(maps[m].y), maps[m].w, maps[m].h), 20)
          << maps[m].file << " cell " << cell;
  // Sparkles glow around their emitter.
  EXPECT_GT(inkIn(640, 140, 120, 120), 100);
}

}  // namespace
