#include "engine/render/TextureCache.h"

#include "engine/render/ResourceData.h"

namespace engine {
Texture2D* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  // Resolved once: the full path is both the cache key and what is read.
  const std::string key = resolveResourcePath(path);
  auto it = _textures.find(key);
  if (it != _textures.end()) return it->second.get();
  // A PNG only has its header read here: no copy of the whole file for it.
  Texture2D* texture = nullptr;
  withResolvedResourceData(key, [&](const uint8_t* data, size_t size) {
    if (size > 0) texture = Texture2D::createWithImageData(data, size, path);
  });
  if (!texture) return nullptr;
  _textures[key] = texture;
  return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
  if (texture) _textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = _textures.find(key);
  if (it == _textures.end()) it = _textures.find(resolveResourcePath(key));
  return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() { _textures.clear(); }

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // A count of 1 is the map's own reference; a texture held under two keys counts at least 2 and
    // stays.
    if (it->second->getReferenceCount() == 1) it = _textures.erase(it);
    else ++it;
  }
}

void TextureCache::reloadAllTextures() { Texture2D::reloadAll(); }

}  // namespace engine
