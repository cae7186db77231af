// The desktop's picture decoder: libspng for PNG (straight into RGBA,
// faster than SDL2_image: bench/image_decode_bench), SDL2_image for JPEG.
#pragma once

#include "engine/platform/ImageDecoder.h"

namespace host {

class SdlImageDecoder : public engine::ImageDecoder {
 public:
  bool decode(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width, int& height) override;
  /// A PNG drawn in rows is decoded a band of rows at a time (a large sheet
  /// then never lies in memory twice while it is uploaded); JPEG and
  /// interlaced PNG are decoded whole.
  bool decodeInBands(const uint8_t* bytes, size_t length, int width, int height, const RowSink& sink) override;

  /// Any picture SDL2_image reads, through SDL2_image alone (the decoder
  /// used before libspng; kept for comparing the two in the benchmarks).
  static bool decodeWithSdlImageOnly(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                                     int& height);
};

}  // namespace host
