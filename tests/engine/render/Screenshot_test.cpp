// Screenshots: the frame buffer written as a PNG, the right way up.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "GLTestContext.h"
#include "engine/nodes/Sprite.h"
#include "host/desktop/platform/Screenshot.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

// Draws a four-colour sprite through the shared render fixture, saves the frame buffer as a PNG
// and loads it again to probe single pixels. OpenGL counts rows from the bottom and a PNG from the
// top, so a missing flip would move the colours. The frame must be drawn before the save reads it.
class ScreenshotTest : public testing_gl::RenderTest {};

TEST_F(ScreenshotTest, PngShowsTheFrameWithTheTopRowFirst) {
  ASSERT_TRUE(context.ok());
  // Quadrant sprite near the top-left corner: red above blue.
  Sprite* s = Sprite::createWithTexture(testing_gl::makeQuadrantTexture());
  // The 4 x 4 texture at scale 10 covers 40 x 40 points around its position. Row 440 from the
  // bottom is row 540 - 440 = 100 of the picture, so probes at 90 and 110 land inside the
  // quadrants.
  s->setPosition(100.f, 440.f);
  s->setScale(10.f);
  drawFrame(s);
  TempDir dir;
  std::string path = dir.path("shot.png");
  ASSERT_TRUE(host::saveScreenshot(path, 960, 540));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 960);
  EXPECT_EQ(img->h, 540);
  auto at = [img](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  };
  struct Probe {
    int x, y;  ///< picture pixels, y down
    Color4B color;
  };
  for (const Probe& p : {Probe{90, 90, {255, 0, 0, 255}}, Probe{110, 90, {0, 255, 0, 255}},
                         Probe{90, 110, {0, 0, 255, 255}}, Probe{500, 400, {0, 0, 0, 255}}}) {
    EXPECT_TRUE(testing_gl::nearRGB(at(p.x, p.y), p.color))
        << p.x << "," << p.y << " got " << int(at(p.x, p.y).r) << "," << int(at(p.x, p.y).g) << ","
        << int(at(p.x, p.y).b);
    EXPECT_EQ(at(p.x, p.y).a, 255);
  }
  SDL_FreeSurface(img);
  EXPECT_FALSE(host::saveScreenshot("/no/such/folder/shot.png", 960, 540));
}

}  // namespace
