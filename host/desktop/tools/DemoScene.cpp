/*
 * Paints two textures pixel by pixel, builds the node tree from them in one pass, and leaves all
 * later motion to actions and scheduled callbacks. The fish sheet serves both the named sprite
 * frames and the batch; the bubble texture goes to the touch layer, where taps and a timer share
 * one spawning method. Setup and callbacks draw from the same shared random generator, so adding
 * or reordering a draw changes everything placed after it.
 */
#include "host/desktop/tools/DemoScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace host {
namespace {

using engine::Color4B;
using engine::Vec2;

// [SECTION] Pictures made in code

/// A 128 x 32 sheet with two 64 x 32 fish: an orange one and a green one.
engine::Texture2D* makeFishSheet() {
  const int w = 128, h = 32;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
  const Color4B body[2] = {Color4B(255, 140, 40, 255), Color4B(80, 220, 120, 255)};
  for (int f = 0; f < 2; ++f) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < 64; ++x) {
        // The ellipse spans x 14 to 62 and y 3 to 29 of its cell: it overlaps the tail, which ends
        // at x 18, and stays clear of the neighbouring fish.
        float cx = (x - 38.f) / 24.f, cy = (y - 16.f) / 13.f;
        bool inBody = cx * cx + cy * cy <= 1.f;
        // The tail: a triangle on the left, pointing at the body.
        bool inTail = x < 18 && std::fabs(y - 16.f) < (18 - x) * 0.8f;
        bool eye = (x - 52) * (x - 52) + (y - 12) * (y - 12) <= 4;
        if (!inBody && !inTail) continue;
        // For f = 1, x = 10, y = 16 the texel is 16 * 128 + 64 + 10 = 2122, so its bytes start at
        // 8488.
        uint8_t* p = &px[(static_cast<size_t>(y) * w + f * 64 + x) * 4];
        Color4B c = eye ? Color4B(20, 20, 30, 255) : body[f];
        float shade = 0.75f + 0.25f * (1.f - y / static_cast<float>(h));
        p[0] = static_cast<uint8_t>(c.r * shade);
        p[1] = static_cast<uint8_t>(c.g * shade);
        p[2] = static_cast<uint8_t>(c.b * shade);
        p[3] = 255;
      }
    }
  }
  return engine::Texture2D::createWithRGBA(px.data(), w, h);
}

/// A soft 32 x 32 bubble whose alpha falls off towards the rim.
engine::Texture2D* makeBubble() {
  const int n = 32;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // The half pixel samples pixel centres, which keeps the disc symmetric: x = 0 gives -0.97
      // and x = 31 gives 0.97.
      float dx = (x + 0.5f - n / 2.f) / (n / 2.f), dy = (y + 0.5f - n / 2.f) / (n / 2.f);
      float d = std::sqrt(dx * dx + dy * dy);
      // Leaves the corners transparent, and keeps the alpha below from going negative, which would
      // not convert to a byte.
      if (d > 1.f) continue;
      uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = 120;
      p[1] = 200;
      p[2] = 255;
      // Alpha is 63 at the centre, peaks near 119 at d = 0.7 and reaches 0 at d = 1, so the bubble
      // looks like a soft ring.
      p[3] = static_cast<uint8_t>(255.f * (0.25f + 0.75f * d * d) * (1.f - d * d * d * d));
    }
  }
  return engine::Texture2D::createWithRGBA(px.data(), n, n);
}

// [SECTION] The scene

