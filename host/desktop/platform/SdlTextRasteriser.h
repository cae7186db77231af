// The desktop's system-font text: SDL2_ttf. A font file among the resources
// is opened from its bytes; any other name is drawn with the system's
// DejaVu Sans (its bold face when the name says "bold").
#pragma once

#include <string>

#include "engine/platform/TextRasteriser.h"

namespace host {

class SdlTextRasteriser : public engine::TextRasteriser {
 public:
  /// The system face for names that are no font file among the resources.
  static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  std::unique_ptr<Face> openFace(const std::string& fontName, const std::string& fontFile,
                                 const std::vector<uint8_t>& fileBytes, int pixelSize) override;

  /// The system font file a name that is no resource font is drawn with.
  static std::string systemFontFor(const std::string& fontName);
};

}  // namespace host
