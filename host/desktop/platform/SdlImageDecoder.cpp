// PNG through libspng (straight into RGBA, no intermediate surface), JPEG
// through SDL2_image's JPEG reader alone.
#include "host/desktop/platform/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spng.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace host {
namespace {

/// libspng refuses pictures larger than this on a side before it takes any memory.
constexpr uint32_t kMaxSide = 16384;

struct SpngFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngFree>;

bool isPngSignature(const uint8_t* bytes, size_t length) {
  static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes && length >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

/// A decoder over `bytes` whose header has been read and checked; null when it is no sound PNG.
SpngContext openPng(const uint8_t* bytes, size_t length, spng_ihdr& header) {
  // Each data chunk's CRC-32 is still checked, so damaged bytes are caught;
  // the stream's own Adler-32 over the same bytes is a second sum we skip
  // (a tenth of the decoding time).
  SpngContext ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
  if (!ctx) return nullptr;
  if (spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide) != 0) return nullptr;
  if (spng_set_png_buffer(ctx.get(), bytes, length) != 0) return nullptr;
  if (spng_get_ihdr(ctx.get(), &header) != 0) return nullptr;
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

bool SdlImageDecoder::decode(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                             int& height) {
  if (isPngSignature(bytes, length)) return decodePng(bytes, length, rgba, width, height);
  // Only JPEG goes on to SDL2_image, and to its JPEG reader alone: its
  // general loader would try every format it knows on the bytes (SVG, XCF,
  // TGA, ...), none of which the game ships, and its SVG reader leaks on
  // damaged input.
  return decodeWithSdlImage(bytes, length, IMG_LoadJPG_RW, rgba, width, height);
}

bool SdlImageDecoder::decodeInBands(const uint8_t* bytes, size_t length, int width, int height,
                                    const RowSink& sink) {
  if (width <= 0 || height <= 0) return false;
  spng_ihdr header{};
  SpngContext ctx = isPngSignature(bytes, length) ? openPng(bytes, length, header) : nullptr;
  if (!ctx || header.interlace_method != 0) return ImageDecoder::decodeInBands(bytes, length, width, height, sink);
  if (header.width != static_cast<uint32_t>(width) || header.height != static_cast<uint32_t>(height)) return false;
  // Rows come one by one, in order; a band of them is handed over at once.
  if (spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0)
    return false;
  constexpr int kBandRows = 64;
  const size_t rowBytes = static_cast<size_t>(width) * 4u;
  std::vector<uint8_t> band(rowBytes * static_cast<size_t>(std::min(kBandRows, height)));
  int first = 0;
  int held = 0;
  for (int row = 0; row < height; ++row) {
    const int status = spng_decode_row(ctx.get(), band.data() + rowBytes * static_cast<size_t>(held), rowBytes);
    ++held;
    const bool lastRow = row == height - 1;
    // The decoder says the end with the last row (or after it); earlier is damage.
    if (status == SPNG_EOI ? !lastRow : status != 0) return false;
    if (held == kBandRows || lastRow) {
      if (!sink(band.data(), first, held)) return false;
      first += held;
      held = 0;
    }
  }
  return true;
}

bool SdlImageDecoder::decodeWithSdlImageOnly(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba,
                                             int& width, int& height) {
  return decodeWithSdlImage(bytes, length, [](SDL_RWops* rw) { return IMG_Load_RW(rw, 0); }, rgba, width, height);
}

}  // namespace host
