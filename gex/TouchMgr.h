// Routes one touch through a form's node tree: finds the front-most node
// that takes it, lets that node hold it until it ends, and hands it to
// another node when the holder gives it up while moving (a button inside a
// scrolling list passes a drag on to the list).
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "gex/TouchDelegate.h"

namespace gex {

/// One node offered one touch.
class TouchHandler {
 public:
  TouchHandler(engine::Node* node, engine::Touch* touch, engine::Event* event)
      : _node(node), _touch(touch), _event(event) {}

  /// Whether the node accepts `phase` at all (false when it takes no touches).
  bool isAble(int phase) const;
  /// Whether the touch lies inside the node's bounding box (parent space).
  bool isHit() const;
  /// Whether the node's children may be searched for this touch.
  bool isAbleChlids() const;
  /// Offers the touch to the node; true when it took it.
  bool onTouchDeal(int phase) const;

 private:
  engine::Node* _node;
  engine::Touch* _touch;
  engine::Event* _event;
};

class TouchMgr {
 public:
  /// `root` is the node tree searched (the owning form; not retained).
  explicit TouchMgr(engine::Node* root);
  virtual ~TouchMgr();
  TouchMgr(const TouchMgr&) = delete;
  TouchMgr& operator=(const TouchMgr&) = delete;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchMoved(engine::Touch* touch, engine::Event* event);
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  void onTouchCancelled(engine::Touch* touch, engine::Event* event);
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  void onTouchesCancelled(engine::Touch* touch, engine::Event* event);

  /// Front-to-back search for a node taking `phase`; the taker becomes the
  /// holder (the previous holder is cancelled). True when one took it.
  virtual bool onTouchDeal(int phase, engine::Touch* touch, engine::Event* event);

  /// The node holding the current touch, or nullptr.
  engine::Node* getCurNode() const { return _curNode.get(); }

 private:
  void releaseCurNode();

  engine::Node* _root;                   ///< not retained
  engine::RefPtr<engine::Node> _curNode;  ///< the node holding the touch, kept alive until it lets go
};

}  // namespace gex
