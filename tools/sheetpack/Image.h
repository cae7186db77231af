// A plain in-memory picture for the art tools: premultiplied ARGB32 pixels,
// the same layout cairo uses, so generators can hand their surfaces over
// without conversion. Also PNG reading/writing through cairo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sheetpack {

struct Image {
  int width = 0;
  int height = 0;
  /// Row-major, width * height pixels, premultiplied 0xAARRGGBB.
  std::vector<uint32_t> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0u) {}

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const uint32_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  uint8_t alphaAt(int x, int y) const { return static_cast<uint8_t>(at(x, y) >> 24); }
  bool empty() const { return width <= 0 || height <= 0; }
};

/// Loads a PNG file; returns an empty image when the file is missing or broken.
Image loadPng(const std::string& path);
/// Writes the image as a PNG file; false when it cannot be written.
bool savePng(const Image& image, const std::string& path);

}  // namespace sheetpack
