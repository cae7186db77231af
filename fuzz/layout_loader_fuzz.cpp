// Arbitrary bytes as a layout file: the loader builds whatever they describe
// (the input may embed itself through "gui" or "EditorNode", and may name the
// small test pictures, sheets, fonts and armature of tests/gex/fixtures), the
// tree then runs two frames and is drawn once. No crash, no sanitizer report,
// no endless embedding.
//
// The first byte picks the reader (the form loader with its name map, the
// bare form reader or the node reader); the rest is the file. The fixtures
// are read from the disk once, into the in-memory pack, and the pictures they
// make stay in the texture cache, so an input costs what loading it costs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ResourcePack.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "host/desktop/platform/HiddenGLWindow.h"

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
  // Kept for the whole run: what an input draws lives in its context.
  static host::HiddenGLWindow* surface = new host::HiddenGLWindow(240, 135);
  if (!surface->ok()) return 0;
  engine::applyDefaultGLState();

  g_stage = new Stage();
  g_stage->renderer = std::make_unique<engine::Renderer>();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({fixtureDir()});
  g_stage->pack = std::make_shared<engine::ResourcePack>();
  // Under the names the search path resolves them to, so no read goes to the disk.
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fixtureDir())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), fixtureDir()).generic_string();
    std::vector<uint8_t> bytes = files->getDataFromFile(name);
    g_stage->pack->add(files->fullPathForFilename(name), std::move(bytes));
  }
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
  if (!g_stage || size == 0) return 0;
  engine::AutoreleasePool pool;
  const uint8_t reader = data[0] % 3;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  g_stage->pack->add(kLayoutPath, bytes);
  g_stage->pack->add(kActionPath, bytes);
  // Every input starts from an empty document cache (it also caches each
  // missing path an input names, which would pile up over a long run).
  gex::ConfigMgr::sharedConfigMgr()->purgeAll();

  gex::EditorMgr* mgr = gex::EditorMgr::sharedEditorMgr();
  engine::Node* holder = engine::Node::create();
  g_stage->scene->addChild(holder);
  if (reader == 0) {
    mgr->loadUI(holder, kLayoutPath);
  } else if (engine::Node* node = reader == 1 ? mgr->readUIFormFile(kLayoutPath) : mgr->readNodeFormFile(kLayoutPath)) {
    holder->addChild(node);
  }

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
