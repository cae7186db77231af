// Screenshots on the desktop: the frame buffer written as a PNG file.
#pragma once

#include <string>

namespace host {

/// Writes the frame buffer's width x height pixels from (0, 0) as a PNG
/// (opaque: the frame's alpha means nothing in a picture); false on failure.
/// Call after the frame is drawn and before the buffers are swapped.
bool saveScreenshot(const std::string& path, int width, int height);

}  // namespace host
