// Particle descriptions of any shape: reading one and running its emitter
// for a few frames must neither crash nor grow without bound. The emitter
// keeps the reader's own limit of particles, but here at most a few hundred
// are born: the game's effects use 50 at most, and births are what an input
// costs, so thousands of them per input would only slow the search. An image
// embedded in the description (Base64 of a zlib, gzip or plain PNG or JPEG)
// is made into the particles' texture, as when the named picture is missing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PropertyList.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Texture2D.h"
#include "host/desktop/platform/HiddenGLWindow.h"

namespace {
constexpr int kFuzzParticles = 256;
bool g_gl = false;  ///< textures can be made
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Kept for the whole run: the textures an input makes live in its context.
  static host::HiddenGLWindow* surface = new host::HiddenGLWindow(16, 16);
  g_gl = surface->ok();
  if (g_gl) engine::applyDefaultGLState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PlistValue dict = engine::parsePropertyList(std::vector<uint8_t>(data, data + size));
  engine::ParticleConfig config;
  if (!engine::readParticleConfig(dict, config)) return 0;
  if (g_gl && !config.textureImageData.empty()) {
    engine::AutoreleasePool pool;
    // No picture by that name anywhere: the embedded image is what is read
    // (and nothing goes into the texture cache under the name).
    config.textureFileName.clear();
    if (engine::Texture2D* texture = engine::loadParticleTexture(config, "gres/particle/fuzz.plist")) {
      if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) __builtin_trap();
    }
  }
  config.maxParticles = std::min(config.maxParticles, kFuzzParticles);
  config.textureImageData.clear();
  engine::ParticleEmitter emitter;
  emitter.setConfig(config);
  for (int frame = 0; frame < 8; ++frame) emitter.update(1.f / 60.f, engine::Vec2(1.f, 2.f));
  return 0;
}
