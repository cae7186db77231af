// Particle systems read back from the frame buffer: a description file
// emits visible particles after some frames, its texture comes from a file
// or from the description itself, and the position types decide whether
// particles follow a moving emitter.
#include "WidgetDrawing.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using testing_gl::pixelAt;
using widget_test::near;

const Color4B kBlack(0, 0, 0, 255), kWhite(255, 255, 255, 255), kRed(255, 0, 0, 255);

// Packs three bytes into 24 bits and writes them as four 6-bit characters. A lone byte 0x4D gives
// v = 0x4D0000, indices 19 and 16, and so "TQ==".
std::string base64(const std::vector<uint8_t>& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t v = static_cast<uint32_t>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<uint32_t>(in[i + 1]) << 8;
    if (i + 2 < in.size()) v |= in[i + 2];
    out += abc[(v >> 18) & 63];
    out += abc[(v >> 12) & 63];
    // One leftover byte pads both of the last two characters, two leftover bytes only the final
    // one.
    out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? abc[v & 63] : '=';
  }
  return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& in) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // zlib wrapper.
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  // One call is enough: the whole input is set and the buffer was sized by deflateBound, so
  // Z_FINISH can complete the stream. `total_out` then gives the real length, and is read before
  // deflateEnd.
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

/// A still emitter: particles of size 20 born exactly at the emitter, living long.
std::string stillDescription(const std::string& textureKeys) {
  // `textureKeys` is pasted unescaped into the dict, so it must be complete key and value pairs,
  // or empty for untextured particles. At 100 particles a second the limit of 5 is reached after
  // about 0.05 s, three frames, and a 10 s life outlasts the few frames the tests run.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
         "<key>maxParticles</key><integer>5</integer>"
         "<key>duration</key><real>-1</real>"
         "<key>emissionRate</key><real>100</real>"
         "<key>particleLifespan</key><real>10</real>"
         "<key>emitterType</key><integer>0</integer>"
         "<key>speed</key><real>0</real>"
         "<key>startParticleSize</key><real>20</real>"
         "<key>finishParticleSize</key><real>-1</real>"
         "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
         "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>"
         "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>"
         "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
         "<key>sourcePositionx</key><real>50</real><key>sourcePositiony</key><real>60</real>" +
         textureKeys + "</dict></plist>";
}

class ParticleSystemQuadTest : public widget_test::WidgetDrawingTest {
 protected:
  // Steps the system by hand at a fixed 1/60 s, so the outcome does not depend on real time or on
  // a running scheduler.
  void run(ParticleSystemQuad* system, int frames) {
    for (int i = 0; i < frames; ++i) system->update(1.f / 60.f);
  }
  // Gets encoded PNG bytes by saving an 8 x 8 picture and reading the file back. Each call
  // overwrites the same tmp.png.
  std::vector<uint8_t> pngOf(const Color4B& c) {
    auto px = widget_test::makePixels(8, 8, [&](int, int) { return c; });
    widget_test::savePng(px, 8, 8, file("tmp.png"));
    std::ifstream in(file("tmp.png"), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ParticleSystemQuadTest, ADescriptionFileEmitsVisibleParticlesAfterSomeFrames) {
  widget_test::savePng(widget_test::makePixels(8, 8, [](int, int) { return kWhite; }), 8, 8, file("dot.png"));
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before create() reads it.
  std::ofstream(file("still.plist")) << stillDescription("<key>textureFileName</key><string>dot.png</string>");
  ParticleSystemQuad* system = ParticleSystemQuad::create(file("still.plist"));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getPosition(), Vec2(50, 60)) << "placed at the description's source position";
  ASSERT_NE(system->getTexture(), nullptr);
  system->setPosition(Vec2(300, 300));
  Node* root = Node::create();
  root->addChild(system);

  drawFrame(root);
  EXPECT_TRUE(near(pixelAt(300, 300), kBlack, 8)) << "nothing before the first frame";
  run(system, 10);
  EXPECT_GT(system->getParticleCount(), 0u);
  drawFrame(root);
  keepShot("particles_still");
  EXPECT_TRUE(near(pixelAt(300, 300), kWhite, 8));
  // Centred on (300, 300), a size of 20 covers 290 to 310 on both axes: (306, 294) is inside and
  // (314, 300) outside.
  EXPECT_TRUE(near(pixelAt(306, 294), kWhite, 8)) << "a 20 point square";
  EXPECT_TRUE(near(pixelAt(314, 300), kBlack, 8));
}

TEST_F(ParticleSystemQuadTest, AnEmbeddedGzippedImageIsTheTexture) {
  const std::string embedded = base64(gzip(pngOf(kRed)));
  // The named image is never written, so the red pixels can only come from the embedded data,
  // which the loader must unpack in reverse order: base64, then gzip, then PNG.
  std::ofstream(file("embedded.plist"))
      << stillDescription("<key>textureFileName</key><string>not_on_disk.png</string>"
                          "<key>textureImageData</key><string>" + embedded + "</string>");
  ParticleSystemQuad* system = ParticleSystemQuad::create(file("embedded.plist"));
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->getTexture(), nullptr);
  system->setPosition(Vec2(400, 200));
  Node* root = Node::create();
  root->addChild(system);
  run(system, 10);
  drawFrame(root);
  EXPECT_TRUE(near(pixelAt(400, 200), kRed, 8));
  // After a lost context every texture is uploaded again; the embedded one
  // has no file to come back from, so it must have kept its pixels.
  Texture2D::reloadAll();
  drawFrame(root);
  EXPECT_TRUE(near(pixelAt(400, 200), kRed, 8)) << "still there after a reload";
}

