// Node tree, life cycle, transforms, timers/actions and colour cascading.
//
// Index: [SECTION] Creation, [SECTION] Geometry, [SECTION] Tree,
// [SECTION] Life cycle, [SECTION] Transforms, [SECTION] Scheduler and actions,
// [SECTION] Drawing, [SECTION] Colour and opacity
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/DefaultClocks.h"

namespace engine {

namespace {
// Stamps children on add/reorder so equal z keeps the order of arrival.
uint64_t s_orderOfArrival = 0;

// A copy of the children, kept alive while their hooks may edit the tree.
std::vector<RefPtr<Node>> snapshot(const std::vector<RefPtr<Node>>& children) { return children; }

constexpr float kPi = 3.14159265358979323846f;
}  // namespace

// [SECTION] Creation

Node* Node::create() {
  return makeAutoreleased(new Node());
}

Node::Node() {
  _scheduler = DefaultClocks::getScheduler();
  _actionManager = DefaultClocks::getActionManager();
}

// The children move to a local list, so _children is already empty while they are released. A
// child that someone else still holds lives on, and must not keep a pointer to this dead parent.
Node::~Node() {
  if (_scheduler) _scheduler->unscheduleAllForTarget(this);
  if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
  std::vector<RefPtr<Node>> children;
  children.swap(_children);
  for (Node* child : children) child->_parent = nullptr;
}

// [SECTION] Geometry

void Node::setPosition(const Vec2& position) {
  _position = position;
  _transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  _anchorPoint = anchor;
  // Kept as a product so that transforms need not work it out each time: size 200 x 100 with
  // anchor (0.5, 0.5) gives (100, 50). It depends on both inputs, so setContentSize has to refresh
  // it too.
  _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
  _transformDirty = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
  _ignoreAnchorPointForPosition = ignore;
  _transformDirty = true;
}

void Node::setContentSize(const Size& size) {
  _contentSize = size;
  _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
  _transformDirty = true;
}

void Node::setScaleX(float sx) {
  _scaleX = sx;
  _transformDirty = true;
}

void Node::setScaleY(float sy) {
  _scaleY = sy;
  _transformDirty = true;
}

void Node::setScale(float sx, float sy) {
  _scaleX = sx;
  _scaleY = sy;
  _transformDirty = true;
}

void Node::setRotation(float degrees) {
  _rotation = degrees;
  _transformDirty = true;
}

// [SECTION] Tree

void Node::insertChild(Node* child, int z) {
  // The binary search needs _children already sorted by z. With siblings at z 0, 0, 1, a new child
  // at z 0 lands at index 2, after its equals and before the 1.
  child->_localZOrder = z;
  // One counter serves all trees and is raised before use, so the first stamp is 1 and 0 marks a
  // node that was never inserted.
  child->_orderOfArrival = ++s_orderOfArrival;
  // Newest arrival goes after every sibling of lower or equal z.
  auto pos = std::upper_bound(_children.begin(), _children.end(), z,
                              [](int value, const Node* n) { return value < n->_localZOrder; });
  _children.insert(pos, child);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // A child that still has a parent is silently refused; remove it from there first.
  if (!child || child == this || child->_parent) return;
  insertChild(child, localZOrder);
  child->_tag = tag;
  child->_parent = this;
  // Displayed colour and opacity are settled before the enter hooks run, so onEnter already sees
  // the final values. White and 255 are the neutral parent values that leave the child's own
  // unchanged.
  child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::white());
  child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
  if (_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
  // The exit hooks and cleanup run while the child is still in _children with its _parent set, so
  // they can still reach the parent.
  if (_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The hooks may have edited the tree; find the child again.
  if (index >= _children.size() || _children[index] != child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    // A hook has already taken the child out, so there is nothing left to detach.
    if (it == _children.end()) return;
    index = static_cast<std::size_t>(it - _children.begin());
  }
  RefPtr<Node> keep(child);  // the tree's reference goes with the entry
  _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
  child->_parent = nullptr;
  // Passing the neutral white takes the old parent's tint off again, so the child shows its own
  // colour; the opacity line does the same with 255.
  if (_cascadeColorEnabled) child->updateDisplayedColor(Color3B::white());
  if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(255);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

// When no child has the tag the lookup gives nullptr, which removeChild ignores.
void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // The list is swapped out first, so hooks that edit _children cannot disturb this loop. Children
  // that a hook adds go into the emptied _children and stay there. The local list keeps each
  // removed child alive until the function ends.
  std::vector<RefPtr<Node>> children;
  children.swap(_children);
  for (Node* child : children) {
    if (_running) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    if (_cascadeColorEnabled) child->updateDisplayedColor(Color3B::white());
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(255);
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : _children) {
    if (child->_tag == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : _children) {
    if (child->_name == name) return child;
  }
  return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  RefPtr<Node> keep = std::move(*it);  // the tree may hold the only reference
  _children.erase(it);
  insertChild(child, localZOrder);
}

void Node::sortAllChildren() {
  // The stamp decides between equal z. Stability matters only for entries with equal stamps too,
  // such as nodes a subclass put in without insertChild, which all still have 0.
  std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
    if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
    return a->_orderOfArrival < b->_orderOfArrival;
  });
}

void Node::setLocalZOrder(int localZOrder) {
  if (_parent) {
    _parent->reorderChild(this, localZOrder);
  } else {
    _localZOrder = localZOrder;
  }
}

void Node::setUserObject(Ref* object) { _userObject = object; }

// [SECTION] Life cycle

void Node::onEnter() {
  // Children enter before this node counts as running. The loop walks a copy, and the parent check
  // skips a child that an earlier sibling's hook has removed.
  for (auto& child : snapshot(_children)) {
    if (child->_parent == this) child->onEnter();
  }
  _running = true;
  resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
  for (auto& child : snapshot(_children)) {
    if (child->_parent == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  for (auto& child : snapshot(_children)) {
    if (child->_parent == this) child->onExitTransitionDidStart();
  }
}

// The reverse of onEnter: this node pauses and stops running before its children exit.
// pauseSchedulerAndActions sets _paused because _running is still true at that point, so the flag
// is cleared afterwards; otherwise it would look like a pause asked for by the user.
void Node::onExit() {
  pauseSchedulerAndActions();
  _running = false;
  _paused = false;
  for (auto& child : snapshot(_children)) {
    if (child->_parent == this) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  // Unlike the enter and exit loops there is no parent check: a child that a sibling's cleanup
  // detached is still cleaned up.
  for (auto& child : snapshot(_children)) child->cleanup();
}

// [SECTION] Transforms

AffineTransform Node::getNodeToParentTransform() const {
  // The cached matrix is good until a setter marks it dirty. Code that writes the geometry fields
  // directly must call setTransformDirty, or the old place stays in use.
  if (!_transformDirty) return _transform;
  float x = _position.x;
  float y = _position.y;
  // Moves the pivot so that the position means the bottom-left corner. With position (0,0) and
  // anchor (100,50) the pivot is (100,50), and at scale 1 tx is 100 - 100 = 0. At scale 2 tx is
  // 100 - 200 = -100, as the node grows about its anchor.
  if (_ignoreAnchorPointForPosition) {
    x += _anchorPointInPoints.x;
    y += _anchorPointInPoints.y;
  }
  // Clockwise rotation in a y-up space: (1,0) turns to (cos, -sin).
  float c = 1.f;
  float s = 0.f;
  if (_rotation != 0.f) {
    float radians = _rotation * kPi / 180.f;
    c = std::cos(radians);
    s = std::sin(radians);
  }
  AffineTransform t;
  t.a = c * _scaleX;
  // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. Scale applies before rotation, so
  // scaleX stretches along the node's own x axis: it is in a and b, and scaleY is in c and d.
  t.b = -s * _scaleX;
  t.c = s * _scaleY;
  t.d = c * _scaleY;
  // The anchor stays where the position puts it: subtract the turned and scaled anchor.
  t.tx = x - (t.a * _anchorPointInPoints.x + t.c * _anchorPointInPoints.y);
  t.ty = y - (t.b * _anchorPointInPoints.x + t.d * _anchorPointInPoints.y);
  _transform = t;
  _transformDirty = false;
  return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor's matrix goes on the left, so a point passes through this node's transform first
  // and the root's last. visit builds its matrices in the same order.
  for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // With the anchor at (100,50) in points, a world point that falls on node point (120,60) gives
  // (20,10). convertToWorldSpaceAR adds the anchor back before converting, so the two undo each
  // other.
  return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
  // The rectangle starts at (0,0) rather than at minus the anchor, because the transform's tx and
  // ty already take the anchor off.
  return getNodeToParentTransform().applyToRect(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

// [SECTION] Scheduler and actions

void Node::setScheduler(Scheduler* scheduler) {
  if (scheduler == _scheduler) return;
  if (_scheduler) {
    if (scheduler) {
      // The move has to come before the assignment below, which drops this node's reference to the
      // old scheduler and may be the last one.
      _scheduler->moveTargetTo(this, *scheduler);
    } else {
      _scheduler->unscheduleAllForTarget(this);
    }
  }
  _scheduler = scheduler;
}

void Node::setActionManager(ActionManager* manager) {
  if (manager == _actionManager) return;
  RefPtr<Node> self(this);  // the old manager may hold the last reference to this node
  if (_actionManager) {
    if (manager) {
      _actionManager->moveTargetTo(this, *manager);
    } else {
      _actionManager->removeAllActionsFromTarget(this);
    }
  }
  _actionManager = manager;
}

Action* Node::runAction(Action* action) {
  // Without a manager the action is handed back unstarted, so a returned pointer does not prove
  // that it runs.
  if (!action || !_actionManager) return action;
  // An action given to a node outside a running tree is added paused; resumeSchedulerAndActions,
  // called from onEnter, sets it going. Timers and the per-frame update are scheduled under the
  // same condition.
  _actionManager->addAction(action, this, !_running || _paused);
  return action;
}

void Node::stopAllActions() {
  if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (_actionManager) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (_actionManager) _actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return _actionManager ? _actionManager->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
  return _actionManager ? _actionManager->numberOfRunningActionsInTarget(this) : 0;
}

void Node::scheduleUpdateWithPriority(int priority) {
  if (_scheduler) _scheduler->scheduleUpdate(this, priority, !_running || _paused);
}

void Node::unscheduleUpdate() {
  if (_scheduler) _scheduler->unscheduleUpdate(this);
}

void Node::schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  if (_scheduler) {
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, !_running || _paused, key);
  }
}

void Node::unschedule(const std::string& key) {
  if (_scheduler) _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return _scheduler && _scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
  // The flag is kept only while running. Outside a running tree new work already starts paused
  // through !_running, and onEnter resumes everything.
  if (_running) _paused = true;
  if (_scheduler) _scheduler->pauseTarget(this);
  if (_actionManager) _actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  _paused = false;
  if (_scheduler) _scheduler->resumeTarget(this);
  if (_actionManager) _actionManager->resumeTarget(this);
}

// [SECTION] Drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!_visible) return;
  AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
  std::size_t i = 0;
  // Children are sorted by z, so the negative ones form the front of the list and the second loop
  // carries on from the same i. With z -2, -1, 0, 3 the first two are visited, then this node
  // draws, then the last two.
  for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
    _children[i]->visit(renderer, toWorld);
  }
  draw(renderer, toWorld);
  for (; i < _children.size(); ++i) _children[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  (void)renderer;
  (void)nodeToWorld;
}

void Node::setGLProgram(GLProgram* program) { _glProgram = program; }

// [SECTION] Colour and opacity

void Node::setColor(const Color3B& color) {
  _realColor = color;
  // Starts from the parent's displayed colour, not its own colour, so tints from further up the
  // tree are included.
  bool inherit = _parent && _parent->_cascadeColorEnabled;
  updateDisplayedColor(inherit ? _parent->_displayedColor : Color3B::white());
}

void Node::setOpacity(uint8_t opacity) {
  _realOpacity = opacity;
  bool inherit = _parent && _parent->_cascadeOpacityEnabled;
  updateDisplayedOpacity(inherit ? _parent->_displayedOpacity : 255);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // The product is computed as int, at most 255 * 255 = 65025, so it cannot overflow before the
  // division. The result is rounded down: 200 under a parent value of 128 gives 25600 / 255 = 100.
  // A parent value of 255 changes nothing.
  _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255);
  _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255);
  _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255);
  onDisplayedColorChanged();
  if (_cascadeColorEnabled) {
    // The displayed colour is passed down, so tints multiply level by level; a node with cascading
    // off ends the chain, and its children keep their colours.
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
  }
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // Half over half gives about a quarter: 128 * 128 / 255 = 64.
  _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
  onDisplayedColorChanged();
  if (_cascadeOpacityEnabled) {
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
  }
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (_cascadeColorEnabled == enabled) return;
  _cascadeColorEnabled = enabled;
  // The switch changes only what the children receive, not this node's own displayed colour.
  // Turning it off sends white, which brings each child back to its own colour.
  for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::white());
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (_cascadeOpacityEnabled == enabled) return;
  _cascadeOpacityEnabled = enabled;
  // Same as for colour, with 255 as the neutral value: a child of opacity 200 under a displayed
  // 128 shows 100 with cascading on and 200 again once it is off.
  for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

}  // namespace engine
