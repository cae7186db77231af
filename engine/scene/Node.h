// The element of the scene tree. A node has a place (position, anchor, size,
// scale, clockwise rotation), a z-order among its siblings (equal z keeps the
// order of arrival), a tag and a name, colour and opacity that may cascade to
// children, and it runs actions and timers on a scheduler and action manager
// that can be replaced per node. Children are retained by their parent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class GLProgram;
class Renderer;
class Touch;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  ~Node() override;
  /// Sets nothing up by default; subclasses build their state here.
  virtual bool init() { return true; }

  // [SECTION] Geometry
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return _position; }
  void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
  void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }

  /// Normalised anchor: (0,0) bottom left, (1,1) top right of the content.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  /// The anchor in the node's own points (anchor * content size).
  const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
  /// When true the position places the node's bottom-left corner, while
  /// rotation and scale still turn about the anchor (layers and scenes).
  virtual void ignoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return _contentSize; }

  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);
  void setScale(float s) { setScale(s, s); }
  virtual void setScale(float sx, float sy);
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  /// scaleX (meant for nodes scaled evenly).
  float getScale() const { return _scaleX; }

  /// Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return _rotation; }

  virtual void setVisible(bool visible) { _visible = visible; }
  bool isVisible() const { return _visible; }

  // [SECTION] Tree
  virtual void addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }
  virtual void addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_tag : kInvalidTag);
  }
  /// Retains the child; a child that already has a parent is not added.
  virtual void addChild(Node* child, int localZOrder, int tag);
  /// Cleanup stops the child's actions and timers (recursively).
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);

  /// First child with that tag / name, or nullptr.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  /// Each entry reads as a plain Node*.
  const std::vector<RefPtr<Node>>& getChildren() const { return _children; }
  std::size_t getChildrenCount() const { return _children.size(); }
  Node* getParent() const { return _parent; }
  /// Not retained; set by addChild/removeChild.
  void setParent(Node* parent) { _parent = parent; }

  /// Changes a child's z; it goes last among its new equals.
  virtual void reorderChild(Node* child, int localZOrder);
  /// Orders children by (z, order of arrival). Children are kept in that
  /// order on every add and reorder, so this only matters to subclasses that
  /// edit _children directly.
  virtual void sortAllChildren();
  /// Changes this node's z (through the parent when it has one).
  virtual void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return _localZOrder; }
  void setZOrder(int z) { setLocalZOrder(z); }
  int getZOrder() const { return _localZOrder; }
  /// Stamp given when the node was last added or reordered; breaks ties of equal z.
  uint64_t getOrderOfArrival() const { return _orderOfArrival; }

  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }
  void* getUserData() const { return _userData; }
  void setUserData(void* data) { _userData = data; }
  Ref* getUserObject() const { return _userObject; }
  /// Retained; the previous one is released.
  void setUserObject(Ref* object);

  // [SECTION] Life cycle
  bool isRunning() const { return _running; }
  /// Called when the node joins a running tree; resumes its timers and actions.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  /// Called when the node leaves a running tree; pauses its timers and actions.
  virtual void onExit();
  /// Stops all actions and timers of the node and its whole subtree.
  virtual void cleanup();

  // [SECTION] Transforms
  virtual AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
  /// World point -> node point (origin at the node's bottom left).
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  /// The same, relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
  /// The content rectangle in the parent's space.
  virtual Rect getBoundingBox() const;

  // [SECTION] Scheduler and actions
  /// Retained. Moves the node's timers and per-frame update (with their
  /// progress) over to the new scheduler; nullptr drops them and the node
  /// runs no timers until given a scheduler.
  virtual void setScheduler(Scheduler* scheduler);
  Scheduler* getScheduler() const { return _scheduler; }
  /// Retained. Running actions move over to the new manager as they are;
  /// nullptr stops them and the node runs no actions until given a manager.
  virtual void setActionManager(ActionManager* manager);
  ActionManager* getActionManager() const { return _actionManager; }

  /// Starts `action` on this node (paused while the node is not running);
  /// returns it. nullptr is ignored.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  /// Per-frame work after scheduleUpdate.
  virtual void update(float dt) { (void)dt; }

  void schedule(SchedulerFunc callback, const std::string& key) {
    schedule(std::move(callback), 0.f, kRepeatForever, 0.f, key);
  }
  void schedule(SchedulerFunc callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.f, key);
  }
  void schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.f, 0, delay, key);
  }
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();
  void pause() { pauseSchedulerAndActions(); }
  void resume() { resumeSchedulerAndActions(); }

  // [SECTION] Drawing
  /// Visits children with z < 0, draws itself,
  /// then visits the rest. An invisible node is skipped with its subtree.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  /// Draws this node alone; a plain node draws nothing.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
  GLProgram* getGLProgram() const { return _glProgram; }
  /// Retained.
  virtual void setGLProgram(GLProgram* program);

  // [SECTION] Colour and opacity
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return _realColor; }
  /// The colour drawn: own colour times the parent's displayed colour when cascading.
  const Color3B& getDisplayedColor() const { return _displayedColor; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return _realOpacity; }
  const uint8_t& getDisplayedOpacity() const { return _displayedOpacity; }
  /// Recomputes the displayed colour from the parent's and passes it on to
  /// the children if colour cascades.
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  /// Off by default for every node kind; a node that turns it on shares its
  /// displayed colour (opacity) with its children.
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

 protected:
  Node();
  /// Called after the displayed colour or opacity changed (drawing nodes
  /// refresh their vertex colours here).
  virtual void onDisplayedColorChanged() {}
  /// Marks the cached node-to-parent transform stale.
  void setTransformDirty() { _transformDirty = true; }
  void insertChild(Node* child, int z);
  void detachChild(Node* child, std::size_t index, bool cleanup);

  Vec2 _position;
  Vec2 _anchorPoint;
  Vec2 _anchorPointInPoints;
  Size _contentSize;
  float _scaleX = 1.f;
  float _scaleY = 1.f;
  float _rotation = 0.f;
  bool _ignoreAnchorPointForPosition = false;
  bool _visible = true;

  mutable AffineTransform _transform;
  mutable bool _transformDirty = true;

  std::vector<RefPtr<Node>> _children;
  Node* _parent = nullptr;  ///< not retained: the parent holds this node
  int _localZOrder = 0;
  uint64_t _orderOfArrival = 0;
  int _tag = kInvalidTag;
  void* _userData = nullptr;
  RefPtr<Ref> _userObject;

  bool _running = false;
  bool _paused = false;  ///< pauseSchedulerAndActions was called while running
  RefPtr<GLProgram> _glProgram;

  Color3B _realColor;
  Color3B _displayedColor;
  uint8_t _realOpacity = 255;
  uint8_t _displayedOpacity = 255;
  bool _cascadeColorEnabled = false;
  bool _cascadeOpacityEnabled = false;

 private:
  // Reached through their accessors only, so that node kinds of the game may
  // use these names for their own (the play scene's private clock).
  std::string _name;
  RefPtr<Scheduler> _scheduler;
  RefPtr<ActionManager> _actionManager;
};

}  // namespace engine