/// Taps make bubbles where the finger is.
class DemoTouchLayer : public engine::Layer {
 public:
  static DemoTouchLayer* create(engine::Texture2D* bubble) {
    return engine::makeAutoreleased(new DemoTouchLayer(), [&](DemoTouchLayer& l) {
      l._bubble = bubble;
      l.init();
      l.setTouchEnabled(true);
    });
  }
  bool touchBegan(engine::Touch* touch, engine::Event*) override {
    addBubbles(touch->getLocation(), 8);
    return true;
  }
  void touchMoved(engine::Touch* touch, engine::Event*) override {
    addBubbles(touch->getLocation(), 1);
  }
  void addBubbles(const Vec2& at, int count) {
    engine::Random& rnd = engine::Random::shared();
    for (int i = 0; i < count; ++i) {
      engine::Sprite* b = engine::Sprite::createWithTexture(_bubble.get());
      b->setBlendFunc(engine::BlendFunc::additive());
      // C++ does not fix the order in which arguments are evaluated, so drawing both inside
      // Vec2(...) could swap the offsets between compilers.
      const float dx = rnd.nextFloat() * 30.f - 15.f;  // x first, in every build
      const float dy = rnd.nextFloat() * 30.f - 15.f;
      b->setPosition(at + Vec2(dx, dy));
      b->setScale(0.4f + rnd.nextFloat() * 0.6f);
      addChild(b);
      b->runAction(engine::MoveBy::create(2.f, Vec2(0.f, 300.f + rnd.nextFloat() * 100.f)));
      b->runAction(engine::FadeOut::create(2.f));
      // Fires just after the two-second rise and fade have ended; without it, invisible bubbles
      // would pile up as children.
      b->scheduleOnce([b](float) { b->removeFromParent(); }, 2.05f, "pop");
    }
  }

 private:
  // Held for the layer's whole life, because taps need the texture long after createDemoScene has
  // returned.
  engine::RefPtr<engine::Texture2D> _bubble;
};

// The batch owns the sprite; this record only adds the motion state that the "swim" callback
// advances. baseY is the middle of the bob, and phase is in radians.
struct Swimmer {
  engine::Sprite* sprite;
  float speed;   ///< points per second, negative = swimming left
  float phase;
  float baseY;
};

}  // namespace

