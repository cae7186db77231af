// The simulation behind a particle system: what a particle description file
// says (ParticleConfig) and the living particles it emits and moves. It knows
// nothing of nodes or GL; ParticleSystemQuad places and draws its particles.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct PlistValue;

enum class ParticlePositionType {
  FREE = 0,      ///< particles stay where they were born in the world
  RELATIVE = 1,  ///< particles stay where they were born in the emitter's parent
  GROUPED = 2,   ///< particles move along with the emitter
};

enum class ParticleEmitterMode { GRAVITY = 0, RADIUS = 1 };

/// Everything a particle description sets. Angles in degrees; colours 0..1.
struct ParticleConfig {
  int maxParticles = 0;
  float duration = -1.f;  ///< seconds of emission; -1 emits for ever
  float emissionRate = 0.f;  ///< particles per second (default maxParticles / life)
  float life = 0.f, lifeVar = 0.f;
  float angle = 0.f, angleVar = 0.f;  ///< direction of travel, counter-clockwise from +x
  Vec2 sourcePosition;  ///< where the file puts the emitter
  Vec2 posVar;  ///< particles are born within +/- this of the emitter
  Color4F startColor, endColor;
  Color4F startColorVar{0.f, 0.f, 0.f, 0.f}, endColorVar{0.f, 0.f, 0.f, 0.f};
  float startSize = 0.f, startSizeVar = 0.f;
  float endSize = -1.f, endSizeVar = 0.f;  ///< endSize -1: keeps the start size
  float startSpin = 0.f, startSpinVar = 0.f, endSpin = 0.f, endSpinVar = 0.f;
  ParticleEmitterMode mode = ParticleEmitterMode::GRAVITY;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0.f, speedVar = 0.f;
  float radialAccel = 0.f, radialAccelVar = 0.f;
  float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
  bool rotationIsDir = false;  ///< particles turn to face where they fly
  // Radius mode.
  float startRadius = 0.f, startRadiusVar = 0.f;
  float endRadius = -1.f, endRadiusVar = 0.f;  ///< endRadius -1: keeps the start radius
  float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
  BlendFunc blend;
  std::string textureFileName;
  std::string textureImageData;  ///< Base64 of a (possibly gzip-compressed) image
};

/// Fills `out` from a particle description dictionary; false when the
/// dictionary has no particles to give (maxParticles missing or zero).
bool readParticleConfig(const PlistValue& dict, ParticleConfig& out);

struct Particle {
  Vec2 pos;       ///< offset from startPos
  Vec2 startPos;  ///< the emitter's place at birth, in the space of the position type
  Color4F color, deltaColor;
  float size = 0.f, deltaSize = 0.f;
  float rotation = 0.f, deltaRotation = 0.f;  ///< degrees, clockwise
  float timeToLive = 0.f;
  // Gravity mode.
  Vec2 dir;
  float radialAccel = 0.f, tangentialAccel = 0.f;
  // Radius mode.
  float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
};

class ParticleEmitter {
 public:
  void setConfig(const ParticleConfig& config);
  const ParticleConfig& getConfig() const { return _config; }
  ParticleConfig& config() { return _config; }

  /// Advances every particle by dt and emits new ones born at `birthPlace`.
  void update(float dt, const Vec2& birthPlace);
  /// Stops emitting; living particles play out.
  void stop();
  /// Kills every particle and starts emitting again from the beginning.
  void reset();
  bool isActive() const { return _active; }
  float getElapsed() const { return _elapsed; }
  const std::vector<Particle>& particles() const { return _particles; }
  size_t getParticleCount() const { return _particles.size(); }

 private:
  void addParticle(const Vec2& birthPlace);

  ParticleConfig _config;
  std::vector<Particle> _particles;
  bool _active = true;
  float _elapsed = 0.f;
  float _emitCounter = 0.f;
};

}  // namespace engine
