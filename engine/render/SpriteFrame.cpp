/*
 * Builds frames that tie a texture to a rectangle and its trimming data; the other factories and
 * clone all end in the five-argument createWithTexture, which returns nullptr without a texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  if (!texture) return nullptr;
  return makeAutoreleased(new SpriteFrame(), [&](SpriteFrame& f) {
    f._texture = texture;
    f._rect = rect;
    f._rotated = rotated;
    f._offset = offset;
    f._originalSize = originalSize;
  });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& imageFile, const Rect& rect) {
  return createWithTexture(TextureCache::getInstance()->addImage(imageFile), rect);
}

// The copy shares the texture; only the frame's own description is duplicated.
SpriteFrame* SpriteFrame::clone() const {
  return createWithTexture(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

}  // namespace engine
