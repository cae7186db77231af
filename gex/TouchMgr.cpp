// Touch routing through a form's node tree. The search walks front to back
// (the reverse of drawing order) with an explicit stack; every node on the
// stack is retained, so a callback that removes nodes cannot leave the walk
// holding a dead pointer.
#include "gex/TouchMgr.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace gex {

namespace {
/// The node as a touch delegate, or nullptr. A search asks this of every node
/// under the finger and the cross-cast is dear, but its answer depends only on
/// the node's class: the distance between the two parts of an object of that
/// class is found once and kept.
TouchDelegate* delegateOf(engine::Node* node) {
  if (!node) return nullptr;
  constexpr std::ptrdiff_t kNotADelegate = PTRDIFF_MIN;
  static std::unordered_map<std::type_index, std::ptrdiff_t> offsets;
  const auto [it, added] = offsets.try_emplace(std::type_index(typeid(*node)), kNotADelegate);
  if (added) {
    if (auto* d = dynamic_cast<TouchDelegate*>(node))
      it->second = reinterpret_cast<char*>(d) - reinterpret_cast<char*>(node);
  }
  if (it->second == kNotADelegate) return nullptr;
  return reinterpret_cast<TouchDelegate*>(reinterpret_cast<char*>(node) + it->second);
}
}  // namespace

// [SECTION] TouchHandler

bool TouchHandler::isAble(int phase) const {
  const TouchDelegate* d = delegateOf(_node);
  if (!d) return false;
  if (phase == eTouchBegan || phase == eTouchEnded) return d->_isTouchAble;
  if (phase == eTouchMoved) return d->_isMoveAble;
  return true;
}

bool TouchHandler::isHit() const {
  engine::Node* parent = _node->getParent();
  if (!parent || !_touch) return false;
  const engine::Vec2 p = parent->convertToNodeSpace(_touch->getLocation());
  return _node->getBoundingBox().containsPoint(p);
}

bool TouchHandler::isAbleChlids() const {
  const TouchDelegate* d = delegateOf(_node);
  if (!d || !d->_isClipChildren) return true;
  engine::Node* parent = _node->getParent();
  if (!parent || !_touch) return false;
  const engine::Vec2 p = parent->convertToNodeSpace(_touch->getLocation());
  return _node->getNodeToParentTransform().applyToRect(d->_childrenRect).containsPoint(p);
}

bool TouchHandler::onTouchDeal(int phase) const {
  TouchDelegate* d = delegateOf(_node);
  if (!d) return false;
  switch (phase) {
    case eTouchBegan:
      return d->_isTouchAble && isHit() && d->onTouchBegan(_touch, _event);
    case eTouchMoved:
      return d->_isMoveAble && isHit() && d->onTouchMoved(_touch, _event);
    case eTouchEnded:
      return d->_isTouchAble && isHit() && d->onTouchEnded(_touch, _event);
    default:
      return false;
  }
}

// [SECTION] TouchMgr

TouchMgr::TouchMgr(engine::Node* root) : _root(root) {}

TouchMgr::~TouchMgr() = default;

void TouchMgr::releaseCurNode() { _curNode.reset(); }

bool TouchMgr::onTouchDeal(int phase, engine::Touch* touch, engine::Event* event) {
  if (!_root) return false;
  std::vector<engine::RefPtr<engine::Node>> stack;
  std::set<engine::Node*> expanded;
  stack.emplace_back(_root);
  while (!stack.empty()) {
    engine::RefPtr<engine::Node> node = stack.back();
    if (!node->getChildren().empty() && expanded.insert(node.get()).second) {
      node->sortAllChildren();
      if (!TouchHandler(node.get(), touch, event).isAbleChlids()) continue;
      stack.pop_back();
      // Copy: the child list must not change under the loops below.
      const std::vector<engine::RefPtr<engine::Node>> children = node->getChildren();
      auto pushable = [&](engine::Node* child) {
        if (!child->isVisible()) return false;
        return !child->getChildren().empty() || TouchHandler(child, touch, event).isAble(phase);
      };
      for (engine::Node* child : children)
        if (child->getLocalZOrder() < 0 && pushable(child)) stack.emplace_back(child);
      stack.push_back(node);
      for (engine::Node* child : children)
        if (child->getLocalZOrder() >= 0 && pushable(child)) stack.emplace_back(child);
      continue;
    }
    if (node.get() != _curNode.get() && TouchHandler(node.get(), touch, event).onTouchDeal(phase)) {
      if (_curNode) {
        engine::RefPtr<engine::Node> previous = _curNode;
        releaseCurNode();
        if (TouchDelegate* d = delegateOf(previous.get())) d->onTouchCancelled(touch, event);
      }
      _curNode = node;
      return true;
    }
    stack.pop_back();
  }
  return false;
}

bool TouchMgr::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  return onTouchDeal(eTouchBegan, touch, event);
}

void TouchMgr::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  engine::RefPtr<engine::Node> holder = _curNode;
  TouchDelegate* d = holder ? delegateOf(holder.get()) : nullptr;
  if (!d) return;
  if (d->_isMoveAble && d->onTouchMoved(touch, event)) return;
  if (d->_holdType == 0 && _curNode.get() == holder.get()) onTouchDeal(eTouchMoved, touch, event);
}

void TouchMgr::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  engine::RefPtr<engine::Node> holder = _curNode;
  TouchDelegate* d = holder ? delegateOf(holder.get()) : nullptr;
  if (d && d->_isTouchAble) {
    if (!TouchHandler(holder.get(), touch, event).isHit() && d->_holdType != 1) {
      d->onTouchCancelled(touch, event);
    } else if (!d->onTouchEnded(touch, event)) {
      onTouchDeal(eTouchEnded, touch, event);
    }
  }
  releaseCurNode();
}

void TouchMgr::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  engine::RefPtr<engine::Node> holder = _curNode;
  releaseCurNode();
  if (TouchDelegate* d = holder ? delegateOf(holder.get()) : nullptr) d->onTouchCancelled(touch, event);
}

bool TouchMgr::onTouchesBegan(engine::Touch*, engine::Event*) { return true; }
void TouchMgr::onTouchesMoved(engine::Touch*, engine::Event*) {}
void TouchMgr::onTouchesEnded(engine::Touch*, engine::Event*) {}
void TouchMgr::onTouchesCancelled(engine::Touch*, engine::Event*) {}

}  // namespace gex
