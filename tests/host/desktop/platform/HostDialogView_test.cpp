// The host's dialog read back from the screen: a veil darkens the game
// around the panel, the panel sits where its layout says in a wide and in a
// square window, the title and button labels are written in their boxes, the
// chosen button wears the focus edge, and the engine draws its next frame
// correctly after the dialog set its own GL state. The pictures are kept
// under <build>/shots/host/ for a person to look at.
#include "host/desktop/platform/HostDialogView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/GL.h"
#include "engine/render/GLView.h"
#include "engine/scene/Scene.h"
#include "host/desktop/platform/HostDialog.h"
#include "host/desktop/platform/Screenshot.h"
#include "support/RenderContext.h"

namespace {

using host::HostDialog;
using host::PixelRect;

/// The game picture under the dialog in these tests: one plain colour.
constexpr int kGameR = 40, kGameG = 200, kGameB = 120;

void keepShot(const std::string& name, int width, int height) {
  const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "shots" / "host";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(host::saveScreenshot((dir / (name + ".png")).string(), width, height));
}

/// Pixel at (x, y) with y from the top, as the layout counts.
engine::Color4B at(int x, int y, int height) { return test_support::readPixel(x, height - 1 - y); }

int brightness(const engine::Color4B& c) { return c.r + c.g + c.b; }

/// Pixels in `r` brighter than `threshold` (text drawn over a dark panel or button).
int brightPixelsIn(const PixelRect& r, int height, int threshold) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (brightness(at(x, y, height)) > threshold) ++n;
  return n;
}

void clearToGame() {
  glClearColor(kGameR / 255.f, kGameG / 255.f, kGameB / 255.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
}

class HostDialogViewTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    _gl = std::make_unique<test_support::RenderContext>(width(), height());
    ASSERT_TRUE(_gl->ok());
  }
  void TearDown() override {
    _view.reset();
    engine::Director::resetInstance();
    engine::AutoreleasePool::current()->clear();
    _gl.reset();
  }
  int width() const { return GetParam().first; }
  int height() const { return GetParam().second; }

  std::unique_ptr<test_support::RenderContext> _gl;
  std::unique_ptr<host::HostDialogView> _view = std::make_unique<host::HostDialogView>();
};

TEST_P(HostDialogViewTest, ThePaymentDialogIsDrawnWhereItsLayoutSays) {
  ASSERT_TRUE(_view->hasFont()) << "DejaVu Sans comes with the build's packages";
  const HostDialog dialog = HostDialog::payment(600, 3);
  const HostDialog::Layout l = dialog.layout(width(), height());
  clearToGame();
  _view->draw(dialog, width(), height());
  keepShot("pay_" + std::to_string(width()) + "x" + std::to_string(height()), width(), height());

  // The game shows through the veil, darker, keeping its hue.
  const engine::Color4B veiled = at(3, 3, height());
  EXPECT_LT(brightness(veiled), (kGameR + kGameG + kGameB) / 2);
  EXPECT_GT(veiled.g, veiled.r);
  EXPECT_GT(veiled.g, veiled.b);

  // Just inside and just outside the panel's left edge, at its middle height.
  const int midY = l.panel.y + l.panel.h / 2;
  const engine::Color4B outside = at(l.panel.x - 2, midY, height());
  EXPECT_EQ(brightness(outside), brightness(veiled)) << "the veil is even up to the panel";
  const engine::Color4B body = at(l.panel.x + l.panel.w / 2, l.panel.y + (l.message.y - l.panel.y) / 2 + 1, height());
  EXPECT_LT(body.r, body.b) << "the panel is deep blue";
  EXPECT_LT(body.g, body.b);
  const engine::Color4B edge = at(l.panel.x, midY, height());
  EXPECT_GT(brightness(edge), brightness(body) + 150) << "a light edge rims the panel";

  // Writing in the title, the message and on every button; none below the buttons' row gap.
  EXPECT_GT(brightPixelsIn(l.title, height(), 450), l.titlePx * 4) << "title";
  EXPECT_GT(brightPixelsIn(l.message, height(), 450), l.textPx * 6) << "message";
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const PixelRect& b = l.buttons[i];
    const PixelRect inner{b.x + b.w / 6, b.y + b.h / 4, b.w * 2 / 3, b.h / 2};
    EXPECT_GT(brightPixelsIn(inner, height(), 600), l.textPx) << "label of button " << i;
  }

  // The chosen button (Pay) wears the golden focus edge; the others a blue one.
  const engine::Color4B focused = at(l.buttons[0].x, l.buttons[0].y + l.buttons[0].h / 2, height());
  EXPECT_GT(focused.r, 200);
  EXPECT_GT(focused.g, 170);
  EXPECT_LT(focused.b, 140);
  const engine::Color4B plain = at(l.buttons[2].x, l.buttons[2].y + l.buttons[2].h / 2, height());
  EXPECT_GT(plain.b, plain.r);
}

TEST_P(HostDialogViewTest, TheEngineDrawsCorrectlyAfterTheDialog) {
  const HostDialog dialog = HostDialog::exitConfirmation("Leaving the reef?", "Quit the game now?");
  clearToGame();
  _view->draw(dialog, width(), height());
  keepShot("exit_" + std::to_string(width()) + "x" + std::to_string(height()), width(), height());

  // The next game frame: a plain layer over the whole design area.
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::create();
  view->setFrameSize(static_cast<float>(width()), static_cast<float>(height()));
  view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  director->setOpenGLView(view);
  director->setRenderer(_gl->renderer());
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(engine::Color4B(200, 30, 60, 255)));
  director->runWithScene(scene);
  view->applyViewport();
  director->mainLoopStep(1.f / 60.f);
  for (const auto& p : {std::make_pair(2, 2), std::make_pair(width() / 2, height() / 2),
                        std::make_pair(width() - 3, height() - 3)}) {
    const engine::Color4B c = test_support::readPixel(p.first, p.second);
    EXPECT_NEAR(c.r, 200, 2);
    EXPECT_NEAR(c.g, 30, 2);
    EXPECT_NEAR(c.b, 60, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, HostDialogViewTest,
                         ::testing::Values(std::make_pair(960, 540), std::make_pair(400, 400)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& shape) {
                           return std::to_string(shape.param.first) + "x" + std::to_string(shape.param.second);
                         });

}  // namespace
