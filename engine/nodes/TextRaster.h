// Platform service: system-font text, a label rasterised to pixels, the one
// thing a LabelTTF needs from the platform (installed through
// engine::Platform). A label's font name is a font file among the resources
// or a name the platform resolves to a face of its own (bold when the name
// says so). Desktop: SDL2_ttf with DejaVu Sans; Android: the Java side's
// Paint and Canvas; the web: a 2D canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine {

struct TextRasterRequest {
  std::string text;      ///< UTF-8; "\n" breaks lines
  std::string fontName;  ///< the font as the layout names it
  std::string fontFile;  ///< the font file among the resources it resolved to; "": the platform's own face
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

class TextRasteriser {
 public:
  virtual ~TextRasteriser() = default;
  /// Lays the text out as the request says (paragraphs at "\n", wrapped at
  /// spaces within a box width, words wider than the box cut between
  /// characters; lines aligned in the picture) and draws it white, its
  /// coverage in alpha. False when there is no text or the font cannot be
  /// opened (the label then only takes its box's size). A picture of no
  /// width or height comes back with no pixels.
  virtual bool rasterise(const TextRasterRequest& request, TextRaster& out) = 0;
};

}  // namespace engine
