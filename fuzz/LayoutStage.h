// The stage both layout fuzz targets run on: the small test pictures, sheets,
// fonts and armature of tests/gex/fixtures read from the disk once into the
// in-memory pack (the pictures they make stay in the texture cache), a hidden
// GL context, a director with a 960 x 540 design view and a scene. An input's
// first byte picks the reader (the form loader with its name map, the bare
// form reader or the node reader); the rest is the layout file, which may
// embed itself through "gui" or "EditorNode". Header only: each fuzz program
// is one source file.
#pragma once

#include <cstddef>
#include <cstdint>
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

namespace fuzz_support {

class LayoutStage {
 public:
  static constexpr const char* kLayoutPath = "gres/ui/fuzz.gui";
  static constexpr const char* kActionPath = "gres/ani/fuzz.ani";

  /// The stage, made on first use; nullptr when no GL context could be had.
  static LayoutStage* get() {
    static LayoutStage* stage = make();
    return stage;
  }

  /// Builds the input's tree under a holder in the scene; the holder, or
  /// nullptr for an empty input. take() removes it again.
  engine::Node* build(const uint8_t* data, size_t size) {
    if (size == 0) return nullptr;
    const uint8_t reader = data[0] % 3;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    _pack->add(kLayoutPath, bytes);
    _pack->add(kActionPath, bytes);
    // Every input starts from an empty document cache (it also caches each
    // missing path an input names, which would pile up over a long run).
    gex::ConfigMgr::sharedConfigMgr()->purgeAll();
    gex::EditorMgr* mgr = gex::EditorMgr::sharedEditorMgr();
    engine::Node* holder = engine::Node::create();
    _scene->addChild(holder);
    if (reader == 0) {
      mgr->loadUI(holder, kLayoutPath);
    } else if (engine::Node* node =
                   reader == 1 ? mgr->readUIFormFile(kLayoutPath) : mgr->readNodeFormFile(kLayoutPath)) {
      holder->addChild(node);
    }
    return holder;
  }

  /// Two director frames (the tree's actions and updates run), then the scene drawn once.
  void runAndDraw() {
    engine::Director* director = engine::Director::getInstance();
    director->mainLoopStep(1.f / 60.f);
    director->mainLoopStep(0.5f);
    _renderer->setDesignSize(engine::Size(960.f, 540.f));
    _renderer->beginFrame();
    _scene->visit(*_renderer, engine::AffineTransform::identity());
    _renderer->endFrame();
  }

  void take(engine::Node* holder) {
    if (holder) holder->removeFromParent();
    gex::EditorMgr::sharedEditorMgr()->getWidgets().clear();
  }

 private:
  static std::string fixtureDir() {
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../tests/gex/fixtures";
  }

  static LayoutStage* make() {
    // Kept for the whole run: what an input draws lives in its context.
    static host::HiddenGLWindow* surface = new host::HiddenGLWindow(240, 135);
    if (!surface->ok()) return nullptr;
    engine::applyDefaultGLState();
    auto* stage = new LayoutStage();
    stage->_renderer = std::make_unique<engine::Renderer>();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({fixtureDir()});
    stage->_pack = std::make_shared<engine::ResourcePack>();
    // Under the names the search path resolves them to, so no read goes to the disk.
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fixtureDir())) {
      if (!entry.is_regular_file()) continue;
      const std::string name = fs::relative(entry.path(), fixtureDir()).generic_string();
      std::vector<uint8_t> bytes = files->getDataFromFile(name);
      stage->_pack->add(files->fullPathForFilename(name), std::move(bytes));
    }
    files->setResourcePack(stage->_pack);

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(240.f, 135.f);
    view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    stage->_scene = engine::Scene::create();
    director->runWithScene(stage->_scene);
    return stage;
  }

  std::shared_ptr<engine::ResourcePack> _pack;
  std::unique_ptr<engine::Renderer> _renderer;
  engine::Scene* _scene = nullptr;
};

}  // namespace fuzz_support
