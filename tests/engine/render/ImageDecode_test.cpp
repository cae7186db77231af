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

/// A `width` x `height` PNG whose every row has colours of its own.
std::vector<uint8_t> stripedPng(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = pixels + y * surface->pitch + 4 * x;
      p[0] = static_cast<uint8_t>(y);
      p[1] = static_cast<uint8_t>(x * 30);
      p[2] = static_cast<uint8_t>(255 - y);
      p[3] = static_cast<uint8_t>(y % 7 == 0 ? 128 : 255);
    }
  std::vector<uint8_t> bytes(1 << 20);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const int ok = IMG_SavePNG_RW(surface, rw, 0);
  bytes.resize(ok == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return bytes;
}

// Textures are filled a band of rows at a time: the bands must put together
// the very picture decoded whole, each row once, top first, and damage or a
// size other than the header's must fail as a whole decode does.
TEST(ImageDecode, InBandsTheRowsMakeThePictureDecodedWhole) {
  const std::vector<uint8_t> tall = stripedPng(7, 150);  // more rows than a band holds
  const std::vector<uint8_t> jpeg = saved([](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 90); });
  for (const std::vector<uint8_t>& picture : {tall, jpeg}) {
    std::vector<uint8_t> whole;
    int width = 0, height = 0;
    ASSERT_TRUE(engine::decodeImageRGBA(picture.data(), picture.size(), whole, width, height));
    int declaredWidth = 0, declaredHeight = 0;
    ASSERT_TRUE(engine::readImageSize(picture.data(), picture.size(), declaredWidth, declaredHeight));
    EXPECT_EQ(declaredWidth, width);
    EXPECT_EQ(declaredHeight, height);
    std::vector<uint8_t> banded;
    int nextRow = 0;
    const size_t rowBytes = static_cast<size_t>(width) * 4u;
    ASSERT_TRUE(engine::decodeImageInBands(picture.data(), picture.size(), width, height,
                                           [&](const uint8_t* rows, int first, int count) {
                                             EXPECT_EQ(first, nextRow);
                                             nextRow = first + count;
                                             banded.insert(banded.end(), rows, rows + rowBytes * count);
                                             return true;
                                           }));
    EXPECT_EQ(nextRow, height);
    EXPECT_EQ(banded, whole) << picture.size();
  }

  const auto refused = [](const std::vector<uint8_t>& bytes, int width, int height) {
    return !engine::decodeImageInBands(bytes.data(), bytes.size(), width, height,
                                       [](const uint8_t*, int, int) { return true; });
  };
  const std::vector<uint8_t> cut(tall.begin(), tall.begin() + static_cast<long>(tall.size() * 3 / 5));
  EXPECT_TRUE(refused(cut, 7, 150));
  EXPECT_TRUE(refused(tall, 8, 150));
  EXPECT_TRUE(refused(tall, 7, 149));
  EXPECT_TRUE(engine::decodeImageInBands(tall.data(), tall.size(), 7, 150,
                                         [](const uint8_t*, int first, int) { return first == 0; }) == false)
      << "a sink that stops ends the decoding";
}

}  // namespace
