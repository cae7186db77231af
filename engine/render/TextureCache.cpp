#include "engine/render/TextureCache.h"

#include "engine/render/ResourceData.h"

namespace engine {
namespace {

TextureCache*& instance() {
  static TextureCache* s = nullptr;
  return s;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
  if (!instance()) instance() = new TextureCache();
  return instance();
}

void TextureCache::destroyInstance() {
  delete instance();
  instance() = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  std::string key = resolveResourcePath(path);
  if (key.empty()) key = path;
  auto it = _textures.find(key);
  if (it != _textures.end()) return it->second.get();
  std::vector<uint8_t> bytes = readResourceData(path);
  if (bytes.empty()) return nullptr;
  Texture2D* texture = Texture2D::createWithImageData(bytes.data(), bytes.size(), path);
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

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second.get() == texture) it = _textures.erase(it);
    else ++it;
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  if (_textures.erase(key) == 0) _textures.erase(resolveResourcePath(key));
}

void TextureCache::removeAllTextures() { _textures.clear(); }

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second->getReferenceCount() == 1) it = _textures.erase(it);
    else ++it;
  }
}

void TextureCache::reloadAllTextures() { Texture2D::reloadAll(); }

}  // namespace engine
