// Shared set-up of the widget drawing tests: a 960 x 540 offscreen GL
// surface whose pixels are design points, a renderer, images made in code
// (as textures or as PNG files in a temporary folder), and one-frame drawing.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "GLTestContext.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace widget_test {

using engine::Color4B;

/// True when red, green and blue each differ by at most `tolerance`.
inline bool near(const Color4B& a, const Color4B& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

/// An image given as a function of the texel (x from the left, y from the top).
template <typename F>
std::vector<uint8_t> makePixels(int w, int h, F colorAt) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Color4B c = colorAt(x, y);
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  }
  return px;
}

inline void savePng(const std::vector<uint8_t>& rgba, int w, int h, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32,
                                                      w * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << path;
  SDL_FreeSurface(s);
}

class WidgetDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_gl.ok()) << SDL_GetError();
    _renderer.setDesignSize(engine::Size(960, 540));
    engine::GLProgramCache::getInstance()->loadDefaultPrograms();
    _dir = std::filesystem::temp_directory_path() /
           ("widget_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_dir);
  }
  void TearDown() override {
    // Textures and programs belong to this test's GL context: drop them while
    // it is alive, or the next context would free its own objects by old names.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::GLProgramCache::destroyInstance();
    std::filesystem::remove_all(_dir);
  }

  /// Draws one frame of `root` on black.
  void drawFrame(engine::Node* root) {
    _renderer.beginFrame(engine::Color4F(0.f, 0.f, 0.f, 1.f));
    root->visit(_renderer, engine::AffineTransform::identity());
    _renderer.endFrame();
  }
  std::string file(const std::string& name) const { return (_dir / name).string(); }
  /// Saves a screenshot of the frame for a look by eye (build/<dir>/widget-shots).
  void keepShot(const std::string& name) {
    std::vector<uint8_t> px(960 * 540 * 4);
    glReadPixels(0, 0, 960, 540, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<uint8_t> flipped(px.size());
    for (int y = 0; y < 540; ++y)
      std::copy_n(&px[static_cast<size_t>(539 - y) * 960 * 4], 960 * 4, &flipped[static_cast<size_t>(y) * 960 * 4]);
    std::filesystem::create_directories(std::string(GAME_BINARY_DIR) + "/widget-shots");
    savePng(flipped, 960, 540, std::string(GAME_BINARY_DIR) + "/widget-shots/" + name + ".png");
  }

  testing_gl::GLTestContext _gl{960, 540};
  engine::AutoreleasePool _pool;
  engine::Renderer _renderer;
  std::filesystem::path _dir;
};

}  // namespace widget_test
