// Arbitrary bytes as a layout file: the loader builds whatever they describe
// (the input may embed itself through "gui" or "EditorNode", and may name the
// small test pictures, sheets, fonts and armature of tests/gex/fixtures), the
// tree then runs two frames and is drawn once. No crash, no sanitizer report,
// no endless embedding.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ResourcePack.h"
#include "engine/render/GL.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"

namespace {

const char* const kLayoutPath = "gres/ui/fuzz.gui";
const char* const kActionPath = "gres/ani/fuzz.ani";

struct Stage {
  std::shared_ptr<engine::ResourcePack> pack;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Scene* scene = nullptr;
};
Stage* g_stage = nullptr;

std::string fixtureDir() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/../tests/gex/fixtures";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("fuzz", 0, 0, 240, 135, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return 0;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 0;
  SDL_GL_MakeCurrent(window, context);
  engine::applyDefaultGLState();

  g_stage = new Stage();
  g_stage->renderer = std::make_unique<engine::Renderer>();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({fixtureDir()});
  g_stage->pack = std::make_shared<engine::ResourcePack>();
  files->setResourcePack(g_stage->pack);

  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::create();
  view->setFrameSize(240.f, 135.f);
  view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  director->setOpenGLView(view);
  g_stage->scene = engine::Scene::create();
  director->runWithScene(g_stage->scene);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_stage) return 0;
  engine::AutoreleasePool pool;
  const std::vector<uint8_t> bytes(data, data + size);
  g_stage->pack->add(kLayoutPath, bytes);
  g_stage->pack->add(kActionPath, bytes);
  // Every input starts from an empty document cache (it also caches each
  // missing path an input names, which would pile up over a long run).
  gex::ConfigMgr::sharedConfigMgr()->purgeAll();

  gex::EditorMgr* mgr = gex::EditorMgr::sharedEditorMgr();
  engine::Node* holder = engine::Node::create();
  g_stage->scene->addChild(holder);
  mgr->loadUI(holder, kLayoutPath);
  if (engine::Node* loose = mgr->readUIFormFile(kLayoutPath)) holder->addChild(loose);
  if (engine::Node* bare = mgr->readNodeFormFile(kLayoutPath)) holder->addChild(bare);

  engine::Director* director = engine::Director::getInstance();
  director->mainLoopStep(1.f / 60.f);
  director->mainLoopStep(0.5f);
  g_stage->renderer->setDesignSize(engine::Size(960.f, 540.f));
  g_stage->renderer->beginFrame();
  g_stage->scene->visit(*g_stage->renderer, engine::AffineTransform::identity());
  g_stage->renderer->endFrame();

  holder->removeFromParent();
  mgr->getWidgets().clear();
  return 0;
}
