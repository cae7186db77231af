// A GL texture holding one decoded image (PNG/JPEG bytes or raw RGBA pixels).
// One texel is one design point of content size. Every live texture can be
// uploaded again after the GL context is lost (reloadAll): a texture from a
// file reads its file again, one made in memory keeps what it was made from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D : public Ref {
 public:
  /// Decodes PNG or JPEG bytes held in memory; nullptr if they are not an
  /// image. The texture keeps a copy of the bytes to rebuild itself from.
  static Texture2D* createWithImageData(const uint8_t* bytes, size_t length);
  /// Decodes the bytes read from the image file `sourcePath`, which is read
  /// again after a lost context (no copy kept).
  static Texture2D* createWithImageData(const uint8_t* bytes, size_t length,
                                        const std::string& sourcePath);
  /// Uploads width x height RGBA8 pixels, rows from the top of the image.
  static Texture2D* createWithRGBA(const uint8_t* pixels, int width, int height);

  ~Texture2D() override;

  unsigned getName() const { return _name; }
  int getPixelsWide() const { return _pixelsWide; }
  int getPixelsHigh() const { return _pixelsHigh; }
  /// Size of the image in points.
  Size getContentSize() const { return _contentSize; }
  /// Largest s and t the image covers in its texture (1 when it fills it).
  float getMaxS() const { return _maxS; }
  float getMaxT() const { return _maxT; }

  /// Linear filtering (the default) or nearest-texel filtering.
  void setAntiAliasTexParameters();
  void setAliasTexParameters();

  /// Where the image came from (set by the texture cache; empty for raw pixels).
  void setSourcePath(const std::string& path) { _sourcePath = path; }
  const std::string& getSourcePath() const { return _sourcePath; }

  /// Uploads the image again into a new GL texture (after a lost context).
  bool reload();
  /// reload() for every live texture.
  static void reloadAll();

 protected:
  Texture2D();

 private:
  bool upload(const uint8_t* rgba, int width, int height);
  bool initWithImageData(const uint8_t* bytes, size_t length);

  unsigned _name = 0;
  int _pixelsWide = 0;
  int _pixelsHigh = 0;
  Size _contentSize;
  float _maxS = 1.f;
  float _maxT = 1.f;
  bool _antiAlias = true;
  std::string _sourcePath;
  /// Kept only for textures made from raw pixels, so they survive a lost context.
  std::vector<uint8_t> _pixels;
  /// Kept only for textures decoded from image bytes that no file holds.
  std::vector<uint8_t> _imageData;
};

}  // namespace engine
