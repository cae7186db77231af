// A label drawn from a character map: one image cut into a grid of equal
// cells, one cell per character code starting at a first character. Used for
// counters and numbers ("0123456789" maps with the digit zero first). A map
// that a loaded sheet holds whole is drawn from that sheet.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/WidgetQuads.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class LabelAtlas : public Node {
 public:
  /// `startCharMap` is the character code of the map's first cell. A missing
  /// map image gives a label that keeps its size but draws nothing.
  static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                            int itemWidth, int itemHeight, int startCharMap);

  /// One cell per byte of `text`; the content size is (length x item width, item height).
  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  /// The map image, or the sheet that holds it whole (see resolveFontPage).
  Texture2D* getTexture() const { return _page.texture.get(); }
  int getItemWidth() const { return _itemWidth; }
  int getItemHeight() const { return _itemHeight; }
  void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
  const BlendFunc& getBlendFunc() const { return _blend; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LabelAtlas() = default;
  bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                      int itemHeight, int startCharMap);

 private:
  FontPage _page;
  std::string _text;
  int _itemWidth = 0;
  int _itemHeight = 0;
  int _startChar = 0;
  BlendFunc _blend;
  std::vector<V3F_C4B_T2F_Quad> _quads;  ///< scratch, rebuilt each draw
};

}  // namespace engine
