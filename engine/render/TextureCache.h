// Textures by file name: the first addImage decodes the file (read through
// the file utilities) and later calls share the same texture.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/SharedInstance.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache* getInstance() { return SharedInstance<TextureCache>::get(); }
  static void destroyInstance() { SharedInstance<TextureCache>::destroy(); }

  /// The texture of an image file, loaded on first use; nullptr if missing or broken.
  Texture2D* addImage(const std::string& path);
  /// Registers a texture under a key (retained).
  void addTexture(Texture2D* texture, const std::string& key);
  Texture2D* getTextureForKey(const std::string& key) const;
  void removeAllTextures();
  /// Drops textures that only the cache still holds.
  void removeUnusedTextures();
  /// After a lost context: uploads every live texture again.
  void reloadAllTextures();

 private:
  friend class SharedInstance<TextureCache>;
  TextureCache() = default;
  std::map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