TEST_F(ParticleSystemQuadTest, PositionTypeDecidesWhoParticlesFollow) {
  enum class Move { Parent, Emitter };
  struct Case {
    ParticlePositionType type;
    Move move;
    // True when particles that are already alive end up at the new place instead of staying where
    // they were born.
    bool followed;
  };
  const Case cases[] = {
      {ParticlePositionType::FREE, Move::Parent, false},
      {ParticlePositionType::FREE, Move::Emitter, false},
      {ParticlePositionType::RELATIVE, Move::Parent, true},
      {ParticlePositionType::RELATIVE, Move::Emitter, false},
      {ParticlePositionType::GROUPED, Move::Parent, true},
      {ParticlePositionType::GROUPED, Move::Emitter, true},
  };
  std::ofstream(file("still.plist")) << stillDescription("");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.move == Move::Parent ? " parent" : " emitter"));
    ParticleSystemQuad* system = ParticleSystemQuad::create(file("still.plist"));
    ASSERT_NE(system, nullptr);
    system->setPositionType(c.type);
    // Overrides the description's source position (50, 60), so the emitter starts exactly on its
    // parent at (200, 200).
    system->setPosition(Vec2(0, 0));
    Node* root = Node::create();
    Node* parent = Node::create();
    parent->setPosition(Vec2(200, 200));
    parent->addChild(system);
    root->addChild(parent);
    run(system, 10);
    system->stopSystem();  // no new particles at the new place
    // Either move takes the emitter from (200, 200) to (600, 200) on screen: the parent goes there
    // itself, or the emitter shifts 400 inside a parent at 200. The same two probes therefore
    // serve every case.
    if (c.move == Move::Parent) parent->setPosition(Vec2(600, 200));
    else system->setPosition(Vec2(400, 0));
    run(system, 1);
    drawFrame(root);
    // Untextured particles are plain white squares.
    EXPECT_TRUE(near(pixelAt(200, 200), c.followed ? kBlack : kWhite, 8)) << "birth place";
    EXPECT_TRUE(near(pixelAt(600, 200), c.followed ? kWhite : kBlack, 8)) << "moved place";
  }
}

