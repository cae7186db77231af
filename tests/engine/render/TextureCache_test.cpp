// Images from files: PNG and JPEG decoded from bytes read through the file
// utilities, cached by name, and refused when missing or broken.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "support/TempDir.h"

namespace {

using namespace engine;
using testing_gl::nearRGB;
using testing_gl::pixelAt;

/// Writes a w x h picture, left half red and right half blue, as PNG or JPEG.
std::string writeImage(const TempDir& dir, const std::string& name, bool jpeg, int w, int h) {
  std::string path = dir.path(name);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      bool left = x < w / 2;
      p[0] = left ? 255 : 0;
      p[1] = 0;
      p[2] = left ? 0 : 255;
      p[3] = 255;
    }
  }
  if (jpeg) IMG_SaveJPG(s, path.c_str(), 95);
  else IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

std::string slurpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TextureCacheTest : public testing_gl::RenderTest {
 protected:
  TempDir dir;
};

TEST_F(TextureCacheTest, DecodesPngAndJpegWithTheirSizes) {
  ASSERT_TRUE(context.ok());
  struct Case {
    const char* file;
    bool jpeg;
    int w, h;
  };
  for (const Case& c : {Case{"tex_a.png", false, 30, 20}, Case{"tex_b.jpg", true, 40, 16}}) {
    SCOPED_TRACE(c.file);
    std::string path = writeImage(dir, c.file, c.jpeg, c.w, c.h);
    Texture2D* t = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(static_cast<float>(c.w), static_cast<float>(c.h)));
    EXPECT_EQ(t->getPixelsWide(), c.w);
    EXPECT_EQ(t->getPixelsHigh(), c.h);
    EXPECT_FLOAT_EQ(t->getMaxS(), 1.f);
    EXPECT_FLOAT_EQ(t->getMaxT(), 1.f);
    EXPECT_EQ(TextureCache::getInstance()->addImage(path), t);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(path), t);

    Sprite* s = Sprite::create(path);
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(Vec2(0.f, 0.f));
    s->setScale(5.f);
    drawFrame(s);
    // Left quarter red, right quarter blue (JPEG may blur the edge, not the middle).
    EXPECT_TRUE(nearRGB(pixelAt(c.w * 5 / 4, c.h * 5 / 2), Color4B(255, 0, 0, 255), 12));
    EXPECT_TRUE(nearRGB(pixelAt(c.w * 5 * 3 / 4, c.h * 5 / 2), Color4B(0, 0, 255, 255), 12));
  }
}

// A sheet the screen never shows costs no decoding: the texture knows its size
// from the PNG header and decodes at its first draw. JPEG is decoded at once.
TEST_F(TextureCacheTest, PngPicturesAreDecodedWhenFirstDrawn) {
  ASSERT_TRUE(context.ok());
  const std::string png = writeImage(dir, "lazy.png", false, 24, 12);
  const std::string jpg = writeImage(dir, "eager.jpg", true, 24, 12);
  Texture2D* lazy = TextureCache::getInstance()->addImage(png);
  Texture2D* eager = TextureCache::getInstance()->addImage(jpg);
  ASSERT_NE(lazy, nullptr);
  ASSERT_NE(eager, nullptr);
  EXPECT_TRUE(lazy->isDecodePending());
  EXPECT_FALSE(eager->isDecodePending());
  EXPECT_EQ(lazy->getContentSize(), Size(24.f, 12.f));

  Sprite* s = Sprite::createWithTexture(lazy);
  ASSERT_NE(s, nullptr);
  s->setAnchorPoint(Vec2(0.f, 0.f));
  s->setScale(5.f);
  drawFrame(s);
  EXPECT_FALSE(lazy->isDecodePending());
  EXPECT_NE(lazy->getName(), 0u);
  EXPECT_TRUE(nearRGB(pixelAt(30, 30), Color4B(255, 0, 0, 255), 4));
  EXPECT_TRUE(nearRGB(pixelAt(90, 30), Color4B(0, 0, 255, 255), 4));
}

