// GL surface and fixture registration for the armature tests.
#include "ArmatureTestEnv.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"

namespace armature_test {
namespace {

class GLEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window = SDL_CreateWindow("armature", 0, 0, kSurfaceWidth, kSurfaceHeight,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    engine::GLStateCache::invalidate();
    glViewport(0, 0, kSurfaceWidth, kSurfaceHeight);
  }
  void TearDown() override {
    engine::ArmatureDataManager::destroyInstance();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

GLEnvironment* g_env =
    static_cast<GLEnvironment*>(testing::AddGlobalTestEnvironment(new GLEnvironment));

}  // namespace

std::string fixturePath(const std::string& name) { return std::string(kFixtureDir) + "/" + name; }

bool haveGL() { return g_env->context != nullptr; }

void registerFixture() {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      fixturePath("testarm.png"), fixturePath("testarm.plist"), fixturePath("testarm.xml"));
}

engine::Color4B pixelAt(int x, int y) {
  unsigned char p[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return engine::Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace armature_test
