// A nine-slice sprite: the picture is cut into a 3 x 3 grid by its cap
// insets; the four corners keep their size, the edges stretch along one axis
// and the centre along both, so a panel can take any content size. Zero
// insets cut the picture into equal thirds.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

class Scale9Sprite : public Node {
 public:
  /// The image file (all of it when `rect` is the zero rectangle).
  static Scale9Sprite* create(const std::string& file, const Rect& rect = Rect(),
                              const Rect& capInsets = Rect());
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
  /// nullptr when the sprite-frame cache has no such frame.
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                 const Rect& capInsets = Rect());

  /// The centre cell in picture coordinates (x from the left, y from the top).
  void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
  const Rect& getCapInsets() const { return _capInsets; }
  /// Same as setContentSize: the size the slices are stretched to.
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  /// Size of the picture before stretching.
  Size getOriginalSize() const;
  /// Shows another picture; the content size stays.
  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return _frame.get(); }
  void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
  const BlendFunc& getBlendFunc() const { return _blend; }

  /// The three column widths (left, centre, right) of the picture the insets
  /// give, and their stretched widths for `width`; the same for rows
  /// (bottom, centre, top) with heights.
  struct Slices {
    float source[3];
    float target[3];
  };
  Slices columns(float width) const;
  Slices rows(float height) const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Scale9Sprite() = default;
  bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

 private:
  RefPtr<SpriteFrame> _frame;
  Rect _capInsets;
  BlendFunc _blend;
};

}  // namespace engine
