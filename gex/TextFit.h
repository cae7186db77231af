// A label's widest drawn width, stated by its layout ("fitW", in the
// parent's points): a text that would be drawn wider is drawn smaller, the
// same in both directions, and never larger than the layout's own scale, so
// long amounts stay on their cards and plates.
#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

namespace gex {

class TextFit : public engine::Ref {
 public:
  /// Remembers `maxWidth` and the label's present scale on the label (its
  /// user object) and fits the label's present text at once.
  static void attach(engine::Node* label, float maxWidth);
  /// Scales a label with a fit so that its text is drawn at most the fit's
  /// width wide (at the layout's scale when it is narrower); labels without
  /// a fit are left alone.
  static void apply(engine::Node* label);
  /// The fit a label carries, or nullptr.
  static const TextFit* of(const engine::Node* label);

  float maxWidth() const { return _maxWidth; }

 private:
  TextFit(float maxWidth, float scaleX, float scaleY) : _maxWidth(maxWidth), _scaleX(scaleX), _scaleY(scaleY) {}

  float _maxWidth;
  float _scaleX;  ///< the layout's scale, the largest the label is drawn at
  float _scaleY;
};

}  // namespace gex
