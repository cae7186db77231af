// Particle simulation without drawing: reading a description, emission rate
// and duration, and the motion of the two emitter modes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PropertyList.h"

namespace {

using namespace engine;

// The body holds the key and value pairs of the top dictionary; the parser takes the document as
// bytes.
PlistValue plistOf(const std::string& body) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                    body + "</dict></plist>";
  return parsePropertyList(std::vector<uint8_t>(doc.begin(), doc.end()));
}

/// A quiet emitter without any variance: every particle behaves the same.
ParticleConfig steadyConfig() {
  ParticleConfig c;
  c.maxParticles = 100;
  // Longer than the runs of the emission test, so no particle dies while they are being counted.
  c.life = 10.f;
  c.emissionRate = 10.f;
  c.startColor = Color4F(1, 1, 1, 1);
  c.endColor = Color4F(1, 1, 1, 1);
  c.startSize = 8.f;
  c.startSizeVar = 0.f;
  // A negative end size means that the particle keeps its start size.
  c.endSize = -1.f;
  c.startColorVar = c.endColorVar = Color4F(0, 0, 0, 0);
  return c;
}

void run(ParticleEmitter& e, float seconds, float dt = 1.f / 60.f) {
  // Adding dt repeatedly can end just short of the target, and the small margin prevents an extra
  // step in that case. The emitter stays at the origin, so particle positions can be read as
  // offsets from it.
  for (float t = 0.f; t < seconds - 1e-4f; t += dt) e.update(dt, Vec2());
}

TEST(ParticleEmitter, ReadsTheDesignerKeys) {
  PlistValue d = plistOf(
      "<key>maxParticles</key><integer>50</integer>"
      "<key>particleLifespan</key><real>2</real>"
      "<key>duration</key><real>-1</real>"
      "<key>emitterType</key><integer>1</integer>"
      "<key>maxRadius</key><real>40</real><key>minRadius</key><real>5</real>"
      "<key>angle</key><real>90</real><key>gravityy</key><real>-30</real>"
      "<key>startColorRed</key><real>0.5</real><key>finishColorAlpha</key><real>0.25</real>"
      "<key>blendFuncSource</key><integer>770</integer>"
      "<key>blendFuncDestination</key><integer>1</integer>"
      "<key>textureFileName</key><string>fire.png</string>");
  ParticleConfig c;
  ASSERT_TRUE(readParticleConfig(d, c));
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_FLOAT_EQ(c.emissionRate, 25.f) << "no rate in the file: maxParticles / life";
  EXPECT_EQ(c.mode, ParticleEmitterMode::RADIUS);
  // The larger radius is where a particle starts and the smaller one where it ends, so particles
  // move inwards.
  EXPECT_FLOAT_EQ(c.startRadius, 40.f);
  EXPECT_FLOAT_EQ(c.endRadius, 5.f);
  EXPECT_FLOAT_EQ(c.gravity.y, -30.f);
  EXPECT_FLOAT_EQ(c.startColor.r, 0.5f);
  EXPECT_FLOAT_EQ(c.endColor.a, 0.25f);
  EXPECT_EQ(c.blend, BlendFunc::additive());
  EXPECT_EQ(c.textureFileName, "fire.png");

  EXPECT_FALSE(readParticleConfig(plistOf("<key>angle</key><real>3</real>"), c))
      << "without maxParticles there is nothing to emit";
}

