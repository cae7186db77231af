// Shows its children only where its stencil node draws (or only where it
// does not, when inverted). The stencil is drawn into the stencil buffer, not
// on screen; with an alpha threshold below 1, texels at or under the
// threshold do not count as drawn. Clipping nodes nest (up to 8 deep).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  /// Retained; drawn in this node's coordinates, never shown.
  void setStencil(Node* stencil);
  Node* getStencil() const { return _stencil; }
  /// 1 (default): every drawn fragment of the stencil counts.
  void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
  float getAlphaThreshold() const { return _alphaThreshold; }
  void setInverted(bool inverted) { _inverted = inverted; }
  bool isInverted() const { return _inverted; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  ClippingNode() = default;
  RefPtr<Node> _stencil;
  float _alphaThreshold = 1.f;
  bool _inverted = false;
};

}  // namespace engine
