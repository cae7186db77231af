// Particle birth and motion. Every random spread is "value + variance x r"
// with r uniform in [-1, 1] from the effects' random stream, so a seeded run
// gives the same particles every time and particles never change what the
// game rolls.
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/PropertyList.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;
/// A damaged description cannot ask for more than this many particles.
constexpr int kMostParticles = 20000;

// Each call advances the effects stream, so adding, removing or reordering calls changes every
// particle that follows in a seeded run.
float minusOneToOne() { return Random::effects().nextFloat() * 2.f - 1.f; }

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

/// Numbers from a damaged file stay finite and far inside float range.
float num(const PlistValue& d, const char* key, float fallback = 0.f) {
  const double v = d.getDouble(key, fallback);
  if (!(v == v)) return fallback;  // NaN
  // Clamped while still a double, so 1e300 becomes 1e7 before it is narrowed.
  return static_cast<float>(std::clamp(v, -1e7, 1e7));
}

// The limit of 1e7 in num fits an int, so the cast cannot overflow, and whole numbers up to it are
// exact in a float. Fractions are cut towards zero: 2.9 gives 2.
int integer(const PlistValue& d, const char* key, int fallback) {
  return static_cast<int>(num(d, key, static_cast<float>(fallback)));
}

// Appends the channel to the prefix, as in "startColorRed"; a missing channel is 0. Values are not
// limited to [0, 1] here, because addParticle clamps after adding the variance.
Color4F color(const PlistValue& d, const char* prefix) {
  const std::string p(prefix);
  return Color4F(num(d, (p + "Red").c_str()), num(d, (p + "Green").c_str()),
                 num(d, (p + "Blue").c_str()), num(d, (p + "Alpha").c_str()));
}

}  // namespace

