// A GL texture holding one decoded image (PNG/JPEG bytes or raw RGBA pixels).
// One texel is one design point of content size. A PNG read from a file is
// decoded when it is first drawn (its size comes from its header at once), so
// pictures a screen never shows cost neither time nor memory. Every live
// texture can be uploaded again after the GL context is lost (reloadAll): a
// texture from a file reads its file again, one made in memory keeps what it
// was made from.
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
  /// A texture of the bytes read from the image file `sourcePath` (read
  /// again when needed; no copy kept). A PNG only has its header read here
  /// and is decoded and uploaded on first use (getName()); other images are
  /// decoded now. nullptr when the bytes are no image.
  static Texture2D* createWithImageData(const uint8_t* bytes, size_t length,
                                        const std::string& sourcePath);
  /// Uploads width x height RGBA8 pixels, rows from the top of the image.
  static Texture2D* createWithRGBA(const uint8_t* pixels, int width, int height);

  ~Texture2D() override;

  /// The GL texture; a picture not yet decoded is decoded and uploaded now
  /// (0 when its file can no longer be read or its data is damaged).
  unsigned getName() const {
    if (_decodePending) decodePending();
    _lastUsedFrame = s_frame;
    return _name;
  }
  /// Every texel fully opaque (known once the picture is decoded; a pending
  /// picture is decoded now). Such a picture drawn fully opaque needs no blending.
  bool isOpaque() const {
    if (_decodePending) decodePending();
    return _opaque;
  }
  /// True while the picture waits for its first use (nothing decoded or uploaded yet).
  bool isDecodePending() const { return _decodePending; }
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

  /// What is uploaded follows what is shown: a picture read from a file that
  /// no draw has used for `idleFrames` frames gives its GL texture back and
  /// waits to be read again on its next use, as at its first. Called by the
  /// renderer at the end of its frames; returns the bytes given back.
  static size_t releaseIdle(uint64_t idleFrames);
  /// Counts a frame for releaseIdle (the renderer calls it once a frame).
  static void advanceFrame() { ++s_frame; }
  /// Bytes of every picture now uploaded (4 a texel).
  static size_t uploadedBytes();

 protected:
  Texture2D();

 private:
  bool upload(const uint8_t* rgba, int width, int height) const;
  bool initWithImageData(const uint8_t* bytes, size_t length) const;
  /// Reads the source file again, decodes and uploads it (first use).
  void decodePending() const;

  // Mutable: the first getName() decodes and uploads a picture read lazily.
  mutable unsigned _name = 0;
  mutable bool _decodePending = false;
  mutable int _pixelsWide = 0;
  mutable int _pixelsHigh = 0;
  mutable Size _contentSize;
  mutable float _maxS = 1.f;
  mutable float _maxT = 1.f;
  mutable bool _opaque = false;
  mutable uint64_t _lastUsedFrame = 0;  ///< frame of the last getName()
  static inline uint64_t s_frame = 0;
  bool _antiAlias = true;
  std::string _sourcePath;
  /// Kept only for textures made from raw pixels, so they survive a lost context.
  std::vector<uint8_t> _pixels;
  /// Kept only for textures decoded from image bytes that no file holds.
  std::vector<uint8_t> _imageData;
};

}  // namespace engine
