/*
 * Keeps a fit as the label's user object and scales from the layout scale stored there, so
 * repeated calls never compound the shrinking.
 */
#include "gex/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace gex {

void TextFit::attach(engine::Node* label, float maxWidth) {
  if (!label || maxWidth <= 0.f) return;
  TextFit* fit = engine::makeAutoreleased(new TextFit(maxWidth, label->getScaleX(), label->getScaleY()),
                                          engine::noInit);
  label->setUserObject(fit);
  apply(label);
}

const TextFit* TextFit::of(const engine::Node* label) {
  return label ? dynamic_cast<const TextFit*>(label->getUserObject()) : nullptr;
}

void TextFit::apply(engine::Node* label) {
  const TextFit* fit = of(label);
  if (!fit) return;
  // The absolute value lets a mirrored label measure positive: 400 points at -0.5 give 200, so a
  // limit of 150 makes the scale -0.375.
  const float width = label->getContentSize().width * std::fabs(fit->_scaleX);
  const float shrink = width > fit->_maxWidth ? fit->_maxWidth / width : 1.f;
  label->setScaleX(fit->_scaleX * shrink);
  label->setScaleY(fit->_scaleY * shrink);
}

}  // namespace gex
