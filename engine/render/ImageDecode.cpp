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

/// Pictures larger than this on a side are refused before any memory is
/// taken for them (the largest GL ES texture we could make is far smaller).
constexpr uint32_t kMaxSide = 16384;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(const uint8_t* bytes, size_t length) {
  return bytes && length >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

struct SpngFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngFree>;

/// A decoder over `bytes` whose header has been read and checked; null when it is no sound PNG.
SpngContext openPng(const uint8_t* bytes, size_t length, spng_ihdr& header) {
  if (!isPng(bytes, length)) return nullptr;
  // Each data chunk's CRC-32 is still checked, so damaged bytes are caught;
  // the stream's own Adler-32 over the same bytes is a second sum we skip
  // (a tenth of the decoding time).
  SpngContext ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
  if (!ctx) return nullptr;
  if (spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide) != 0) return nullptr;
  if (spng_set_png_buffer(ctx.get(), bytes, length) != 0) return nullptr;
  if (spng_get_ihdr(ctx.get(), &header) != 0 || header.width == 0 || header.height == 0) return nullptr;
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
  if (isPng(bytes, length)) return decodePng(bytes, length, rgba, width, height);
  return decodeImageRGBAWithSdlImage(bytes, length, rgba, width, height);
}

bool decodeImageRGBAWithSdlImage(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba,
                                 int& width, int& height) {
  if (!bytes || length == 0 || length > static_cast<size_t>(INT_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
  if (!rw) return false;
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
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

}  // namespace engine