// A value that is no dictionary leaves `c` untouched, but a missing or non-positive maxParticles
// returns false after `c` has already been reset.
bool readParticleConfig(const PlistValue& d, ParticleConfig& c) {
  if (!d.isDict()) return false;
  c = ParticleConfig();
  c.maxParticles = integer(d, "maxParticles", 0);
  if (c.maxParticles <= 0) return false;
  c.maxParticles = std::min(c.maxParticles, kMostParticles);
  // -1 means emit without end; update compares against exactly this value.
  c.duration = num(d, "duration", -1.f);
  c.life = num(d, "particleLifespan");
  c.lifeVar = num(d, "particleLifespanVariance");
  c.emissionRate = num(d, "emissionRate", 0.f);
  // Without a rate, one is derived that keeps the emitter about full: 100 particles living 2 s
  // need 50 births a second. It uses the capped particle count, so the cap has to come first.
  if (c.emissionRate <= 0.f && c.life > 0.f) c.emissionRate = static_cast<float>(c.maxParticles) / c.life;
  c.angle = num(d, "angle");
  c.angleVar = num(d, "angleVariance");
  c.sourcePosition = Vec2(num(d, "sourcePositionx"), num(d, "sourcePositiony"));
  c.posVar = Vec2(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
  c.startColor = color(d, "startColor");
  c.startColorVar = color(d, "startColorVariance");
  c.endColor = color(d, "finishColor");
  c.endColorVar = color(d, "finishColorVariance");
  c.startSize = num(d, "startParticleSize");
  c.startSizeVar = num(d, "startParticleSizeVariance");
  // -1 makes a particle keep its starting size for life.
  c.endSize = num(d, "finishParticleSize", -1.f);
  c.endSizeVar = num(d, "finishParticleSizeVariance");
  c.startSpin = num(d, "rotationStart");
  c.startSpinVar = num(d, "rotationStartVariance");
  c.endSpin = num(d, "rotationEnd");
  c.endSpinVar = num(d, "rotationEndVariance");
  c.mode = integer(d, "emitterType", 0) == 1 ? ParticleEmitterMode::RADIUS : ParticleEmitterMode::GRAVITY;
  c.gravity = Vec2(num(d, "gravityx"), num(d, "gravityy"));
  c.speed = num(d, "speed");
  c.speedVar = num(d, "speedVariance");
  c.radialAccel = num(d, "radialAcceleration");
  c.radialAccelVar = num(d, "radialAccelVariance");
  c.tangentialAccel = num(d, "tangentialAcceleration");
  c.tangentialAccelVar = num(d, "tangentialAccelVariance");
  c.rotationIsDir = d.getBool("rotationIsDir", false);
  // Radius mode moves from maxRadius to minRadius over the particle's life; a minRadius of -1
  // keeps the starting radius.
  c.startRadius = num(d, "maxRadius");
  c.startRadiusVar = num(d, "maxRadiusVariance");
  c.endRadius = num(d, "minRadius", -1.f);
  c.endRadiusVar = num(d, "minRadiusVariance");
  c.rotatePerSecond = num(d, "rotatePerSecond");
  c.rotatePerSecondVar = num(d, "rotatePerSecondVariance");
  // Negative numbers become 0 before the cast, which would otherwise wrap them to huge unsigned
  // values.
  c.blend.src = static_cast<uint32_t>(std::max(0, integer(d, "blendFuncSource", 0x0302)));
  c.blend.dst = static_cast<uint32_t>(std::max(0, integer(d, "blendFuncDestination", 0x0303)));
  c.textureFileName = d.getString("textureFileName");
  c.textureImageData = d.getString("textureImageData");
  return true;
}

void ParticleEmitter::setConfig(const ParticleConfig& config) {
  _config = config;
  _particles.clear();
  // Only up to 4096 places are reserved ahead; a larger emitter grows its vector as particles are
  // born.
  _particles.reserve(static_cast<size_t>(std::clamp(config.maxParticles, 0, 4096)));
  reset();
}

// Ends births only: particles already alive keep moving and ageing in update until their time runs
// out. reset starts emission again.
void ParticleEmitter::stop() {
  _active = false;
  _elapsed = _config.duration;
  _emitCounter = 0.f;
}

void ParticleEmitter::reset() {
  _active = true;
  _elapsed = 0.f;
  _emitCounter = 0.f;
  _particles.clear();
}

// Draws a particle's starting values and turns each end value into a change per second, so update
// only has to add. The caller checks that there is room.
void ParticleEmitter::addParticle(const Vec2& birthPlace) {
  const ParticleConfig& c = _config;
  Particle p;
  p.timeToLive = std::max(0.f, c.life + c.lifeVar * minusOneToOne());
  // The position is an offset from the birth place, which is kept apart in startPos. Radial and
  // tangential pulls therefore act around the birth place. Radius mode overwrites this offset in
  // the first update.
  p.pos = Vec2(c.posVar.x * minusOneToOne(), c.posVar.y * minusOneToOne());
  p.startPos = birthPlace;

  Color4F start(clamp01(c.startColor.r + c.startColorVar.r * minusOneToOne()),
                clamp01(c.startColor.g + c.startColorVar.g * minusOneToOne()),
                clamp01(c.startColor.b + c.startColorVar.b * minusOneToOne()),
                clamp01(c.startColor.a + c.startColorVar.a * minusOneToOne()));
  Color4F end(clamp01(c.endColor.r + c.endColorVar.r * minusOneToOne()),
              clamp01(c.endColor.g + c.endColorVar.g * minusOneToOne()),
              clamp01(c.endColor.b + c.endColorVar.b * minusOneToOne()),
              clamp01(c.endColor.a + c.endColorVar.a * minusOneToOne()));
  p.color = start;
  // Going from size 10 to 30 over 2 s gives inv = 0.5 and a change of 10 a second. A lifetime of 0
  // gives no change instead of a division by zero, and update removes that particle in its next
  // pass.
  const float inv = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
  p.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                         (end.a - start.a) * inv);

  p.size = std::max(0.f, c.startSize + c.startSizeVar * minusOneToOne());
  if (c.endSize == -1.f) {
    p.deltaSize = 0.f;
  } else {
    float endSize = std::max(0.f, c.endSize + c.endSizeVar * minusOneToOne());
    p.deltaSize = (endSize - p.size) * inv;
  }
  float startSpin = c.startSpin + c.startSpinVar * minusOneToOne();
  float endSpin = c.endSpin + c.endSpinVar * minusOneToOne();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) * inv;

  const float a = (c.angle + c.angleVar * minusOneToOne()) * kDegToRad;
  if (c.mode == ParticleEmitterMode::GRAVITY) {
    const float s = c.speed + c.speedVar * minusOneToOne();
    p.dir = Vec2(std::cos(a) * s, std::sin(a) * s);
    p.radialAccel = c.radialAccel + c.radialAccelVar * minusOneToOne();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * minusOneToOne();
    // The direction angle is negated, so a particle flying straight up gets -90 degrees. It is set
    // at birth only and does not follow later turns, though deltaRotation still applies.
    if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
  } else {
    const float startRadius = c.startRadius + c.startRadiusVar * minusOneToOne();
    const float endRadius = c.endRadius + c.endRadiusVar * minusOneToOne();
    p.radius = startRadius;
    p.deltaRadius = c.endRadius == -1.f ? 0.f : (endRadius - startRadius) * inv;
    p.angle = a;
    // Despite its name the field holds radians per second, as update adds it straight to an angle
    // in radians.
    p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * minusOneToOne()) * kDegToRad;
  }
  _particles.push_back(p);
}

