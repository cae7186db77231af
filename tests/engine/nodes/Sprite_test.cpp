// Sprites drawn headless and read back: where the picture lands for anchor,
// rotation, scale, flips and parents, and how colour and opacity cascade.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;
using testing_gl::nearRGB;
using testing_gl::pixelAt;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

// A point in frame pixels, with y growing upwards as in GL: (190, 210) lies above (190, 190).
struct Probe {
  int x, y;
  Color4B color;
};

// One placement to try: setup changes a freshly made sprite, one frame is drawn from the node it
// returns, and each probe is then read back.
struct PlacementCase {
  std::string name;
  /// Configures the sprite (4 x 4 quadrant texture) and may wrap it in a parent; returns the root.
  std::function<Node*(Sprite*)> setup;
  // Coloured probes sit at quadrant centres and show orientation; black ones sit just outside the
  // picture and show that it ends where it should.
  std::vector<Probe> probes;
};

// Adds nothing of its own; the GL context, drawFrame() and the suite name for filtering are what
// the tests need from it.
class SpriteDrawTest : public testing_gl::RenderTest {};

TEST_F(SpriteDrawTest, PictureLandsWhereTransformPutsIt) {
  // Without a working context the pixels read back would mean nothing, so the test stops here.
  ASSERT_TRUE(context.ok());
  // Base: 4 x 4 texels scaled by 10 at (200, 200): each quadrant is 20 x 20 points.
  auto centred = [](Sprite* s) {
    // With the default centre anchor the 40 x 40 picture covers 180 to 220 on both axes, so (175,
    // 200) and (225, 200) must stay black.
    s->setPosition(200.f, 200.f);
    s->setScale(10.f);
    return static_cast<Node*>(s);
  };
  const std::vector<PlacementCase> cases = {
      {"anchor centre", centred,
       {{190, 210, kRed}, {210, 210, kGreen}, {190, 190, kBlue}, {210, 190, kWhite},
        {175, 200, kBlack}, {225, 200, kBlack}}},
      {"anchor bottom left",
       [&](Sprite* s) {
         centred(s);
         // The position now names the lower left corner, so the picture covers 200 to 240 and each
         // probe moves by +20 from the centred case. (190, 190), blue in that case, must now be
         // black.
         s->setAnchorPoint(Vec2(0.f, 0.f));
         return static_cast<Node*>(s);
       },
       {{210, 230, kRed}, {230, 230, kGreen}, {210, 210, kBlue}, {230, 210, kWhite},
        {190, 190, kBlack}}},
      {"anchor top right",
       [&](Sprite* s) {
         centred(s);
         // The opposite corner: the picture covers 160 to 200, and the probes move by -20.
         s->setAnchorPoint(Vec2(1.f, 1.f));
         return static_cast<Node*>(s);
       },
       {{170, 190, kRed}, {190, 190, kGreen}, {170, 170, kBlue}, {190, 170, kWhite},
        {210, 210, kBlack}}},
      {"rotated 90 degrees clockwise",
       [&](Sprite* s) {
         centred(s);
         // Positive angles turn clockwise on screen: red goes from top left to top right, green
         // from top right to bottom right.
         s->setRotation(90.f);
         return static_cast<Node*>(s);
       },
       {{210, 210, kRed}, {210, 190, kGreen}, {190, 190, kWhite}, {190, 210, kBlue}}},
      {"stretched along x",
       [&](Sprite* s) {
         centred(s);
         // Set after centred(), which has already given both axes a scale of 10. Only the width
         // changes: 4 texels x 20 = 80 points, covering 160 to 240, so 245 is outside.
         s->setScaleX(20.f);
         return static_cast<Node*>(s);
       },
       {{170, 210, kRed}, {230, 210, kGreen}, {170, 190, kBlue}, {230, 190, kWhite},
        {245, 200, kBlack}}},
      {"flipped x",
       [&](Sprite* s) {
         centred(s);
         // A flip mirrors the picture inside its own box: the columns swap colours while the
         // probed positions stay the same.
         s->setFlippedX(true);
         return static_cast<Node*>(s);
       },
       {{190, 210, kGreen}, {210, 210, kRed}, {190, 190, kWhite}, {210, 190, kBlue}}},
      {"flipped y",
       [&](Sprite* s) {
         centred(s);
         s->setFlippedY(true);
         return static_cast<Node*>(s);
       },
       {{190, 210, kBlue}, {210, 210, kWhite}, {190, 190, kRed}, {210, 190, kGreen}}},
      {"flipped both ways equals a half turn",
       [&](Sprite* s) {
         centred(s);
         s->setFlippedX(true);
         s->setFlippedY(true);
         return static_cast<Node*>(s);
       },
       {{190, 210, kWhite}, {210, 210, kBlue}, {190, 190, kGreen}, {210, 190, kRed}}},
      {"inside a moved and scaled parent",
       [](Sprite* s) {
         // The sum comes out at the centred case's place and size: position 100 + 2 x 50 = 200,
         // scale 2 x 5 = 10. The parent is returned because drawing must start at the root for its
         // transform to reach the sprite.
         Node* parent = Node::create();
         parent->setPosition(100.f, 100.f);
         parent->setScale(2.f);
         s->setPosition(50.f, 50.f);
         s->setScale(5.f);
         parent->addChild(s);
         return parent;
       },
       {{190, 210, kRed}, {210, 210, kGreen}, {190, 190, kBlue}, {210, 190, kWhite}}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = Sprite::createWithTexture(testing_gl::makeQuadrantTexture());
    ASSERT_NE(sprite, nullptr);
    // Checked before setup runs: the content size is that of the texture, 4 x 4, with no scale in
    // it.
    EXPECT_EQ(sprite->getContentSize(), Size(4.f, 4.f));
    // Every case draws over the same area, so the black probes also rely on each frame starting
    // from a cleared surface.
    drawFrame(c.setup(sprite));
    for (const Probe& p : c.probes) {
      Color4B got = pixelAt(p.x, p.y);
      EXPECT_TRUE(nearRGB(got, p.color)) << "at (" << p.x << ", " << p.y << ") got " << int(got.r)
                                         << "," << int(got.g) << "," << int(got.b);
    }
  }
}

// One parent and child pair. The single cascade flag switches colour and opacity together, so a
// case with it off shows the child untouched by either.
struct CascadeCase {
  std::string name;
  bool cascade;
  Color3B parentColor;
  uint8_t parentOpacity;
  Color3B childColor;
  // Each channel is child x parent / 255, then x opacity / 255 over black. For "colours multiply",
  // (0, 255, 255) under (255, 128, 0) gives (0, 128, 0); blue at opacity 64 gives 64.
  Color4B expected;  ///< white texture over black
};

TEST_F(SpriteDrawTest, ColourAndOpacityCascadeFromParent) {
  ASSERT_TRUE(context.ok());
  const std::vector<CascadeCase> cases = {
      {"colour passes down", true, {255, 128, 0}, 255, {255, 255, 255}, {255, 128, 0, 255}},
      {"colour stays when cascade is off", false, {255, 128, 0}, 255, {255, 255, 255}, kWhite},
      {"opacity passes down", true, {255, 255, 255}, 128, {255, 255, 255}, {128, 128, 128, 255}},
      {"opacity stays when cascade is off", false, {255, 255, 255}, 128, {255, 255, 255}, kWhite},
      {"colours multiply", true, {255, 128, 0}, 255, {0, 255, 255}, {0, 128, 0, 255}},
      {"colour and opacity together", true, {0, 0, 255}, 64, {255, 255, 255}, {0, 0, 64, 255}},
  };
  for (const CascadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* parent = Node::create();
    Sprite* child = Sprite::createWithTexture(testing_gl::makeSolidTexture(kWhite));
    child->setPosition(100.f, 100.f);
    child->setScale(10.f);
    child->setColor(c.childColor);
    parent->addChild(child);
    parent->setCascadeColorEnabled(c.cascade);
    parent->setCascadeOpacityEnabled(c.cascade);
    // Set after the child was attached, so the values have to reach a child that is already in the
    // tree.
    parent->setColor(c.parentColor);
    parent->setOpacity(c.parentOpacity);
    drawFrame(parent);
    Color4B got = pixelAt(100, 100);
    EXPECT_TRUE(nearRGB(got, c.expected, 2))
        << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

// Unlike the test above, no cascade setter is called here: the tint must reach the child through
// the sprite's own defaults.
TEST_F(SpriteDrawTest, SpriteCascadesToItsChildrenByDefault) {
  ASSERT_TRUE(context.ok());
  Sprite* parent = Sprite::createWithTexture(testing_gl::makeSolidTexture(kWhite));
  // The 4 x 4 parent is centred on (300, 300), so its lower left corner is at 298. Child positions
  // count from that corner, which gives 298 + 100 = 398.
  parent->setPosition(300.f, 300.f);
  Sprite* child = Sprite::createWithTexture(testing_gl::makeSolidTexture(kWhite));
  child->setPosition(100.f, 100.f);  // parent space: world (398, 398)
  child->setScale(10.f);
  parent->addChild(child);
  parent->setColor(Color3B(0, 255, 0));
  parent->setOpacity(128);
  drawFrame(parent);
  EXPECT_TRUE(nearRGB(pixelAt(398, 398), Color4B(0, 128, 0, 255), 2));
}

// Black pixels alone would not prove that anything was skipped, since a quad of opacity 0 also
// leaves black. The draw count of 0 shows that neither sprite was submitted.
TEST_F(SpriteDrawTest, InvisibleAndTransparentSpritesDrawNothing) {
  ASSERT_TRUE(context.ok());
  Node* root = Node::create();
  Sprite* hidden = Sprite::createWithTexture(testing_gl::makeSolidTexture(kWhite));
  hidden->setPosition(100.f, 100.f);
  hidden->setScale(10.f);
  hidden->setVisible(false);
  Sprite* clear = Sprite::createWithTexture(testing_gl::makeSolidTexture(kWhite));
  clear->setPosition(200.f, 100.f);
  clear->setScale(10.f);
  clear->setOpacity(0);
  root->addChild(hidden);
  root->addChild(clear);
  EXPECT_EQ(drawFrame(root), 0u);
  EXPECT_TRUE(nearRGB(pixelAt(100, 100), kBlack));
  EXPECT_TRUE(nearRGB(pixelAt(200, 100), kBlack));
}

// The background is pure red and the sprites pure green, so the red channel shows what is left of
// the layer and the green one what the sprites added.
struct BlendCase {
  std::string name;
  BlendFunc blend;
  // Goes into the texture's own pixels, not into the sprite's opacity.
  uint8_t alpha;
  int sprites;  ///< stacked copies
  Color4B expected;
};

TEST_F(SpriteDrawTest, BlendFactorsMixWithWhatIsBeneath) {
  ASSERT_TRUE(context.ok());
  // Source x alpha + destination x 1: the layer keeps its full red of 100, and half alpha adds 100
  // x 128 / 255 = 50 green. The normal function also scales the layer by 1 - alpha, which leaves
  // 50 red.
  const BlendFunc additive{0x0302 /*GL_SRC_ALPHA*/, 1 /*GL_ONE*/};
  const std::vector<BlendCase> cases = {
      {"normal opaque", BlendFunc::alphaNonPremultiplied(), 255, 1, {0, 100, 0, 255}},
      {"normal half", BlendFunc::alphaNonPremultiplied(), 128, 1, {50, 50, 0, 255}},
      {"additive opaque", additive, 255, 1, {100, 100, 0, 255}},
      {"additive half", additive, 128, 1, {100, 50, 0, 255}},
      {"additive stacks up", additive, 255, 2, {100, 200, 0, 255}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* root = Node::create();
    // Added before the sprites so that it is drawn first and fills the whole surface; blending
    // needs something beneath it.
    root->addChild(LayerColor::create(Color4B(100, 0, 0, 255), 960.f, 540.f));
    // Two additive copies at one spot add up: 100 + 100 = 200 green.
    for (int i = 0; i < c.sprites; ++i) {
      Sprite* s = Sprite::createWithTexture(testing_gl::makeSolidTexture(Color4B(0, 100, 0, c.alpha)));
      s->setBlendFunc(c.blend);
      s->setPosition(100.f, 100.f);
      s->setScale(10.f);
      root->addChild(s);
    }
    drawFrame(root);
    Color4B got = pixelAt(100, 100);
    EXPECT_TRUE(nearRGB(got, c.expected, 2))
        << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

}  // namespace
