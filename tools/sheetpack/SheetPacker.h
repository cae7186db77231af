// Packs named frames into one sprite sheet: every frame (unless it asks to be
// kept whole) is trimmed to its visible pixels, placed on shelves in a sheet of at most maxSize x maxSize,
// and described in the XML property list the engine's sprite-frame cache reads.
#pragma once

#include "tools/sheetpack/Image.h"

#include <string>
#include <vector>

namespace sheetpack {

/// One input picture and the frame name it is known by in the game.
struct Frame {
  std::string name;
  Image image;
  /// Placed untrimmed: a font page keeps its cells where its font file says.
  bool keepWhole = false;
};

/// Visible part of a picture, top-left origin, in pixels.
struct TrimRect {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Where a frame ended up and how it maps back onto its untrimmed picture.
struct PlacedFrame {
  std::string name;
  int x = 0, y = 0;            ///< top-left corner in the sheet
  TrimRect trim;               ///< visible part inside the source picture
  int sourceWidth = 0, sourceHeight = 0;
  /// Centre of the trimmed part minus centre of the source, y pointing up.
  double offsetX() const { return trim.x + trim.width / 2.0 - sourceWidth / 2.0; }
  double offsetY() const { return sourceHeight / 2.0 - (trim.y + trim.height / 2.0); }
};

struct PackOptions {
  int maxSize = 2048;       ///< largest sheet side in pixels
  int padding = 2;          ///< empty pixels between frames and around the border
  bool powerOfTwo = true;   ///< sheet sides are powers of two
};

struct Sheet {
  Image image;
  std::vector<PlacedFrame> frames;  ///< in input order
};

/// Smallest rectangle holding every pixel with non-zero alpha; a fully clear
/// picture keeps one pixel at its centre so that the frame still has a size.
TrimRect trimBounds(const Image& image);

/// Packs the frames into the smallest sheet that holds them. False (with a
/// message in *error when given) when they do not fit in maxSize x maxSize,
/// a name repeats or a picture is empty.
bool packFrames(const std::vector<Frame>& frames, const PackOptions& options, Sheet& out,
                std::string* error = nullptr);

/// The property-list text describing the sheet; textureFileName is stored as
/// given (the engine resolves it next to the ".plist").
std::string plistText(const Sheet& sheet, const std::string& textureFileName);

/// Writes pngPath and plistPath; the texture name in the list is the PNG's file name.
bool writeSheet(const Sheet& sheet, const std::string& plistPath, const std::string& pngPath);

}  // namespace sheetpack
