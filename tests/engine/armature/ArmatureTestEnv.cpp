// GL surface and fixture registration for the armature tests.
#include "ArmatureTestEnv.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/armature/ArmatureDataManager.h"
#include "support/GLWindow.h"

namespace armature_test {
namespace {

// Owns the GL surface for the whole test program: gtest runs SetUp before the first test and
// TearDown after the last.
class GLEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    surface = std::make_unique<test_support::GLWindow>(kSurfaceWidth, kSurfaceHeight, false);
  }
  void TearDown() override {
    // The store goes first, so whatever it releases on the way out still finds a live GL context.
    engine::ArmatureDataManager::destroyInstance();
    surface.reset();
  }
  std::unique_ptr<test_support::GLWindow> surface;
};

// Registered during static initialisation, ahead of the test run. gtest owns and deletes the
// object, so g_env is a borrowed pointer.
GLEnvironment* g_env =
    static_cast<GLEnvironment*>(testing::AddGlobalTestEnvironment(new GLEnvironment));

}  // namespace

std::string fixturePath(const std::string& name) { return std::string(kFixtureDir) + "/" + name; }

// The pointer is null before SetUp and after TearDown, so it is tested before ok().
bool haveGL() { return g_env->surface && g_env->surface->ok(); }

void registerFixture() {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      fixturePath("testarm.png"), fixturePath("testarm.plist"), fixturePath("testarm.xml"));
}

engine::Color4B pixelAt(int x, int y) { return test_support::readPixel(x, y); }

}  // namespace armature_test
