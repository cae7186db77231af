// A label drawn with a system font through the platform's text rasteriser:
// the text is rendered once into a texture whenever it changes. Font names
// resolve to font files among the resources, else to the platform's own face
// (bold when the name says so). A box size wraps and places the text inside it.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class LabelTTF : public Node {
 public:
  static LabelTTF* create();
  /// `dimensions` (0 x 0: fit the text) is the box the text is laid out in;
  /// a box width alone wraps lines at it and the height follows the text.
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions = Size(),
                          TextHAlignment hAlignment = TextHAlignment::LEFT,
                          TextVAlignment vAlignment = TextVAlignment::TOP);

  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  const std::string& getFontName() const { return _fontName; }
  float getFontSize() const { return _fontSize; }
  const Size& getDimensions() const { return _dimensions; }
  TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
  TextVAlignment getVerticalAlignment() const { return _vAlignment; }
  void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
  const BlendFunc& getBlendFunc() const { return _blend; }
  /// The rendered text (nullptr for empty text or without a GL context).
  Texture2D* getTexture() const { return _texture.get(); }

  /// The font file among the resources a font name is drawn with, or ""
  /// when it is drawn with the platform's own face (see the class comment).
  static std::string resolveFontFile(const std::string& fontName);

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LabelTTF() = default;
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

 private:
  void render();

  std::string _text;
  std::string _fontName;
  float _fontSize = 12.f;
  Size _dimensions;
  TextHAlignment _hAlignment = TextHAlignment::LEFT;
  TextVAlignment _vAlignment = TextVAlignment::TOP;
  BlendFunc _blend;
  RefPtr<Texture2D> _texture;
  bool _initialised = false;
};

}  // namespace engine