// What is uploaded follows what is shown: pictures from files that no frame
// drew for ten seconds give their GL texture back and are read again when
// drawn next, the same; one drawn every frame, and one made from pixels in
// memory (nothing to read it from), keep theirs.
TEST_F(TextureCacheTest, PicturesLeftUndrawnGiveTheirTextureBackAndComeBackWhenDrawn) {
  ASSERT_TRUE(context.ok());
  Texture2D* shown = TextureCache::getInstance()->addImage(writeImage(dir, "shown.png", false, 24, 12));
  Texture2D* left = TextureCache::getInstance()->addImage(writeImage(dir, "left.jpg", true, 24, 12));
  Texture2D* made = testing_gl::makeSolidTexture(Color4B(0, 255, 0, 255));
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(left, nullptr);
  made->retain();
  Sprite* s = Sprite::createWithTexture(shown);
  s->setAnchorPoint(Vec2(0.f, 0.f));
  s->setScale(5.f);
  Sprite* away = Sprite::createWithTexture(left);
  away->setAnchorPoint(Vec2(0.f, 0.f));
  away->setScale(5.f);
  drawFrame(away);
  drawFrame(s);
  EXPECT_NE(made->getName(), 0u);
  const size_t before = Texture2D::uploadedBytes();
  for (uint64_t f = 0; f <= Renderer::kIdleFrames + Renderer::kSweepFrames; ++f) drawFrame(s);
  EXPECT_TRUE(left->isDecodePending());
  EXPECT_FALSE(shown->isDecodePending());
  EXPECT_FALSE(made->isDecodePending());
  EXPECT_EQ(Texture2D::uploadedBytes(), before - 24 * 12 * 4);
  drawFrame(away);
  EXPECT_FALSE(left->isDecodePending());
  EXPECT_TRUE(nearRGB(pixelAt(30, 30), Color4B(255, 0, 0, 255), 8));
  EXPECT_TRUE(nearRGB(pixelAt(90, 30), Color4B(0, 0, 255, 255), 8));
  made->release();
}

// A picture whose file is gone by its first draw, or whose data is damaged
// behind a sound header, draws as nothing instead of failing the frame.
TEST_F(TextureCacheTest, APendingPictureThatCannotBeDecodedHasNoGLTexture) {
  ASSERT_TRUE(context.ok());
  const std::string gone = writeImage(dir, "gone.png", false, 8, 8);
  std::string damaged = slurpFile(writeImage(dir, "damaged.png", false, 8, 8));
  damaged.resize(40);  // the header and no picture data
  const std::string cut = dir.write("cut.png", damaged);
  Texture2D* first = TextureCache::getInstance()->addImage(gone);
  Texture2D* second = TextureCache::getInstance()->addImage(cut);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  std::remove(gone.c_str());
  EXPECT_EQ(first->getName(), 0u);
  EXPECT_EQ(second->getName(), 0u);
  EXPECT_FALSE(second->isDecodePending());
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNothing) {
  ASSERT_TRUE(context.ok());
  std::string broken = dir.path("broken.png");
  std::ofstream(broken) << "this is not an image";
  TextureCache* cache = TextureCache::getInstance();
  EXPECT_EQ(cache->addImage(dir.path("missing.png")), nullptr);
  EXPECT_EQ(cache->addImage(broken), nullptr);
  EXPECT_EQ(cache->addImage(""), nullptr);
  EXPECT_EQ(Sprite::create(broken), nullptr);
  const uint8_t junk[] = {1, 2, 3};
  EXPECT_EQ(Texture2D::createWithImageData(junk, sizeof(junk)), nullptr);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheOnesInUse) {
  ASSERT_TRUE(context.ok());
  std::string kept = writeImage(dir, "kept.png", false, 4, 4);
  std::string dropped = writeImage(dir, "dropped.png", false, 4, 4);
  TextureCache* cache = TextureCache::getInstance();
  RefPtr<Sprite> user(Sprite::create(kept));
  ASSERT_NE(cache->addImage(dropped), nullptr);
  pool.clear();
  cache->removeUnusedTextures();
  EXPECT_NE(cache->getTextureForKey(kept), nullptr);
  EXPECT_EQ(cache->getTextureForKey(dropped), nullptr);
}

}  // namespace
