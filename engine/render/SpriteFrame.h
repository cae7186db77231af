// One picture inside a texture: its rectangle, whether the sheet packer
// rotated it, and how it sits in the original (untrimmed) image.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  /// `rect` is in texels of the texture (y down from the top); when `rotated`
  /// the picture lies turned 90 degrees clockwise in the sheet and the rect
  /// keeps the picture's own (unrotated) width and height.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Vec2& offset, const Size& originalSize);
  /// The whole rectangle, unrotated, untrimmed.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  /// A frame of an image file loaded through the texture cache.
  static SpriteFrame* create(const std::string& imageFile, const Rect& rect);

  Texture2D* getTexture() const { return _texture.get(); }
  const Rect& getRect() const { return _rect; }
  bool isRotated() const { return _rotated; }
  /// Centre of the trimmed picture minus centre of the original image, in points.
  const Vec2& getOffset() const { return _offset; }
  /// Size of the untrimmed image in points (a sprite's content size).
  const Size& getOriginalSize() const { return _originalSize; }

  SpriteFrame* clone() const;

 protected:
  SpriteFrame() = default;

 private:
  RefPtr<Texture2D> _texture;
  Rect _rect;
  bool _rotated = false;
  Vec2 _offset;
  Size _originalSize;
};

}  // namespace engine
