// Platform service: system-font text, one line at a time into pixels, for
// the engine's system-font labels (nodes/LabelTTF), which break the lines,
// align them and make the texture. A label's font name is a font file among
// the resources or a name the platform resolves to a face of its own (bold
// when the name says so). Desktop: SDL2_ttf with DejaVu Sans; Android: the
// Java side's Paint and Canvas; the web: a canvas's fillText.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextRasteriser {
 public:
  /// One face at one pixel size.
  class Face {
   public:
    virtual ~Face() = default;
    /// Pixels from the top of one line to the top of the next.
    virtual int lineHeight() const = 0;
    /// Width in pixels of one line of UTF-8 text.
    virtual int lineWidth(const std::string& text) const = 0;
    /// Draws one line of UTF-8 text white, its coverage in alpha, into
    /// `image` (`width` x `height` RGBA, rows from the top) with the line's
    /// top left at (x, y); what falls outside is cut off, and where lines
    /// overlap the more opaque pixel stays.
    virtual void drawLine(const std::string& text, std::vector<uint8_t>& image, int width, int height, int x,
                          int y) const = 0;
  };

  virtual ~TextRasteriser() = default;

  /// The face for a label's font name at `pixelSize`: the font file
  /// `fontFile` of the resources when the name resolved to one (its bytes
  /// in `fileBytes`), else the platform's own face for `fontName`. nullptr
  /// when there is none.
  virtual std::unique_ptr<Face> openFace(const std::string& fontName, const std::string& fontFile,
                                         const std::vector<uint8_t>& fileBytes, int pixelSize) = 0;
};

}  // namespace engine
