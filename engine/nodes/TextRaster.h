// System-font text rasterised to pixels: the one service a LabelTTF needs
// from the platform. The desktop build renders with SDL2_ttf
// (TextRasterSdlTtf.cpp); the browser build draws on a canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine {

struct TextRasterRequest {
  std::string text;      ///< UTF-8; "\n" breaks lines
  std::string fontFile;  ///< a font resource or system font file (LabelTTF::resolveFontFile)
  int fontSize = 12;     ///< pixels
  int boxWidth = 0;      ///< > 0: lines wrap at it and the picture is this wide
  int boxHeight = 0;     ///< > 0: the picture is this tall, the text placed by vAlignment
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
  int mostSide = 4096;   ///< neither side of the picture exceeds this
};

struct TextRaster {
  std::vector<uint8_t> rgba;  ///< white text on transparent, rows from the top
  int width = 0;
  int height = 0;
};

/// Renders the request; false when there is no text or the font cannot be
/// opened (the label then only takes its box's size). A picture of no width
/// or height comes back with no pixels.
bool rasteriseText(const TextRasterRequest& request, TextRaster& out);

}  // namespace engine
