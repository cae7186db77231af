// Particle descriptions of any shape: reading one and running its emitter
// for a few frames must neither crash nor grow without bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PlistValue dict = engine::parsePropertyList(std::vector<uint8_t>(data, data + size));
  engine::ParticleConfig config;
  if (!engine::readParticleConfig(dict, config)) return 0;
  config.textureImageData.clear();
  engine::ParticleEmitter emitter;
  emitter.setConfig(config);
  for (int frame = 0; frame < 8; ++frame) emitter.update(1.f / 60.f, engine::Vec2(1.f, 2.f));
  return 0;
}