// Births come first, then one pass ages and moves all particles, so a newborn is already moved by
// the full dt. With an emission rate of 0 or less nothing is born and the elapsed time stands
// still.
void ParticleEmitter::update(float dt, const Vec2& birthPlace) {
  const size_t capacity = static_cast<size_t>(std::max(0, _config.maxParticles));
  if (_active && _config.emissionRate > 0.f) {
    // Seconds between births. At 50 a second this is 0.02, so a dt of 0.05 on an empty counter
    // gives two births and carries 0.01 over to the next call.
    const float rate = 1.f / _config.emissionRate;
    // Time is not saved up while the emitter is full; otherwise a long full spell would be
    // followed by a burst as soon as places came free.
    if (_particles.size() < capacity) _emitCounter += dt;
    while (_particles.size() < capacity && _emitCounter > rate) {
      addParticle(birthPlace);
      _emitCounter -= rate;
    }
    _elapsed += dt;
    if (_config.duration != -1.f && _config.duration < _elapsed) stop();
  }

  const ParticleConfig& c = _config;
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.f) {
      // The last particle fills the gap, which is cheap but does not keep the order. The index
      // stays put so that the moved particle is still handled in this pass.
      _particles[i] = _particles.back();
      _particles.pop_back();
      continue;
    }
    if (c.mode == ParticleEmitterMode::GRAVITY) {
      // Exactly at the birth place there is no outward direction, so a zero vector is used and
      // only gravity accelerates the particle.
      Vec2 radial = p.pos.lengthSquared() > 0.f ? p.pos.normalized() : Vec2();
      // The outward direction turned a quarter counterclockwise: (1, 0) with an acceleration of 5
      // gives (0, 5). It must be taken before the next line scales `radial`.
      Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
      radial *= p.radialAccel;
      // Velocity is updated before position, so this step's acceleration already affects the move;
      // swapping the two lines would change the paths.
      p.dir += (radial + tangential + c.gravity) * dt;
      p.pos += p.dir * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      // Both signs are flipped, so angle 0 puts the particle to the left of its birth place, at
      // (-radius, 0).
      p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    // No clamp is needed for the range: both ends were clamped at birth, and the particle is
    // removed before it passes its end colour.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
}

}  // namespace engine
