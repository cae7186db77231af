// A label drawn with a bitmap font (AngelCode ".fnt" text file and its page
// images). It can wrap at a line width, also between characters for text
// without spaces, and aligns its lines left, centred or right.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/WidgetQuads.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

class BMFontConfiguration;
class Texture2D;

class LabelBMFont : public Node {
 public:
  /// An empty label without a font.
  static LabelBMFont* create();
  /// `width` > 0 wraps lines at that width. A missing font gives a label that
  /// draws nothing (size zero) rather than no label.
  static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.f,
                             TextHAlignment alignment = TextHAlignment::LEFT);

  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  void setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return _fntFile; }
  /// Line width for wrapping; 0 turns wrapping off.
  void setWidth(float width);
  float getWidth() const { return _width; }
  /// Wrap between any two characters instead of only at spaces.
  void setLineBreakWithoutSpace(bool breakWithoutSpace);
  bool getLineBreakWithoutSpace() const { return _breakWithoutSpace; }
  void setAlignment(TextHAlignment alignment);
  TextHAlignment getAlignment() const { return _alignment; }
  void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
  const BlendFunc& getBlendFunc() const { return _blend; }

  BMFontConfiguration* getConfiguration() const { return _font.get(); }
  /// The glyphs as laid out now (label space).
  const BMFontLayout& getLayout() const { return _layout; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LabelBMFont() = default;
  bool initWithString(const std::string& text, const std::string& fntFile, float width,
                      TextHAlignment alignment);

 private:
  void relayout();

  RefPtr<BMFontConfiguration> _font;
  std::vector<FontPage> _pages;  ///< by page id; a page may sit in a sheet
  std::string _text;
  std::string _fntFile;
  float _width = 0.f;
  bool _breakWithoutSpace = false;
  TextHAlignment _alignment = TextHAlignment::LEFT;
  BlendFunc _blend;
  BMFontLayout _layout;
  std::vector<V3F_C4B_T2F_Quad> _quads;  ///< scratch, rebuilt each draw
};

}  // namespace engine
