// The newbie guide.
//
// The hole and the hit test agree: a button takes a touch that falls inside
// its bounding box in its parent's space (gex::TouchHandler), so the hole is
// that same box carried through the parent's transform into the guide's
// space. A tap inside the drawn hole then reaches the button and a tap
// outside it never does, wherever the button's parent sits.
#include "ui/BoxNewbie.h"

#include <algorithm>
#include <cmath>

#include "data/Config.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionTransform.h"
#include "engine/armature/Armature.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "gex/Helpers.h"
#include "gex/EditorMgr.h"
#include "gex/TouchMgr.h"
#include "ui/DialogWidgets.h"

using ui::findWidget;

const char* const BoxNewbie::kLayoutFile = "gres/ui/box_newbie.gui";
const char* const BoxNewbie::kFingerArmature = "finger";
const char* const BoxNewbie::kHintMessage = "guide_tap";

namespace {

constexpr float kPi = 3.14159265f;
/// The arrow's picture points down (its tip at the bottom): the rotation,
/// clockwise in degrees, that turns it to point along `d`.
float arrowRotation(const engine::Vec2& d) { return -(std::atan2(d.y, d.x) * 180.f / kPi + 90.f); }
/// Action tag of the arrow's bob.
constexpr int kBobTag = 71;
/// The panel stays this far inside the screen's edges.
constexpr float kEdge = 8.f;

}  // namespace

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

engine::Vec2 BoxNewbie::targetCentre(float* radius) const {
  const std::vector<engine::Vec2> corners = holeCorners();
  if (corners.size() != 4) {
    if (radius) *radius = 0.f;
    return engine::Vec2();
  }
  const engine::Vec2 mid = (corners[0] + corners[2]) * 0.5f;
  if (radius) *radius = (corners[2] - corners[0]).length() * 0.5f;
  return mid;
}

void BoxNewbie::setTouchNode(engine::Node* node) {
  _touchNode = node;
  if (_clipNode) {
    _clipNode->removeFromParent();
    _clipNode.reset();
  }
  const engine::Size size = getContentSize();
  const engine::Color4F dark(0.f, 0.f, 0.f, kVeilAlpha);
  engine::DrawNode* hole = engine::DrawNode::create();
  const std::vector<engine::Vec2> corners = holeCorners();
  const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
  if (!corners.empty()) hole->drawPolygon(corners, white, 1.f, white);

  _clipNode = engine::ClippingNode::create(hole);
  _clipNode->setInverted(true);
  _clipNode->setContentSize(size);
  // The veil: dark everywhere but round the button, where a spotlight
  // (clear in its middle, darkening softly outwards) takes over, so the
  // hole's square edge never shows and the button's badge is lit too.
  float radius = 0.f;
  const engine::Vec2 spot = targetCentre(&radius);
  engine::Sprite* light = corners.empty() ? nullptr : engine::Sprite::createWithSpriteFrame(gex::safeSpriteFrame("guide_spot.png"));
  engine::DrawNode* veil = engine::DrawNode::create();
  if (light && light->getContentSize().width > 0.f) {
    const float side = 2.f * (radius + kSpotMargin) / 0.45f;  // the clear middle reaches the margin
    light->setScale(side / light->getContentSize().width);
    light->setPosition(spot);
    light->setOpacity(static_cast<uint8_t>(kVeilAlpha * 255.f));
    _clipNode->addChild(light);
    // The veil round the spotlight's square: four bands.
    const float h = side * 0.5f;
    const float l = spot.x - h, r = spot.x + h, b = spot.y - h, t = spot.y + h;
    const float W = size.width, H = size.height;
    veil->drawPolygon({{0.f, 0.f}, {W, 0.f}, {W, b}, {0.f, b}}, dark, 0.f, dark);
    veil->drawPolygon({{0.f, t}, {W, t}, {W, H}, {0.f, H}}, dark, 0.f, dark);
    veil->drawPolygon({{0.f, b}, {l, b}, {l, t}, {0.f, t}}, dark, 0.f, dark);
    veil->drawPolygon({{r, b}, {W, b}, {W, t}, {r, t}}, dark, 0.f, dark);
  } else {
    veil->drawPolygon({{0.f, 0.f}, {size.width, 0.f}, {size.width, size.height}, {0.f, size.height}}, dark, 1.f,
                      dark);
  }
  _clipNode->addChild(veil);
  addChild(_clipNode.get(), kVeilZOrder);
  arrange();
}

