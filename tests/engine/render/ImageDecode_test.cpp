// Picture decoding: PNG and JPEG decode to their size in RGBA; bytes of any
// other kind are no picture, even where SDL2_image could read them (the game
// ships PNG and JPEG only, and the other readers are surface we do not need);
// a picture that declares more pixels than a texture may have is refused
// before memory is taken for it.
#include "engine/render/ImageDecode.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

namespace {

/// A 5 x 3 picture saved by SDL in one of its formats.
std::vector<uint8_t> saved(int (*save)(SDL_Surface*, SDL_RWops*)) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
  std::vector<uint8_t> bytes(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const int ok = save(surface, rw);
  bytes.resize(ok == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return bytes;
}

TEST(ImageDecode, PngAndJpegDecodeOtherKindsAreNoPicture) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool decodes;
  } cases[] = {
      {"PNG", saved([](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); }), true},
      {"JPEG", saved([](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 90); }), true},
      {"BMP", saved([](SDL_Surface* s, SDL_RWops* rw) { return SDL_SaveBMP_RW(s, rw, 0); }), false},
      {"SVG", [] {
         const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='5' height='3'><rect width='5' height='3'/></svg>";
         return std::vector<uint8_t>(svg.begin(), svg.end());
       }(), false},
      {"nothing", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.bytes.size() > 0 || std::string(c.name) == "nothing");
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_EQ(engine::decodeImageRGBA(c.bytes.data(), c.bytes.size(), rgba, width, height), c.decodes);
    if (!c.decodes) continue;
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    ASSERT_EQ(rgba.size(), 5u * 3u * 4u);
    EXPECT_NEAR(rgba[0], 200, 8);
    EXPECT_NEAR(rgba[1], 100, 8);
    EXPECT_NEAR(rgba[2], 50, 8);
    EXPECT_EQ(rgba[3], 255);
  }
}

/// The picture with the size in its header changed to `width` x `height`
/// (the header's checksum made right again for a PNG).
std::vector<uint8_t> declaring(std::vector<uint8_t> bytes, uint32_t width, uint32_t height) {
  auto put16 = [&](size_t at, uint32_t v) {
    bytes[at] = static_cast<uint8_t>(v >> 8);
    bytes[at + 1] = static_cast<uint8_t>(v);
  };
  if (bytes[0] == 0x89) {  // PNG: IHDR data at 16, its CRC over type and data at 29
    for (int k = 0; k < 4; ++k) {
      bytes[16 + k] = static_cast<uint8_t>(width >> (24 - 8 * k));
      bytes[20 + k] = static_cast<uint8_t>(height >> (24 - 8 * k));
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
      crc ^= bytes[i];
      for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    return bytes;
  }
  for (size_t i = 2; i + 9 < bytes.size();) {  // JPEG: find the frame header
    const uint8_t marker = bytes[i + 1];
    if (marker == 0xC0 || marker == 0xC2) {
      put16(i + 5, height);
      put16(i + 7, width);
      break;
    }
    i += 2 + ((static_cast<size_t>(bytes[i + 2]) << 8) | bytes[i + 3]);
  }
  return bytes;
}

TEST(ImageDecode, APictureDeclaringTooManyPixelsIsRefusedBeforeItIsDecoded) {
  const std::vector<uint8_t> png = saved([](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
  const std::vector<uint8_t> jpeg = saved([](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 90); });
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(engine::readPngSize(png.data(), png.size(), width, height));
  for (const std::vector<uint8_t>& picture : {png, jpeg}) {
    // A few hundred bytes that claim 12000 x 9000 pixels, 432 MB of RGBA.
    const std::vector<uint8_t> huge = declaring(picture, 12000, 9000);
    EXPECT_FALSE(engine::decodeImageRGBA(huge.data(), huge.size(), rgba, width, height)) << picture.size();
    EXPECT_LT(rgba.capacity(), 1u << 20) << "no memory taken for it";
  }
  const std::vector<uint8_t> hugePng = declaring(png, 12000, 9000);
  EXPECT_FALSE(engine::readPngSize(hugePng.data(), hugePng.size(), width, height));
}

}  // namespace
