// Stencil clipping: children show only inside (or, inverted, outside) the
// stencil's drawing; an alpha threshold ignores transparent texels; clipping
// nodes nest and leave later siblings unclipped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;
using testing_gl::nearRGB;
using testing_gl::pixelAt;

// Draws small node trees and reads single pixels back to see what a stencil lets through. Each
// case builds its tree, the fixture renders it as one frame, and every probe compares a pixel with
// the expected colour. Most trees clip a red layer, so red means let through and black means
// nothing was drawn there.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// The white fill serves as shape only: inside it the probes expect the child's red, not white.
DrawNode* rectStencil(float x0, float y0, float x1, float y1) {
  DrawNode* d = DrawNode::create();
  d->drawRect(Vec2(x0, y0), Vec2(x1, y1), Color4F(1, 1, 1, 1));
  return d;
}

// The layer is as large as 960 x 540, so with the node at the origin a black probe is the
// stencil's doing and not the layer's edge.
ClippingNode* redClip(Node* stencil) {
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 960.f, 540.f));
  return clip;
}

struct Probe {
  int x, y;
  Color4B color;
};

struct ClipCase {
  std::string name;
  // A function and not a ready node, so each tree is made just before it is drawn, after the
  // context check has passed.
  std::function<Node*()> build;
  std::vector<Probe> probes;
};

class ClippingNodeTest : public testing_gl::RenderTest {};

TEST_F(ClippingNodeTest, ChildrenShowOnlyWhereTheStencilAllows) {
  ASSERT_TRUE(context.ok());
  const std::vector<ClipCase> cases = {
      {"inside the stencil", [] { return redClip(rectStencil(100, 100, 300, 300)); },
       {{200, 200, kRed}, {110, 290, kRed}, {50, 50, kBlack}, {350, 200, kBlack}}},
      {"inverted",
       [] {
         ClippingNode* c = redClip(rectStencil(100, 100, 300, 300));
         c->setInverted(true);
         return c;
       },
       {{200, 200, kBlack}, {50, 50, kRed}, {350, 200, kRed}}},
      {"alpha threshold ignores clear texels",
       [] {
         // Left half of the stencil picture is transparent.
         Sprite* s = Sprite::createWithTexture(testing_gl::makeTexture(
             4, 4, [](int x, int) { return Color4B(255, 255, 255, x < 2 ? 0 : 255); }));
         s->setPosition(200.f, 200.f);
         s->setScale(50.f);  // 200 x 200 points around (200, 200)
         ClippingNode* c = redClip(s);
         // Lies between the two alphas in the picture, 0 and 1. The clear columns cover x from 100
         // to 200 and the opaque ones 200 to 300, so 150 is black and 250 red.
         c->setAlphaThreshold(0.5f);
         return c;
       },
       {{150, 200, kBlack}, {250, 200, kRed}, {350, 200, kBlack}}},
      {"without a threshold the whole stencil quad counts",
       [] {
         Sprite* s = Sprite::createWithTexture(testing_gl::makeTexture(
             4, 4, [](int x, int) { return Color4B(255, 255, 255, x < 2 ? 0 : 255); }));
         s->setPosition(200.f, 200.f);
         s->setScale(50.f);
         // Same picture with the threshold left alone: x = 150, over clear texels, now turns red
         // as well.
         return redClip(s);
       },
       {{150, 200, kRed}, {250, 200, kRed}}},
      {"nested clips intersect",
       [] {
         ClippingNode* outer = ClippingNode::create(rectStencil(100, 100, 300, 300));
         // The squares overlap from 200 to 300. 150 lies only in the outer one and 350 only in the
         // inner one, so both must stay black.
         outer->addChild(redClip(rectStencil(200, 200, 400, 400)));
         return static_cast<Node*>(outer);
       },
       {{250, 250, kRed}, {150, 150, kBlack}, {350, 350, kBlack}}},
      {"a later sibling is not clipped",
       [] {
         Node* root = Node::create();
         root->addChild(redClip(rectStencil(100, 100, 300, 300)));
         LayerColor* after = LayerColor::create(Color4B(0, 255, 0, 255), 100.f, 100.f);
         // Covers x from 500 to 600, wholly outside the stencil, so it would vanish if clipping
         // stayed on after the first child.
         after->setPosition(500.f, 100.f);
         root->addChild(after);
         return root;
       },
       {{200, 200, kRed}, {550, 150, kGreen}, {50, 50, kBlack}}},
      {"the stencil follows the clipping node's transform",
       [] {
         ClippingNode* c = redClip(rectStencil(0, 0, 100, 100));
         // Moves the stencil to x 600..700 and y 300..400. Left at the origin it would miss (650,
         // 350), and that probe would be black.
         c->setPosition(600.f, 300.f);
         return static_cast<Node*>(c);
       },
       // The red layer moves with the node too: it starts at (600, 300).
       {{650, 350, kRed}, {550, 350, kBlack}, {650, 250, kBlack}}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    drawFrame(c.build());
    for (const Probe& p : c.probes) {
      Color4B got = pixelAt(p.x, p.y);
      // The channels are cast to int so that a failure prints numbers and not characters.
      EXPECT_TRUE(nearRGB(got, p.color)) << "at (" << p.x << ", " << p.y << ") got " << int(got.r)
                                         << "," << int(got.g) << "," << int(got.b);
    }
  }
}

}  // namespace