TEST_F(ParticleSystemQuadTest, AnUpwardFountainRisesAndFadesToItsEndColour) {
  ParticleConfig c;
  // 200 particles a second living 1.5 s make 300 at once, so this limit does not hold emission
  // back.
  c.maxParticles = 300;
  c.life = 1.5f;
  c.emissionRate = 200.f;
  c.angle = 90.f;  // straight up
  c.angleVar = 15.f;
  c.speed = 220.f;
  c.speedVar = 30.f;
  // At the mean speed the climb would end after 220 / 120 = 1.83 s, later than the 1.5 s life, so
  // particles die while still rising. That is why nothing is expected below the emitter.
  c.gravity = Vec2(0.f, -120.f);
  c.startSize = 10.f;
  c.endSize = 2.f;
  c.startColor = Color4F(1.f, 1.f, 0.2f, 1.f);
  c.endColor = Color4F(1.f, 0.1f, 0.f, 0.2f);
  c.blend = BlendFunc::additive();
  const uint32_t seed = 7;
  // Seeding the shared generator before the system is created makes the random draws taken from it
  // repeatable; failures print the seed.
  Random::shared().seed(seed);
  ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(c, nullptr);
  ASSERT_NE(system, nullptr);
  system->setPosition(Vec2(480, 100));
  Node* root = Node::create();
  root->addChild(system);
  // 90 frames are 1.5 s, one full lifetime, so the picture holds particles from newborn to nearly
  // expired.
  run(system, 90);
  drawFrame(root);
  keepShot("particles_fountain");
  // Samples every fourth pixel. Red is 1 in both the start and end colour, so this channel finds
  // young and old particles alike.
  auto litIn = [](int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y <= y1; y += 4)
      for (int x = x0; x <= x1; x += 4) lit += pixelAt(x, y).r > 40 ? 1 : 0;
    return lit;
  };
  EXPECT_GT(litIn(400, 200, 560, 300), 10) << "particles rose above the emitter; seed " << seed;
  EXPECT_EQ(litIn(400, 20, 560, 80), 0) << "none fell below it; seed " << seed;
  // Young particles near the emitter are still yellow, old ones high up turned red.
  auto greenShare = [](int y0, int y1) {
    // Black pixels add nothing to either sum, so the ratio reflects lit pixels only. It starts at
    // 1 / 1 and ends at 0.1 / 1. At mean speed a particle passes y = 250 after about 0.9 s, when a
    // linear fade has brought green down to about 0.46, hence the 0.5 bound below.
    float red = 0.f, green = 0.f;
    for (int y = y0; y <= y1; y += 2)
      for (int x = 400; x <= 560; x += 2) {
        Color4B p = pixelAt(x, y);
        red += p.r;
        green += p.g;
      }
    return red > 0.f ? green / red : 0.f;
  };
  EXPECT_GT(greenShare(110, 150), 0.7f) << "seed " << seed;
  EXPECT_LT(greenShare(250, 320), 0.5f) << "seed " << seed;
}

TEST_F(ParticleSystemQuadTest, AutoRemoveTakesAFinishedSystemOffItsParent) {
  ParticleConfig config;
  config.maxParticles = 3;
  config.life = 0.1f;
  config.emissionRate = 100.f;
  config.duration = 0.05f;
  config.startSize = 4.f;
  ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config, nullptr);
  ASSERT_NE(system, nullptr);
  Node* parent = Node::create();
  parent->addChild(system);
  system->setAutoRemoveOnFinish(true);
  // Five frames are about 0.083 s: emission has ended at 0.05 s, but particles with a 0.1 s life
  // are still alive. The 30 frames further down last well beyond the final death.
  run(system, 5);
  EXPECT_EQ(system->getParent(), parent) << "still emitting or with live particles";
  // Leaving the parent drops the parent's reference. This extra one keeps the system alive so that
  // getParent() can still be called afterwards; release() balances it.
  system->retain();
  run(system, 30);
  EXPECT_EQ(system->getParent(), nullptr);
  system->release();
}

TEST_F(ParticleSystemQuadTest, ARunningSceneDrivesEmissionThroughTheScheduler) {
  std::ofstream(file("still.plist")) << stillDescription("");
  // Starts from a fresh director, and the reset at the end keeps this scene from running on into
  // later tests. The system is not stepped by run() here, so its particles prove that the main
  // loop reaches it.
  Director::resetInstance();
  Scene* scene = Scene::create();
  ParticleSystemQuad* system = ParticleSystemQuad::create(file("still.plist"));
  ASSERT_NE(system, nullptr);
  scene->addChild(system);
  Director::getInstance()->runWithScene(scene);
  for (int i = 0; i < 10; ++i) Director::getInstance()->mainLoopStep(1.f / 60.f);
  EXPECT_GT(system->getParticleCount(), 0u);
  Director::resetInstance();
}

TEST_F(ParticleSystemQuadTest, MissingOrEmptyDescriptionsGiveNoSystem) {
  // A well-formed file without settings must be refused just like one that does not exist.
  std::ofstream(file("empty.plist")) << "<?xml version=\"1.0\"?><plist><dict></dict></plist>";
  EXPECT_EQ(ParticleSystemQuad::create(file("empty.plist")), nullptr);
  EXPECT_EQ(ParticleSystemQuad::create(file("missing.plist")), nullptr);
}

}  // namespace
