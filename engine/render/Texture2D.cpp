#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/ResourceData.h"

namespace engine {
namespace {

/// Every texel fully opaque; a clear one stops the scan there, usually at the first corner.
bool allOpaque(const uint8_t* rgba, size_t texels) {
  size_t i = 0;
  while (i < texels && rgba[4 * i + 3] == 255) ++i;
  return texels > 0 && i == texels;
}

// Holds plain pointers without retaining them, so being listed does not keep a texture alive.
std::set<Texture2D*>& liveTextures() {
  static std::set<Texture2D*> s;
  return s;
}

}  // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

Texture2D::~Texture2D() {
  liveTextures().erase(this);
  if (_name) GLStateCache::deleteTexture(_name);
}

Texture2D* Texture2D::createWithImageData(const uint8_t* bytes, size_t length) {
  // The empty path rules out the header-only shortcut, since a deferred picture would have no file
  // to read from later.
  Texture2D* t = createWithImageData(bytes, length, std::string());
  if (t) t->_imageData.assign(bytes, bytes + length);
  return t;
}

Texture2D* Texture2D::createWithImageData(const uint8_t* bytes, size_t length,
                                          const std::string& sourcePath) {
  return makeAutoreleased(new Texture2D(), [&](Texture2D& t) {
    int w = 0, h = 0;
    if (!sourcePath.empty() && readPngSize(bytes, length, w, h)) {
      // The size is all a sprite or a sheet needs until the picture is drawn.
      t._pixelsWide = w;
      t._pixelsHigh = h;
      t._contentSize = Size(static_cast<float>(w), static_cast<float>(h));
      t._decodePending = true;
    } else if (!t.initWithImageData(bytes, length)) {
      return false;
    }
    t._sourcePath = sourcePath;
    return true;
  });
}

void Texture2D::decodePending() const {
  _decodePending = false;
  // Decoded straight from where the pack holds the file.
  withResolvedResourceData(resolveResourcePath(_sourcePath),
                           [this](const uint8_t* data, size_t size) { initWithImageData(data, size); });
}

Texture2D* Texture2D::createWithRGBA(const uint8_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return nullptr;
  return makeAutoreleased(new Texture2D(), [&](Texture2D& t) {
    // Four bytes per pixel, so 256 x 128 keeps 131072 bytes; reload() uploads from this copy.
    t._pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    return t.upload(pixels, width, height);
  });
}

bool Texture2D::initWithImageData(const uint8_t* bytes, size_t length) const {
  int w = 0, h = 0;
  if (!readImageSize(bytes, length, w, h)) return false;
  // The picture goes into its texture a band of rows at a time: its decoded
  // pixels never lie in memory whole beside the texture's own copy.
  if (!upload(nullptr, w, h)) return false;
  bool opaque = true;
  const bool decoded = decodeImageInBands(bytes, length, w, h, [&](const uint8_t* rows, int first, int count) {
    GLStateCache::bindTexture2D(_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, w, count, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    if (opaque) opaque = allOpaque(rows, static_cast<size_t>(w) * static_cast<size_t>(count));
    return true;
  });
  if (!decoded) {
    GLStateCache::deleteTexture(_name);
    _name = 0;
    return false;
  }
  _opaque = opaque;
  return true;
}

bool Texture2D::upload(const uint8_t* rgba, int width, int height) const {
  GLuint name = 0;
  glGenTextures(1, &name);
  if (!name) return false;
  _name = name;
  GLStateCache::bindTexture2D(_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLint filter = _antiAlias ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  _pixelsWide = width;
  _pixelsHigh = height;
  _contentSize = Size(static_cast<float>(width), static_cast<float>(height));
  // No pixels yet: the caller fills the texture and tells whether they are opaque.
  _opaque = rgba && allOpaque(rgba, static_cast<size_t>(width) * static_cast<size_t>(height));
  // Textures are allocated at the image's own size, so the image fills them.
  _maxS = 1.f;
  _maxT = 1.f;
  return true;
}

void Texture2D::setAntiAliasTexParameters() {
  _antiAlias = true;
  if (!_name) return;
  GLStateCache::bindTexture2D(_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
  _antiAlias = false;
  if (!_name) return;
  GLStateCache::bindTexture2D(_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

bool Texture2D::reload() {
  // The old name belonged to the lost context; a picture never drawn waits on.
  _name = 0;
  if (_decodePending) return true;
  // Kept pixels come first, then kept image bytes, then the file; with none of these there is
  // nothing to rebuild from.
  if (!_pixels.empty()) return upload(_pixels.data(), _pixelsWide, _pixelsHigh);
  if (!_imageData.empty()) return initWithImageData(_imageData.data(), _imageData.size());
  if (_sourcePath.empty()) return false;
  std::vector<uint8_t> bytes = readResourceData(_sourcePath);
  return initWithImageData(bytes.data(), bytes.size());
}

size_t Texture2D::releaseIdle(uint64_t idleFrames) {
  size_t released = 0;
  for (Texture2D* t : liveTextures()) {
    // Only what can be read again: a file's picture, no copy kept in memory.
    if (!t->_name || t->_decodePending || t->_sourcePath.empty() || !t->_pixels.empty() || !t->_imageData.empty())
      continue;
    if (s_frame - t->_lastUsedFrame < idleFrames) continue;
    GLStateCache::deleteTexture(t->_name);
    t->_name = 0;
    t->_decodePending = true;
    released += static_cast<size_t>(t->_pixelsWide) * static_cast<size_t>(t->_pixelsHigh) * 4;
  }
  return released;
}

size_t Texture2D::uploadedBytes() {
  size_t bytes = 0;
  for (const Texture2D* t : liveTextures())
    if (t->_name) bytes += static_cast<size_t>(t->_pixelsWide) * static_cast<size_t>(t->_pixelsHigh) * 4;
  return bytes;
}

void Texture2D::reloadAll() {
  // Iterates over a copy, so changes to the set during a reload cannot invalidate the loop.
  std::vector<Texture2D*> all(liveTextures().begin(), liveTextures().end());
  for (Texture2D* t : all) t->reload();
}

}  // namespace engine
