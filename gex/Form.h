// Base of every screen and dialog: a full-screen colour layer of the design
// size that takes one touch at a time from the engine and hands it to its own
// touch manager, plus a private event bus on which it reports to its opener.
#pragma once

#include <memory>

#include "engine/nodes/LayerColor.h"
#include "gex/EventMgr.h"

namespace gex {

class TouchMgr;

class Form : public engine::LayerColor {
 public:
  /// The game's design size, 960 x 540 points: the one place it is written.
  static const engine::Size kDesignSize;
  /// Design resolution every form sizes itself to: kDesignSize from the
  /// launch on (a test may give another).
  static engine::Size _baseSize;

  static Form* createInst();

  ~Form() override;
  /// Transparent layer of _baseSize, touch on, one touch at a time, priority 0.
  bool init() override;

  /// The form's own bus, created on first call.
  EventMgr* sharedUIEventMgr();
  TouchMgr* getTouchMgr() const { return _touchMgr.get(); }

  bool getIsTouchDeal() const { return _isTouchDeal; }
  void setIsTouchDeal(bool on) { _isTouchDeal = on; }
  bool getIsClaimHitOnly() const { return _isClaimHitOnly; }
  void setIsClaimHitOnly(bool on) { _isClaimHitOnly = on; }

  /// Draws the colour quad only when the layer is not fully transparent.
  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

  bool touchBegan(engine::Touch* touch, engine::Event* event) override;
  void touchMoved(engine::Touch* touch, engine::Event* event) override;
  void touchEnded(engine::Touch* touch, engine::Event* event) override;
  void touchCancelled(engine::Touch* touch, engine::Event* event) override;

 protected:
  Form();

  std::unique_ptr<TouchMgr> _touchMgr;
  bool _isTouchDeal = true;       ///< false: touches are not passed to _touchMgr
  bool _isClaimHitOnly = false;   ///< true: claim a touch only when a node took it
  std::unique_ptr<EventMgr> _uiEventMgr;  ///< made by sharedUIEventMgr()
};

}  // namespace gex
