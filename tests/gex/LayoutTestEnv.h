// Shared set-up of the layout, action, grid and scroll tests: a GL context
// (sprites need textures), a director with a 960 x 540 view and a running
// scene driven frame by frame, the fixtures folder as the only search path,
// and fresh document, frame and armature caches for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GexGLContext.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "gex/EditorMgr.h"

namespace engine {
class GLView;
}

namespace gex_layout_test {

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest();
  ~LayoutTest() override;

  /// The running scene (nodes added to it run their actions and timers).
  engine::Scene* scene() const { return _scene; }
  /// Runs `frames` director frames of `dt` seconds each.
  void step(float dt, int frames = 1);
  /// Builds `path` into a fresh node added to the running scene; returns that node.
  engine::Node* loadIntoScene(const std::string& path);
  /// The node registered as `name` by the last loads (nullptr when none).
  engine::Node* widget(const std::string& name) const;
  /// Whether `name` is registered at all (with or without a node).
  bool registered(const std::string& name) const;

  gex_test::GexGLContext gl;
  engine::AutoreleasePool pool;
  gex::EditorMgr* mgr = nullptr;
  engine::GLView* view = nullptr;

 private:
  engine::Scene* _scene = nullptr;
};

}  // namespace gex_layout_test
