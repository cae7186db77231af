// After the GL context is lost and a new one made, cached state, programs
// and textures (from files, from raw pixels and from image bytes held in
// memory) are rebuilt, drawing works again, and the come-to-foreground
// notification is posted once.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "support/TempDir.h"

namespace {

using namespace engine;
using testing_gl::nearRGB;
using testing_gl::pixelAt;

/// A 4 x 4 PNG file of one colour.
void writeSolidPng(const std::string& file, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

TEST(GraphicsResetTest, EverythingDrawsAgainInANewContext) {
  auto context = std::make_unique<testing_gl::GLTestContext>();
  ASSERT_TRUE(context->ok());
  TempDir dir;
  std::string file = dir.path("reset_green.png");
  writeSolidPng(file, 0, 255, 0);
  // Image bytes that exist only in memory by the time the context is lost.
  std::string scratch = dir.path("reset_yellow.png");
  writeSolidPng(scratch, 255, 255, 0);
  std::ifstream in(scratch, std::ios::binary);
  const std::vector<uint8_t> yellowPng((std::istreambuf_iterator<char>(in)), {});
  in.close();
  std::remove(scratch.c_str());
  int notified = 0;
  int observer = 0;
  NotificationCenter::getInstance()->addObserver(
      &observer, [&](Ref*) { ++notified; }, kEventComeToForeground);
  {
    AutoreleasePool pool;
    auto renderer = std::make_unique<Renderer>();
    renderer->setDesignSize(Size(960.f, 540.f));
    applyDefaultGLState();
    RefPtr<Node> root(Node::create());
    Sprite* fromFile = Sprite::create(file);
    ASSERT_NE(fromFile, nullptr);
    fromFile->setPosition(100.f, 100.f);
    fromFile->setScale(10.f);
    Sprite* fromPixels = Sprite::createWithTexture(testing_gl::makeSolidTexture(Color4B(255, 0, 0, 255)));
    fromPixels->setPosition(300.f, 100.f);
    fromPixels->setScale(10.f);
    Sprite* greyed = Sprite::create(file);
    greyed->setGLProgram(GLProgramCache::getInstance()->getProgram(kShaderGrey));
    greyed->setPosition(500.f, 100.f);
    greyed->setScale(10.f);
    Sprite* fromBytes =
        Sprite::createWithTexture(Texture2D::createWithImageData(yellowPng.data(), yellowPng.size()));
    ASSERT_NE(fromBytes, nullptr);
    fromBytes->setPosition(700.f, 100.f);
    fromBytes->setScale(10.f);
    root->addChild(fromFile);
    root->addChild(fromPixels);
    root->addChild(greyed);
    root->addChild(fromBytes);

    // The surface goes away with every GL object in it; a new one comes.
    context.reset();
    context = std::make_unique<testing_gl::GLTestContext>(960, 540, /*freshCaches=*/false);
    ASSERT_TRUE(context->ok());
    reloadGraphicsAfterContextLoss(renderer.get());
    EXPECT_EQ(notified, 1);

    renderer->beginFrame();
    root->visit(*renderer, AffineTransform::identity());
    renderer->endFrame();
    EXPECT_TRUE(nearRGB(pixelAt(100, 100), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(nearRGB(pixelAt(300, 100), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(nearRGB(pixelAt(500, 100), Color4B(150, 150, 150, 255), 2));
    EXPECT_TRUE(nearRGB(pixelAt(700, 100), Color4B(255, 255, 0, 255)));
    root.reset();
    renderer.reset();
    pool.clear();
    TextureCache::destroyInstance();
    GLProgramCache::destroyInstance();
  }
  NotificationCenter::getInstance()->removeObserver(&observer, kEventComeToForeground);
}

}  // namespace
