// Image decoding: libspng for PNG, SDL_image for the rest; see ImageDecode.h.
#include "engine/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spng.h>

#include <climits>
#include <cstring>
#include <memory>

namespace engine {
namespace {

/// The size in a JPEG's frame header, found by walking its marker segments
/// up to the first start-of-frame; false when there is none before the scan.
bool readJpegSize(const uint8_t* bytes, size_t length, uint32_t& width, uint32_t& height) {
  size_t i = 2;  // past the start-of-image marker
  while (i + 4 <= length) {
    if (bytes[i] != 0xFF) return false;
    const uint8_t marker = bytes[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or the scan, before any frame
    const size_t segment = (static_cast<size_t>(bytes[i + 2]) << 8) | bytes[i + 3];
    if (segment < 2 || i + 2 + segment > length) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (segment < 7) return false;
      height = (static_cast<uint32_t>(bytes[i + 5]) << 8) | bytes[i + 6];
      width = (static_cast<uint32_t>(bytes[i + 7]) << 8) | bytes[i + 8];
      return true;
    }
    i += 2 + segment;
  }
  return false;
}

struct SpngFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngFree>;

/// A decoder over `bytes` whose header has been read and checked; null when it is no sound PNG.
SpngContext openPng(const uint8_t* bytes, size_t length, spng_ihdr& header) {
  if (!startsAsPng(bytes, length)) return nullptr;
  // Each data chunk's CRC-32 is still checked, so damaged bytes are caught;
  // the stream's own Adler-32 over the same bytes is a second sum we skip
  // (a tenth of the decoding time).
  SpngContext ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
  if (!ctx) return nullptr;
  if (spng_set_image_limits(ctx.get(), kMostImageSide, kMostImageSide) != 0) return nullptr;
  if (spng_set_png_buffer(ctx.get(), bytes, length) != 0) return nullptr;
  if (spng_get_ihdr(ctx.get(), &header) != 0 || !imageSizeAllowed(header.width, header.height)) return nullptr;
  return ctx;
}

bool decodePng(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width, int& height) {
  spng_ihdr header{};
  SpngContext ctx = openPng(bytes, length, header);
  if (!ctx) return false;
  size_t size = 0;
  if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0) return false;
  rgba.resize(size);
  // Transparency chunks of palette and grey pictures become alpha, as SDL_image does.
  if (spng_decode_image(ctx.get(), rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) return false;
  width = static_cast<int>(header.width);
  height = static_cast<int>(header.height);
  return true;
}

/// Decodes through one of SDL2_image's readers (which leaves `rw` open).
bool decodeWithSdlImage(const uint8_t* bytes, size_t length, SDL_Surface* (*read)(SDL_RWops*),
                        std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!bytes || length == 0 || length > static_cast<size_t>(INT_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
  if (!rw) return false;
  SDL_Surface* loaded = read(rw);
  SDL_RWclose(rw);
  if (!loaded) return false;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) return false;
  width = converted->w;
  height = converted->h;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  rgba.resize(rowBytes * static_cast<size_t>(height));
  SDL_LockSurface(converted);
  for (int y = 0; y < height; ++y) {
    std::memcpy(rgba.data() + static_cast<size_t>(y) * rowBytes,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                rowBytes);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return width > 0 && height > 0;
}

}  // namespace

bool readPngSize(const uint8_t* bytes, size_t length, int& width, int& height) {
  spng_ihdr header{};
  if (!openPng(bytes, length, header)) return false;
  width = static_cast<int>(header.width);
  height = static_cast<int>(header.height);
  return true;
}

bool decodeImageRGBA(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                     int& height) {
  if (startsAsPng(bytes, length)) return decodePng(bytes, length, rgba, width, height);
  // Only JPEG goes on to SDL2_image, and to its JPEG reader alone: its
  // general loader would try every format it knows on the bytes (SVG, XCF,
  // TGA, ...), none of which the game ships, and its SVG reader leaks on
  // damaged input.
  uint32_t declaredWidth = 0;
  uint32_t declaredHeight = 0;
  if (!startsAsJpeg(bytes, length) || !readJpegSize(bytes, length, declaredWidth, declaredHeight) ||
      !imageSizeAllowed(declaredWidth, declaredHeight))
    return false;
  return decodeWithSdlImage(bytes, length, IMG_LoadJPG_RW, rgba, width, height);
}

bool decodeImageRGBAWithSdlImage(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba,
                                 int& width, int& height) {
  return decodeWithSdlImage(bytes, length, [](SDL_RWops* rw) { return IMG_Load_RW(rw, 0); }, rgba, width, height);
}

}  // namespace engine
