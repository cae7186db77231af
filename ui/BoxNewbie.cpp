// The newbie guide.
//
// The hole and the hit test agree: a button takes a touch that falls inside
// its bounding box in its parent's space (gex::TouchHandler), so the hole is
// that same box carried through the parent's transform into the guide's
// space. A tap inside the drawn hole then reaches the button and a tap
// outside it never does, wherever the button's parent sits.
#include "ui/BoxNewbie.h"

#include "data/Config.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/armature/Armature.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "gex/EditorMgr.h"
#include "gex/TouchMgr.h"
#include "ui/DialogWidgets.h"

using ui::findWidget;

const char* const BoxNewbie::kLayoutFile = "gres/ui/box_newbie.gui";
const char* const BoxNewbie::kFingerArmature = "finger";

BoxNewbie* BoxNewbie::createInst() { return engine::makeAutoreleased(new BoxNewbie()); }

BoxNewbie::~BoxNewbie() = default;

bool BoxNewbie::init() {
  if (!gex::Box::init()) return false;
  // Unlike the dialogs, the guide is part of the play screen: its layout runs
  // on whatever clock the screen has given the loader.
  _widgets = gex::EditorMgr::sharedEditorMgr()->loadUI(this, kLayoutFile);
  if (_widgets.empty()) return false;
  _finger = engine::Armature::create(kFingerArmature);
  if (_finger) {
    addChild(_finger.get(), kFingerZOrder);
    // Its top-left corner (the fingertip) sits on its position.
    _finger->setAnchorPoint(engine::Vec2(0.f, 1.f));
  }
  // The veil with the hole is the clipping node; the box's own would cover the hole.
  setOpacity(0);
  return true;
}

std::vector<engine::Vec2> BoxNewbie::holeCorners() const {
  engine::Node* parent = _touchNode ? _touchNode->getParent() : nullptr;
  if (!parent) return {};
  const engine::Rect box = _touchNode->getBoundingBox();
  const engine::Vec2 corners[] = {{box.getMinX(), box.getMinY()},
                                  {box.getMaxX(), box.getMinY()},
                                  {box.getMaxX(), box.getMaxY()},
                                  {box.getMinX(), box.getMaxY()}};
  std::vector<engine::Vec2> out;
  for (const engine::Vec2& corner : corners) out.push_back(convertToNodeSpace(parent->convertToWorldSpace(corner)));
  return out;
}

void BoxNewbie::setTouchNode(engine::Node* node) {
  _touchNode = node;
  if (_clipNode) {
    _clipNode->removeFromParent();
    _clipNode.reset();
  }
  const engine::Size size = getContentSize();
  engine::DrawNode* veil = engine::DrawNode::create();
  const engine::Color4F dark(0.f, 0.f, 0.f, kVeilAlpha);
  veil->drawPolygon({{0.f, 0.f}, {size.width, 0.f}, {size.width, size.height}, {0.f, size.height}}, dark, 1.f,
                    dark);
  engine::DrawNode* hole = engine::DrawNode::create();
  const std::vector<engine::Vec2> corners = holeCorners();
  const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
  if (!corners.empty()) hole->drawPolygon(corners, white, 1.f, white);

  _clipNode = engine::ClippingNode::create(hole);
  _clipNode->setInverted(true);
  _clipNode->setContentSize(size);
  _clipNode->addChild(veil);
  addChild(_clipNode.get(), kVeilZOrder);
}

void BoxNewbie::setItem(const std::string& itemId) {
  engine::Node* panel = findWidget(_widgets, "back_mid").getNode();
  if (itemId.empty()) {
    if (panel) panel->setVisible(false);
    return;
  }
  if (panel) panel->setVisible(true);
  const stItemInfo item = Config::getItemInfo(itemId);
  ui::setWidgetFrame(findWidget(_widgets, "item"), item.icon);
  ui::setWidgetFrame(findWidget(_widgets, "item_name"), item.name);
  ui::setWidgetText(findWidget(_widgets, "des"), item.des);
}

void BoxNewbie::delayShow(float delay) {
  stopAllActions();
  runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                     engine::CallFunc::create([this] { onShow(); })));
}

void BoxNewbie::onShow() {
  setVisible(true);
  setTouchEnabled(true);
  sharedUIEventMgr()->postEvent(gex::EVT_NEWBIE_SHOW, this);
}

void BoxNewbie::onHide() {
  // A step finished before its delay ran out must not come back afterwards.
  stopAllActions();
  setVisible(false);
  setTouchEnabled(false);
}

bool BoxNewbie::touchBegan(engine::Touch* touch, engine::Event* event) {
  if (!_touchNode) return true;
  return !gex::TouchHandler(_touchNode.get(), touch, event).isHit();
}
