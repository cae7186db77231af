// Cost of the title water and the whirlpool, per frame. The water: one
// simulation step (wave and texture coordinates) on the default 144 x 81
// grid while the title rings it every 5 s, and one stamped ripple; then the drawn frame of each effect on a 960 x 540
// headless surface (Mesa's software rasteriser: mostly fill).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "host/desktop/platform/HiddenGLWindow.h"
#include "ui/PageRippleNode.h"
#include "ui/VortexNode.h"

namespace {

constexpr float kStep = 1.f / 60.f;

/// A hidden 960 x 540 GL ES 2 surface with the engine started on it by the
/// runtime (no application): the view, GL defaults, programs and renderer.
class Surface {
 public:
  Surface() {
    if (!_window.ok()) return;
    engine::Runtime::Settings settings;
    settings.designSize = engine::Size(960.f, 540.f);
    _runtime = std::make_unique<engine::Runtime>(settings);
    if (!_runtime->start(960, 540, nullptr)) return;
    renderer = _runtime->renderer();
    // The frame as the director draws it: the view's viewport, a projection of the design area.
    engine::GLView::getCurrent()->applyViewport();
    renderer->setDesignSize(engine::GLView::getCurrent()->getDesignResolutionSize());
  }
  ~Surface() {
    _runtime.reset();
    engine::TextureCache::destroyInstance();
    engine::GLProgramCache::destroyInstance();
  }
  bool ok() const { return renderer != nullptr; }
  /// Draws `root` and waits for the GPU to finish the frame.
  void draw(engine::Node* root) {
    renderer->beginFrame();
    root->visit(*renderer, engine::AffineTransform::identity());
    renderer->endFrame();
    glFinish();
  }
  engine::Renderer* renderer = nullptr;  ///< the runtime's

 private:
  host::HiddenGLWindow _window{960, 540};
  std::unique_ptr<engine::Runtime> _runtime;
};

/// A 960 x 540 picture with some detail in it.
engine::Texture2D* picture() {
  std::vector<uint8_t> px(960u * 540u * 4u);
  for (size_t i = 0; i < px.size(); i += 4) {
    const size_t p = i / 4;
    px[i] = static_cast<uint8_t>(p % 960 / 4);
    px[i + 1] = static_cast<uint8_t>(p / 960 / 2);
    px[i + 2] = static_cast<uint8_t>((p % 960) ^ (p / 960));
    px[i + 3] = 255;
  }
  return engine::Texture2D::createWithRGBA(px.data(), 960, 540);
}

/// True when the frame's four corner pixels hold picture()'s colours there.
bool showsPictureInTheCorners() {
  for (const auto& corner : {std::pair<int, int>{0, 0}, {959, 0}, {0, 539}, {959, 539}}) {
    const int x = corner.first, y = corner.second;
    uint8_t got[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, got);
    // The picture's row 0 is its top: the frame's y runs up.
    const size_t p = static_cast<size_t>(539 - y) * 960 + static_cast<size_t>(x);
    const uint8_t want[3] = {static_cast<uint8_t>(p % 960 / 4), static_cast<uint8_t>(p / 960 / 2),
                             static_cast<uint8_t>((p % 960) ^ (p / 960))};
    for (int c = 0; c < 3; ++c)
      if (std::abs(got[c] - want[c]) > 8) return false;
  }
  return true;
}

// One step while the title rings the water at the centre every 300 steps.
void BM_RippleStepRinging(benchmark::State& state) {
  Surface gl;
  if (!gl.ok()) return state.SkipWithError("no GL surface");
  engine::AutoreleasePool pool;
  engine::RefPtr<PageRippleNode> water(PageRippleNode::create(picture()));
  int step = 0;
  for (auto _ : state) {
    if (step++ % 300 == 0) water->addRipple(engine::Vec2(480.f, 270.f), 0.7f);
    water->update(kStep);
  }
  state.SetItemsProcessed(state.iterations() * water->getCols() * water->getRows());
}
BENCHMARK(BM_RippleStepRinging)->Unit(benchmark::kMicrosecond);

// One touch's ripple stamped into the water (the table is cached).
void BM_RippleStamp(benchmark::State& state) {
  Surface gl;
  if (!gl.ok()) return state.SkipWithError("no GL surface");
  engine::AutoreleasePool pool;
  engine::RefPtr<PageRippleNode> water(PageRippleNode::create(picture()));
  for (auto _ : state) water->addRipple(engine::Vec2(300.f, 200.f), 1.f);
}
BENCHMARK(BM_RippleStamp)->Unit(benchmark::kMicrosecond);

// The whole water drawn: 81 strips of 290 vertices.
void BM_RippleDraw(benchmark::State& state) {
  Surface gl;
  if (!gl.ok()) return state.SkipWithError("no GL surface");
  engine::AutoreleasePool pool;
  engine::RefPtr<PageRippleNode> water(PageRippleNode::create(picture()));
  water->addRipple(engine::Vec2(480.f, 270.f), 1.f);
  for (int i = 0; i < 20; ++i) water->update(kStep);
  for (auto _ : state) gl.draw(water.get());
}
BENCHMARK(BM_RippleDraw)->Unit(benchmark::kMicrosecond);

// The same picture as one plain sprite, for comparison. A frame that does
// not show the picture in its corners would time a part of the fill only.
void BM_PictureAsSpriteDraw(benchmark::State& state) {
  Surface gl;
  if (!gl.ok()) return state.SkipWithError("no GL surface");
  engine::AutoreleasePool pool;
  engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithTexture(picture()));
  sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
  gl.draw(sprite.get());
  if (!showsPictureInTheCorners()) return state.SkipWithError("the picture does not cover the frame");
  for (auto _ : state) gl.draw(sprite.get());
}
BENCHMARK(BM_PictureAsSpriteDraw)->Unit(benchmark::kMicrosecond);

// The picture with the whirlpool over it: screen copy plus full-screen draw.
void BM_VortexOverPictureDraw(benchmark::State& state) {
  Surface gl;
  if (!gl.ok()) return state.SkipWithError("no GL surface");
  engine::AutoreleasePool pool;
  engine::RefPtr<engine::Node> root(engine::Node::create());
  engine::Sprite* sprite = engine::Sprite::createWithTexture(picture());
  sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
  root->addChild(sprite);
  VortexNode* vortex = VortexNode::create();
  vortex->update(1.5f);
  root->addChild(vortex, 10);
  for (auto _ : state) gl.draw(root.get());
}
BENCHMARK(BM_VortexOverPictureDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
