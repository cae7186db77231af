// A textured rectangle: one sprite frame (or texture rectangle) drawn with
// the node's colour and opacity, mirrored on request, with its own blend
// factors and shader program (the grey program gives a grey sprite).
// Colour and opacity cascade to children by default.
#pragma once

#include <string>

#include "engine/actions/ActionTargets.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node, public Flippable, public FrameDisplay {
 public:
  /// An empty sprite (no texture; draws nothing until given one).
  static Sprite* create();
  /// The whole image file, through the texture cache; nullptr if it cannot be loaded.
  static Sprite* create(const std::string& imageFile);
  static Sprite* create(const std::string& imageFile, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  /// nullptr when the sprite-frame cache has no frame of that name.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  ~Sprite() override;

  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  bool initWithSpriteFrame(SpriteFrame* frame);

  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return _texture.get(); }
  /// Shows `rect` of the texture (texels, y down), untrimmed and unrotated.
  void setTextureRect(const Rect& rect);
  /// Shows a (possibly rotated) rect; `untrimmedSize` becomes the content size.
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return _rect; }
  bool isTextureRectRotated() const { return _rectRotated; }

  // FrameDisplay
  void setDisplayFrame(SpriteFrame* frame) override;
  SpriteFrame* getDisplayFrame() const override;
  void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
  bool isFrameDisplayed(SpriteFrame* frame) const;

  // Flippable
  void setFlippedX(bool flipped) override;
  void setFlippedY(bool flipped) override;
  bool isFlippedX() const override { return _flippedX; }
  bool isFlippedY() const override { return _flippedY; }

  /// Grey drawing mode: the grey program (luma of the texel times the
  /// vertex colour) instead of the normal one. Turning it off only resets a
  /// sprite that is grey; a sprite with a program of its own keeps it.
  void setIsGray(bool gray);
  bool getIsGray() const;

  void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return _blendFunc; }

  /// The quad in the sprite's own coordinates, with the displayed colour.
  V3F_C4B_T2F_Quad getQuad() const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Sprite();
  void updateQuad();

  RefPtr<Texture2D> _texture;
  mutable RefPtr<SpriteFrame> _frame;  ///< the frame last shown (or described), if any
  Rect _rect;
  bool _rectRotated = false;
  Vec2 _unflippedOffset;       ///< offset of the trimmed picture in the untrimmed one
  bool _flippedX = false;
  bool _flippedY = false;
  BlendFunc _blendFunc;
  V3F_C4B_T2F_Quad _quad;      ///< local positions and texture coordinates

 private:
  /// The blend to draw with: none for an opaque picture drawn fully opaque.
  BlendFunc drawBlend() const;
};

}  // namespace engine
