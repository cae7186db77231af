// Particle descriptions of any shape: reading one and running its emitter
// for a few frames must neither crash nor grow without bound. The emitter
// keeps the reader's own limit of particles, but here at most a few hundred
// are born: the game's effects use 50 at most, and births are what an input
// costs, so thousands of them per input would only slow the search.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/PropertyList.h"

namespace {
constexpr int kFuzzParticles = 256;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PlistValue dict = engine::parsePropertyList(std::vector<uint8_t>(data, data + size));
  engine::ParticleConfig config;
  if (!engine::readParticleConfig(dict, config)) return 0;
  config.maxParticles = std::min(config.maxParticles, kFuzzParticles);
  config.textureImageData.clear();
  engine::ParticleEmitter emitter;
  emitter.setConfig(config);
  for (int frame = 0; frame < 8; ++frame) emitter.update(1.f / 60.f, engine::Vec2(1.f, 2.f));
  return 0;
}
