// The newbie guide: a see-through dialog that dims the whole screen except a
// hole over the one button the player should press next, with a pointing
// finger and, for a skill, a panel telling what the skill does. A tap in the
// hole goes on to the button beneath; every other tap is swallowed. The play
// scene keeps one guide, hidden, and shows it step by step.
//
// The picture around the hole: the veil's edge is a soft round spotlight
// that also lights the button's badge, the panel stands clear of the button
// towards the middle of the screen with its arrow pointing at the button,
// the finger reaches in from the screen's side of the button (turned, not
// mirrored), and a swallowed tap brings up a "tap here" bubble by the button.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "gex/Box.h"
#include "gex/EditorWidget.h"

namespace engine {
class Armature;
class ClippingNode;
}  // namespace engine

class BoxNewbie : public gex::Box {
 public:
  static const char* const kLayoutFile;
  /// The armature of the pointing finger.
  static const char* const kFingerArmature;
  /// z-orders of the veil and of the finger inside the guide.
  static constexpr int kVeilZOrder = 1;
  static constexpr int kFingerZOrder = 10;
  /// How dark the veil is (black at this alpha, 0..1).
  static constexpr float kVeilAlpha = 0.4f;
  /// The spotlight reaches this far past the button's half diagonal.
  static constexpr float kSpotMargin = 30.f;
  /// Seconds the "tap here" bubble shows after a swallowed tap.
  static constexpr float kHintTime = 1.6f;
  /// Message of the bubble.
  static const char* const kHintMessage;

  /// Nothing when the layout cannot be built.
  static BoxNewbie* createInst();
  ~BoxNewbie() override;
  /// The layout and the finger; no hole yet, and no dimming of the box's own.
  bool init() override;

  /// Points the guide at `node` (a button of the screen beneath) and rebuilds
  /// the veil with a hole over it; nullptr gives a veil without a hole.
  void setTouchNode(engine::Node* node);
  engine::Node* getTouchNode() const { return _touchNode.get(); }
  /// Fills the panel with the item's icon, name and description; "" hides it.
  void setItem(const std::string& itemId);
  /// Shows the guide after `delay` seconds; a second call starts the wait again.
  void delayShow(float delay);
  /// Shows the guide at once, turns its touch on and posts EVT_NEWBIE_SHOW.
  void onShow();
  /// Hides the guide at once and turns its touch off; a show still waiting is dropped.
  void onHide();

  /// Swallows every touch except one on the pointed-at node, which goes on
  /// to the screen beneath.
  bool touchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::Armature* getFinger() const { return _finger.get(); }
  /// The "tap here" bubble (nullptr before the first swallowed tap).
  engine::Node* getHint() const { return _hint.get(); }
  engine::ClippingNode* getClipNode() const { return _clipNode.get(); }
  const gex::WidgetMap& getWidgets() const { return _widgets; }

 protected:
  BoxNewbie() = default;

 private:
  /// Where the pointed-at node answers touches, as corners in the guide's space.
  std::vector<engine::Vec2> holeCorners() const;
  /// The pointed-at node's middle in the guide's space, and its half diagonal.
  engine::Vec2 targetCentre(float* radius) const;
  /// The panel and its arrow beside the button, the finger turned to it.
  void arrange();
  /// Brings up the "tap here" bubble by the button (again, if it shows).
  void showHint();

  engine::RefPtr<engine::Armature> _finger;       ///< child at kFingerZOrder; none without the armature
  gex::WidgetMap _widgets;                        ///< the layout's nodes by name
  /// The pointed-at node; kept alive so the hit test never reads a freed node.
  engine::RefPtr<engine::Node> _touchNode;
  engine::RefPtr<engine::ClippingNode> _clipNode;  ///< the veil, child at kVeilZOrder
  engine::RefPtr<engine::Node> _hint;              ///< the bubble, made at the first swallowed tap
};