TEST(ParticleEmitter, EmitsAtItsRateUpToItsCapacity) {
  struct Case { float rate; int max; float seconds; int expected; };
  // Rate times seconds gives 10 and 30. The last case would give 200 but is held at its capacity
  // of 20.
  const Case cases[] = {{10.f, 100, 1.f, 10}, {60.f, 100, 0.5f, 30}, {100.f, 20, 2.f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    ParticleConfig cfg = steadyConfig();
    cfg.emissionRate = c.rate;
    cfg.maxParticles = c.max;
    ParticleEmitter e;
    e.setConfig(cfg);
    run(e, c.seconds);
    // A tolerance of one allows for the fraction of a particle that is still pending when the run
    // stops.
    EXPECT_NEAR(static_cast<int>(e.getParticleCount()), c.expected, 1);
  }
}

TEST(ParticleEmitter, StopsEmittingAfterItsDurationAndParticlesDieOut) {
  ParticleConfig cfg = steadyConfig();
  cfg.duration = 0.5f;
  cfg.life = 1.f;
  ParticleEmitter e;
  e.setConfig(cfg);
  run(e, 0.6f);
  EXPECT_FALSE(e.isActive());
  const size_t born = e.getParticleCount();
  EXPECT_GT(born, 0u);
  // At 0.9 seconds even the first particle is younger than its life of one second, so the count
  // can change only through new births.
  run(e, 0.3f);
  EXPECT_EQ(e.getParticleCount(), born) << "no new particles after the duration";
  // The last birth is at about 0.5 seconds, so by 1.9 seconds every particle has outlived its one
  // second.
  run(e, 1.f);
  EXPECT_EQ(e.getParticleCount(), 0u);

  // A finished emitter stays inactive until it is reset.
  e.reset();
  EXPECT_TRUE(e.isActive());
  run(e, 0.3f);
  EXPECT_GT(e.getParticleCount(), 0u);
}

TEST(ParticleEmitter, GravityModeAcceleratesAndColoursBlendOverLife) {
  ParticleConfig cfg = steadyConfig();
  cfg.life = 2.f;
  // At this rate about four particles are due in the first step of 1/240 second, but the capacity
  // allows one. It is born at once, so its age is almost the length of the run.
  cfg.emissionRate = 1000.f;
  cfg.maxParticles = 1;
  cfg.angle = 0.f;
  cfg.speed = 50.f;
  cfg.gravity = Vec2(0.f, -100.f);
  cfg.startColor = Color4F(1, 0, 0, 1);
  cfg.endColor = Color4F(0, 0, 1, 0);
  ParticleEmitter e;
  e.setConfig(cfg);
  // The finer step keeps the error of stepwise integration within the tolerances below.
  run(e, 1.f, 1.f / 240.f);
  ASSERT_EQ(e.getParticleCount(), 1u);
  const Particle& p = e.particles()[0];
  // About one second of flight: x = v t, y = g t^2 / 2.
  EXPECT_NEAR(p.pos.x, 50.f, 1.5f);
  EXPECT_NEAR(p.pos.y, -50.f, 2.f);
  // One second is half of the two-second life, so each changing channel is midway between its
  // start and end values.
  EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
  EXPECT_NEAR(p.color.b, 0.5f, 0.02f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(p.size, 8.f) << "end size -1 keeps the start size";
}

TEST(ParticleEmitter, RadiusModeCirclesAtAShrinkingRadius) {
  ParticleConfig cfg = steadyConfig();
  cfg.mode = ParticleEmitterMode::RADIUS;
  cfg.life = 2.f;
  cfg.emissionRate = 1000.f;
  cfg.maxParticles = 1;
  cfg.startRadius = 60.f;
  cfg.endRadius = 20.f;
  cfg.rotatePerSecond = 90.f;
  ParticleEmitter e;
  e.setConfig(cfg);
  run(e, 0.5f, 1.f / 240.f);
  ASSERT_EQ(e.getParticleCount(), 1u);
  const Particle& p = e.particles()[0];
  // The radius shrinks by 40 over 2 seconds, so after 0.5 seconds it is 60 - 10 = 50.
  EXPECT_NEAR(p.pos.length(), 50.f, 0.5f);
  // Starting at angle 0 (the point (-r, 0)) it has turned about 45 degrees.
  EXPECT_NEAR(std::atan2(-p.pos.y, -p.pos.x) * 180.f / 3.14159265f, 45.f, 1.f);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
  ParticleConfig cfg = steadyConfig();
  cfg.posVar = Vec2(30.f, 30.f);
  cfg.speed = 40.f;
  cfg.speedVar = 20.f;
  cfg.angleVar = 180.f;
  auto positions = [&](uint32_t seed) {
    // The emitter draws from the shared generator, so seeding it before each run makes the result
    // independent of random numbers used earlier.
    Random::shared().seed(seed);
    ParticleEmitter e;
    e.setConfig(cfg);
    run(e, 1.f);
    std::vector<float> xs;
    for (const Particle& p : e.particles()) xs.push_back(p.pos.x);
    return xs;
  };
  const uint32_t seed = 1234;
  // Exact comparison of floats works here because both runs perform the same operations on the
  // same random numbers.
  EXPECT_EQ(positions(seed), positions(seed)) << "seed " << seed;
  // Without this check, an emitter that ignored its variances would pass as well.
  EXPECT_NE(positions(seed), positions(seed + 1));
}

}  // namespace