void BoxNewbie::arrange() {
  float radius = 0.f;
  const engine::Vec2 target = targetCentre(&radius);
  if (radius <= 0.f) return;
  const engine::Size size = getContentSize();
  const engine::Vec2 middle(size.width * 0.5f, size.height * 0.5f);
  engine::Vec2 toMiddle = middle - target;
  if (toMiddle.lengthSquared() < 1.f) toMiddle = engine::Vec2(-1.f, 0.f);
  const engine::Vec2 way = toMiddle * (1.f / toMiddle.length());

  // The finger reaches in from the middle's side: its hand hangs below and
  // right of its tip, so it turns until the hand lies towards the middle.
  if (_finger) {
    const engine::Size hand = _finger->getContentSize();
    const float handAngle = std::atan2(-hand.height, hand.width);
    const float wanted = std::atan2(way.y, way.x);
    _finger->setScale(std::fabs(_finger->getScaleX()), std::fabs(_finger->getScaleY()));
    _finger->setRotation((handAngle - wanted) * 180.f / kPi);
  }

  // The panel: beyond the finger towards the middle, inside the screen.
  engine::Node* panel = findWidget(_widgets, "back_mid").getNode();
  if (!panel) return;
  engine::Size card(440.f, 160.f);
  if (auto* back = dynamic_cast<engine::Scale9Sprite*>(findWidget(_widgets, "tip_back").getNode()))
    card = back->getContentSize();
  const float reach = radius + 175.f;  // past the button and the finger, with room for the arrow
  engine::Vec2 at = target + way * (reach + std::fabs(way.x) * card.width * 0.5f + std::fabs(way.y) * card.height * 0.5f);
  at.x = std::clamp(at.x, card.width * 0.5f + kEdge, size.width - card.width * 0.5f - kEdge);
  at.y = std::clamp(at.y, card.height * 0.5f + kEdge, size.height - card.height * 0.5f - kEdge);
  panel->setPosition(at);

  // The arrow stands on the panel's edge facing the button and points at it.
  engine::Node* arrow = findWidget(_widgets, "arrow").getNode();
  if (!arrow) return;
  const engine::Vec2 toButton = target - at;
  const float sx = toButton.x != 0.f ? (card.width * 0.5f + 26.f) / std::fabs(toButton.x) : 1e9f;
  const float sy = toButton.y != 0.f ? (card.height * 0.5f + 26.f) / std::fabs(toButton.y) : 1e9f;
  const engine::Vec2 edge = toButton * std::min({sx, sy, 1.f});
  const engine::Vec2 dir = toButton * (1.f / std::max(1.f, toButton.length()));
  arrow->stopActionByTag(kBobTag);
  arrow->setPosition(edge);
  arrow->setRotation(arrowRotation(dir));
  engine::Action* bob = engine::RepeatForever::create(engine::Sequence::create(
      engine::EaseSineInOut::create(engine::MoveBy::create(0.4f, dir * 10.f)),
      engine::EaseSineInOut::create(engine::MoveBy::create(0.4f, dir * -10.f))));
  bob->setTag(kBobTag);
  arrow->runAction(bob);
}

void BoxNewbie::showHint() {
  float radius = 0.f;
  const engine::Vec2 target = targetCentre(&radius);
  if (radius <= 0.f) return;
  if (!_hint) {
    // A cream bubble with dark words, like the panel.
    const std::string words = Config::getMess(kHintMessage);
    engine::LabelTTF* label = engine::LabelTTF::create(words.empty() ? "Tap here!" : words, "", 22.f);
    engine::Scale9Sprite* bubble = engine::Scale9Sprite::createWithSpriteFrame(gex::safeSpriteFrame("panel_tip.png"),
                                                                              engine::Rect(30, 30, 36, 36));
    if (!label || !bubble) return;
    const engine::Size text = label->getContentSize();
    bubble->setContentSize(engine::Size(std::max(110.f, text.width + 36.f), std::max(46.f, text.height + 20.f)));
    label->setColor(engine::Color3B(84, 48, 16));
    label->setPosition(bubble->getContentSize().width * 0.5f, bubble->getContentSize().height * 0.5f);
    bubble->addChild(label);
    _hint = bubble;
    addChild(bubble, kFingerZOrder + 1);
  }
  // Above the button on the middle's side, clear of the finger's hand below it.
  const engine::Size size = getContentSize();
  const float side = target.x > size.width * 0.5f ? -1.f : 1.f;
  const engine::Size b = _hint->getContentSize();
  engine::Vec2 at = target + engine::Vec2(side * (radius * 0.4f + b.width * 0.5f), radius + b.height * 0.5f + 6.f);
  at.x = std::clamp(at.x, b.width * 0.5f + kEdge, size.width - b.width * 0.5f - kEdge);
  at.y = std::clamp(at.y, b.height * 0.5f + kEdge, size.height - b.height * 0.5f - kEdge);
  _hint->stopAllActions();
  _hint->setPosition(at);
  _hint->setVisible(true);
  _hint->setScale(0.6f);
  _hint->setOpacity(255);
  _hint->runAction(engine::Sequence::create(
      engine::EaseOut::create(engine::ScaleTo::create(0.18f, 1.f), 2.f), engine::DelayTime::create(kHintTime - 0.45f),
      engine::FadeOut::create(0.27f), engine::Hide::create()));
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
  if (_hint) _hint->setVisible(false);
  setVisible(false);
  setTouchEnabled(false);
}

bool BoxNewbie::touchBegan(engine::Touch* touch, engine::Event* event) {
  if (!_touchNode) return true;
  const bool swallowed = !gex::TouchHandler(_touchNode.get(), touch, event).isHit();
  // A tap the guide holds back says where the tap should go.
  if (swallowed && isVisible()) showHint();
  return swallowed;
}