engine::Scene* createDemoScene() {
  engine::Scene* scene = engine::Scene::create();
  engine::Random& rnd = engine::Random::shared();

  // Sea: a deep blue with lighter water near the surface.
  scene->addChild(engine::LayerColor::create(Color4B(6, 30, 70, 255)), -10);
  for (int i = 0; i < 18; ++i) {
    // Runs from 90 in the top band to 5 in the last; 18 bands of 30 points fill the height of 540.
    auto alpha = static_cast<uint8_t>(90 - 5 * i);
    auto* band = engine::LayerColor::create(Color4B(30, 110, 170, alpha), 960.f, 30.f);
    band->setPosition(0.f, 540.f - 30.f * static_cast<float>(i + 1));
    scene->addChild(band, -9);
  }

  engine::Texture2D* sheet = makeFishSheet();
  engine::Texture2D* bubble = makeBubble();
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 64, 32)),
                         "demo_fish_orange.png");
  frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sheet, engine::Rect(64, 0, 64, 32)),
                         "demo_fish_green.png");

  // A school of fish in one batch (one draw call).
  auto* batch = engine::SpriteBatchNode::createWithTexture(sheet, 64);
  scene->addChild(batch, 1);
  // Shared so that the list outlives this function inside the callback, and copies of the callback
  // move the same fish.
  auto swimmers = std::make_shared<std::vector<Swimmer>>();
  for (int i = 0; i < 24; ++i) {
    auto* fish = engine::Sprite::createWithSpriteFrameName(i % 2 ? "demo_fish_orange.png"
                                                                 : "demo_fish_green.png");
    // Every third fish swims left, 8 of the 24, at 60 to 150 points per second. The picture faces
    // right, hence the flip for negative speeds.
    float speed = (60.f + rnd.nextFloat() * 90.f) * (i % 3 == 0 ? -1.f : 1.f);
    float y = 60.f + rnd.nextFloat() * 420.f;
    fish->setPosition(rnd.nextFloat() * 960.f, y);
    fish->setScale(0.8f + rnd.nextFloat() * 0.8f);
    fish->setFlippedX(speed < 0.f);
    batch->addChild(fish);
    swimmers->push_back({fish, speed, rnd.nextFloat() * 6.28f, y});
  }
  batch->schedule(
      [swimmers](float dt) {
        for (Swimmer& s : *swimmers) {
          Vec2 p = s.sprite->getPosition();
          p.x += s.speed * dt;
          // Both tests are strict, so a fish just put at -50 is not thrown back to 1010 by the
          // next line.
          if (p.x > 1010.f) p.x = -50.f;
          if (p.x < -50.f) p.x = 1010.f;
          s.phase += dt * 2.f;
          p.y = s.baseY + std::sin(s.phase) * 12.f;
          s.sprite->setPosition(p);
          // The cosine is the slope of the bob's sine, so the tilt is strongest midway and zero at
          // the top and bottom. Its sign follows the direction because left swimmers are mirrored.
          s.sprite->setRotation(-std::cos(s.phase) * 8.f * (s.speed < 0.f ? -1.f : 1.f));
        }
      },
      "swim");

  // A porthole: stripes seen through a round stencil, turning slowly.
  auto* stencil = engine::DrawNode::create();
  stencil->drawDot(Vec2(0.f, 0.f), 90.f, engine::Color4F(1, 1, 1, 1));
  auto* porthole = engine::ClippingNode::create(stencil);
  porthole->setPosition(780.f, 380.f);
  scene->addChild(porthole, 2);
  auto* stripes = engine::Node::create();
  // Eleven stripes of 24 by 300 reach 132 sideways and 150 up and down, so they fill the stencil's
  // radius of 90 at any angle. For negative odd i the remainder is -1, still true, so the colours
  // alternate across zero.
  for (int i = -5; i <= 5; ++i) {
    auto* stripe = engine::LayerColor::create(
        i % 2 ? Color4B(250, 210, 60, 255) : Color4B(40, 60, 90, 255), 24.f, 300.f);
    // Centres each stripe on its position, so that the set turns about the middle of the porthole.
    stripe->ignoreAnchorPointForPosition(false);
    stripe->setAnchorPoint(Vec2(0.5f, 0.5f));
    stripe->setPosition(i * 24.f, 0.f);
    stripes->addChild(stripe);
  }
  porthole->addChild(stripes);
  stripes->schedule([stripes](float dt) { stripes->setRotation(stripes->getRotation() + 20.f * dt); },
                    "turn");
  auto* rim = engine::DrawNode::create();
  const int kRimPoints = 48;
  std::vector<Vec2> ring;
  for (int i = 0; i < kRimPoints; ++i) {
    float a = 6.2831853f * i / kRimPoints;
    // The rim hangs on the scene, not on the porthole, so its centre repeats 780, 380 and must
    // move with it. Dividing by the point count stops one step short of the full circle, so the
    // first point is not doubled.
    ring.emplace_back(780.f + 92.f * std::cos(a), 380.f + 92.f * std::sin(a));
  }
  rim->drawPolygon(ring, engine::Color4F(0, 0, 0, 0), 4.f, engine::Color4F(0.7f, 0.75f, 0.8f, 1));
  scene->addChild(rim, 3);

  // A grey fish (the grey program) next to a coloured one.
  auto* grey = engine::Sprite::createWithSpriteFrameName("demo_fish_orange.png");
  // This fish is a child of the scene because the batch draws its children in one call, with one
  // program.
  grey->setGLProgram(engine::GLProgramCache::getInstance()->getProgram(engine::kShaderGrey));
  grey->setPosition(120.f, 470.f);
  grey->setScale(2.f);
  scene->addChild(grey, 4);
  auto* tinted = engine::Sprite::createWithSpriteFrameName("demo_fish_green.png");
  tinted->setPosition(260.f, 470.f);
  tinted->setScale(2.f);
  scene->addChild(tinted, 4);
  tinted->runAction(engine::TintTo::create(2.f, 255, 80, 200));

  // Rising additive bubbles, and more where the player taps.
  auto* touchLayer = DemoTouchLayer::create(bubble);
  scene->addChild(touchLayer, 5);
  touchLayer->schedule(
      [touchLayer](float) {
        // Starts below the bottom edge so that bubbles drift into view; at four a second, about
        // eight of them are alive at a time.
        engine::Random& r = engine::Random::shared();
        touchLayer->addBubbles(Vec2(r.nextFloat() * 960.f, -10.f), 1);
      },
      0.25f, "ambient");
  return scene;
}

}  // namespace host
