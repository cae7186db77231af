// The desktop's system-font text: SDL2_ttf. A font file among the resources
// is opened from its bytes; any other name is drawn with the system's
// DejaVu Sans (its bold face when the name says "bold").
#pragma once

#include <string>

#include "engine/nodes/TextRaster.h"

namespace host {

class SdlTextRasteriser : public engine::TextRasteriser {
 public:
  /// The system face for names that are no font file among the resources.
  static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  bool rasterise(const engine::TextRasterRequest& request, engine::TextRaster& out) override;

  /// The system font file a name that is no resource font is drawn with.
  static std::string systemFontFor(const std::string& fontName);
};

}  // namespace host
