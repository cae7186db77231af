// Sprite-sheet descriptions of any shape: reading the property list and
// turning its entries into frames must neither crash nor misbehave.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace {
// Frames only need a texture object to point at, not GL storage.
class BareTexture : public engine::Texture2D {
 public:
  BareTexture() = default;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AutoreleasePool pool;
  const std::vector<uint8_t> bytes(data, data + size);
  auto* texture = new BareTexture();
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithData(bytes, texture);
  cache->removeSpriteFrames();
  texture->release();
  return 0;
}
