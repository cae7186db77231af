// Drawing helpers of the art generator: the shared canvas and colours, and
// the small shape routines (rounded blobs, glows, sparkles) the cartoon style
// uses, plus JPEG output.
#pragma once

#include "tools/canvas/Canvas.h"
#include "tools/sheetpack/Image.h"

#include <cairo.h>

#include <string>

namespace artgen {

using toolcanvas::addStop;
using toolcanvas::Canvas;
using toolcanvas::makeDirs;
using toolcanvas::mix;
using toolcanvas::parseColor;
using toolcanvas::radialGlow;
using toolcanvas::Rgb;
using toolcanvas::roundedRect;
using toolcanvas::setColor;
using toolcanvas::shade;
using toolcanvas::sparkle;

/// Writes a picture as JPEG (quality 0-100) through SDL_image; false on failure.
bool saveJpeg(const sheetpack::Image& image, const std::string& path, int quality);

}  // namespace artgen
