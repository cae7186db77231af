// Shared set-up of the title scene and effect node tests: a hidden GL ES 2
// window with the director drawing into it through a 960 x 540 design view,
// the built resource tree as the only search path with the title, panel,
// item and coin sheets loaded, the data tables, a scratch user-default store,
// and a way to keep the drawn frame as a picture for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "support/RenderContext.h"
#include "support/TempDir.h"

#include "engine/render/GLView.h"

namespace engine {
class Node;
class Texture2D;
class Scene;
class Touch;
}  // namespace engine

namespace effect_test {

/// Writes the window's width x height pixels from (0, 0) to
/// <build>/shots/ui/<name>.png; false when it could not.
bool saveShot(const std::string& name, int width, int height);

/// A w x h picture whose colour tells where on it a pixel lies: red grows
/// from 0 at the left to 255 at the right, green from 0 at the bottom to 255
/// at the top, blue is `blue` (autoreleased).
engine::Texture2D* gradientTexture(int w, int h, uint8_t blue);

/// Number of places where two buffers of the same length differ (all of
/// them when the lengths differ).
size_t countDifferences(const std::vector<float>& a, const std::vector<float>& b);

class ContentTest : public ::testing::Test {
 protected:
  /// Window of the design size unless a test needs another.
  explicit ContentTest(int width = 960, int height = 540);
  ~ContentTest() override;

  /// A running scene to add nodes to.
  engine::Scene* scene();
  /// One director frame of dt seconds, drawn into the window.
  void frame(float dt);
  void frames(int count, float dt);
  /// A fresh director drawing into the same window (its flags, scenes and
  /// clocks start over).
  void resetDirector();

  // Touches at design points, through the engine's touch dispatcher.
  engine::Touch* touchDown(float x, float y);
  void touchMove(engine::Touch* touch, float x, float y);
  void touchUp(engine::Touch* touch);

  int _width;
  int _height;
  TempDir _dir;
  std::unique_ptr<test_support::RenderContext> _gl;
  engine::RefPtr<engine::GLView> _view;
  engine::AutoreleasePool _pool;
};

}  // namespace effect_test
