// A layer filled with one colour (a dimming veil, a background). The colour
// quad covers the layer's content size and is drawn with the node's opacity.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  /// Transparent black over the window size.
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  /// Width/height <= 0 take the current view's design size.
  virtual bool initWithColor(const Color4B& color, float width, float height);
  bool initWithColor(const Color4B& color) { return initWithColor(color, 0.f, 0.f); }

  void changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }
  void changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }
  void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

  void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return _blendFunc; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LayerColor() = default;
  BlendFunc _blendFunc;
};

}  // namespace engine
