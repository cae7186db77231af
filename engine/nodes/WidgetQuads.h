// Small helpers shared by the drawing widgets (nine-slice, labels, progress
// timers, particles): texel-to-texture-coordinate mapping that understands
// rotated sheet frames, vertex colours from a node's displayed colour, and
// the program a node draws with.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLProgram;
class Node;
class SpriteFrame;
class Texture2D;

/// The texture coordinate of texel point (x, y) (y down from the image top).
Vec2 texelToTexCoord(const Texture2D* texture, float x, float y);

/// Texel point of picture point (px, py) of a frame, (0,0) at the picture's
/// top left, y down. A rotated frame lies turned a quarter clockwise in its
/// sheet: its picture's left column is the stored region's top row.
Vec2 framePictureToTexel(const SpriteFrame& frame, float px, float py);

/// Texture coordinates of a picture's sub-rectangle (picture coordinates, y down).
struct QuadTexCoords {
  Vec2 tl, bl, tr, br;
};
QuadTexCoords frameTexCoords(const SpriteFrame& frame, const Rect& pictureRect);
/// Texture coordinates of a plain texel rectangle (y down).
QuadTexCoords texelRectTexCoords(const Texture2D* texture, const Rect& texels);

/// A quad covering `local` (node space, y up), transformed to world space.
V3F_C4B_T2F_Quad makeWorldQuad(const Rect& local, const QuadTexCoords& tex,
                               const AffineTransform& nodeToWorld, const Color4B& color);

/// The node's displayed colour and opacity as a vertex colour.
Color4B displayedColor4B(const Node& node);

/// Where a font's page image is drawn from: a sheet frame named after the page
/// file when a loaded sheet holds the page whole (neither trimmed nor turned),
/// so labels join the batch of the sprites around them; otherwise the file.
struct FontPage {
  RefPtr<Texture2D> texture;  ///< null when neither a frame nor the file exists
  Vec2 origin;                ///< the page's top-left texel in the texture
  Size size;                  ///< the page's size in texels
};
FontPage resolveFontPage(const std::string& file);

/// The node's own program, or the built-in position-texture-colour program.
GLProgram* programOrDefault(const Node& node);

}  // namespace engine
