// The framework's button: a node that takes part in touch dispatch, grows
// while pressed when it has a back picture, plays a click sound, can be shown
// in grey, and reports presses, clicks, drags and long presses on its own bus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "gex/EventMgr.h"
#include "gex/TouchDelegate.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace gex {

/// Grey drawing of one sprite: the grey shader program or the normal one.
void setSpriteIsGray(engine::Sprite* sprite, bool gray);
bool getSpriteIsGray(const engine::Sprite* sprite);
/// Sets the grey mode of every sprite in `root`'s subtree, `root` included.
void setTreeIsGray(engine::Node* root, bool gray);

class ExNode : public engine::Node, public TouchDelegate {
 public:
  /// Click sound of every node without its own; empty: none.
  static std::string _clikAudio;

  static ExNode* createInst();
  /// A node whose back is a sprite of `frame`.
  static ExNode* createInst(engine::SpriteFrame* frame);

  ~ExNode() override;
  /// Cascading colour and opacity on; takes began, moved and ended.
  bool init() override;
  virtual bool init(engine::SpriteFrame* frame);

  virtual bool getIsGray() const { return _isGray; }
  void setIsGray(bool gray);
  virtual const std::string& getClickAudio() const { return _clickAudio; }
  virtual void setClickAudio(const std::string& path) { _clickAudio = path; }

  /// Adds `back` at z -1, takes its size and centres it; enables press scaling.
  void addBack(engine::Node* back);
  engine::Node* getBack() const { return _back; }

  /// The node's own bus, created on first call.
  EventMgr* sharedUIEventMgr();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  bool onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  bool onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  bool onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  /// Press feedback: grow to 1.2 times while pressed.
  virtual void onBegan();
  virtual void onEnded();

  /// Long-press timing while held.
  void update(float dt) override;

  void addChild(engine::Node* child) override;
  void addChild(engine::Node* child, int localZOrder) override;
  /// Also applies this node's grey mode to every sprite of the added subtree.
  void addChild(engine::Node* child, int localZOrder, int tag) override;

  bool getIsPressed() const { return _isPressed; }
  bool getIsTapping() const { return _isTapping; }
  bool getIsHolding() const { return _isHolding; }

 protected:
  ExNode();
  /// Posts `id` with this node as argument if the node has a bus.
  void post(int id);

  bool _isGray = false;
  std::string _clickAudio;
  bool _isTapping = false;    ///< the touch has not moved beyond the tap distance
  bool _isPressed = false;    ///< a touch began here and has not ended or been cancelled
  bool _isHolding = false;    ///< still held for the long-press repeat
  int32_t _clickTime = 0;     ///< time stamp of the last click (ms)
  int32_t _pressTime = 0;     ///< time stamp the current press began
  int32_t _repeatTime = 0;    ///< time stamp of the last long-press event
  bool _hasClicked = false;   ///< _clickTime holds a real click
  engine::Node* _back = nullptr;  ///< child; owned by the tree
  float _baseScaleX = 1.f;
  float _baseScaleY = 1.f;
  std::unique_ptr<EventMgr> _uiEventMgr;  ///< made by sharedUIEventMgr()
};

}  // namespace gex
