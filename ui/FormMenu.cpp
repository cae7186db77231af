// The title scene: layout, water, music, touches, back key and the host's answers.
#include "ui/FormMenu.h"

#include "data/Config.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/input/Touch.h"
#include "gex/AudioMgr.h"
#include "gex/EditorMgr.h"
#include "gex/EventMgr.h"
#include "gex/ExNode.h"
#include "ui/HostAnswers.h"
#include "engine/actions/ActionColor.h"
#include "engine/nodes/Sprite.h"
#include "ui/PageRippleNode.h"
#include "ui/SceneFlow.h"
#include "ui/TitleShadows.h"
#include "ui/WidgetLookup.h"

const char* const FormMenu::kLayoutFile = "gres/ui/form_menu.gui";
const char* const FormMenu::kWaterImage = "gres/bg_menu.jpg";
const char* const FormMenu::kMusic = "audio/bgm_opening.mp3";

FormMenu* FormMenu::createInst() { return engine::makeAutoreleased(new FormMenu()); }

FormMenu::~FormMenu() = default;

bool FormMenu::init() {
  if (!gex::Form::init()) return false;
  setKeypadEnabled(true);
  // A touch no button takes is the water's, and the form handles it itself.
  setIsClaimHitOnly(true);

  _widgets = gex::EditorMgr::sharedEditorMgr()->loadUI(this, kLayoutFile);
  auto widget = [this](const char* name) { return ui::findWidget(_widgets, name); };
  if (gex::ExNode* entry = widget("entry_btn").asExNode())
    entry->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, this, GEX_EVENT_SELECTOR(FormMenu::onEntryClick));

  _ripple = PageRippleNode::create(kWaterImage);
  if (_ripple) {
    // Without its holder the water still lies beneath the whole layout.
    if (engine::Node* back = widget("back_img").getNode()) {
      back->addChild(_ripple);
    } else {
      addChild(_ripple, -1);
    }
  }
  if (engine::Node* top = widget("top_img").getNode()) top->setScale(1.f);
  addLife();

  runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kRippleInterval), engine::CallFunc::create([this] { onRipple(); }))));
  return true;
}

void FormMenu::addLife() {
  // Shadows glide over the floor under the surface, beneath the logo.
  if (TitleShadows* shadows = TitleShadows::create(getContentSize())) addChild(shadows, kShadowsZOrder);
  // A warm glow breathes behind the PLAY button as it pulses.
  engine::Node* entry = ui::findWidget(_widgets, "entry_btn").getNode();
  engine::Sprite* glow = entry ? engine::Sprite::createWithSpriteFrameName(kPlayGlowFrame) : nullptr;
  if (!glow) return;
  // On the bright water a warm glow laid over it reads better than light added to it.
  glow->setColor(engine::Color3B(255, 176, 48));
  glow->setPosition(entry->getPosition());
  glow->setScale(4.4f, 2.3f);
  glow->setOpacity(150);
  glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::FadeTo::create(kPulseTime, 255), engine::FadeTo::create(kPulseTime, 150))));
  // Held by a plain node: the form, see-through itself, would pass its own
  // zero opacity on to a child of its own.
  engine::Node* holder = engine::Node::create();
  if (!holder) return;
  holder->addChild(glow);
  addChild(holder, entry->getLocalZOrder() - 1);
}

void FormMenu::onEnter() {
  gex::Form::onEnter();
  gex::AudioMgr::sharedAudioMgr()->playBackgroundMusic(kMusic, true);
  onRipple();
  ui::listenToHost(this, GEX_EVENT_SELECTOR(FormMenu::onSdkExitCB), GEX_EVENT_SELECTOR(FormMenu::onPayCB));
}

void FormMenu::onExit() {
  gex::Form::onExit();
  ui::stopListeningToHost(this, GEX_EVENT_SELECTOR(FormMenu::onSdkExitCB), GEX_EVENT_SELECTOR(FormMenu::onPayCB));
}

void FormMenu::rippleAt(const engine::Vec2& formPoint, float strength) {
  if (!_ripple) return;
  // The water may sit anywhere in the layout; the ripple goes where the
  // point lies on the picture.
  _ripple->addRipple(_ripple->convertToNodeSpace(convertToWorldSpace(formPoint)), strength);
}

void FormMenu::onRipple() {
  const engine::Size& size = getContentSize();
  rippleAt(engine::Vec2(size.width / 2.f, size.height / 2.f), kTimedStrength);
}

bool FormMenu::touchBegan(engine::Touch* touch, engine::Event* event) {
  const bool taken = gex::Form::touchBegan(touch, event);
  _isRippleDrag = !taken;
  if (_isRippleDrag) rippleAt(convertTouchToNodeSpace(touch), kTouchStrength);
  return true;
}

void FormMenu::touchMoved(engine::Touch* touch, engine::Event* event) {
  gex::Form::touchMoved(touch, event);
  if (_isRippleDrag) rippleAt(convertTouchToNodeSpace(touch), kDragStrength);
}

void FormMenu::onKeyBackClicked() { ui::askHostToExit(); }

void FormMenu::onEntryClick(engine::Ref* sender) {
  (void)sender;
  ui::SceneFlow::runScene(ui::SceneKind::Play);
}

void FormMenu::onSdkExitCB(engine::Ref* answer) { ui::onHostExitAnswer(answer); }

// The record's writer writes the delivery at the end of this frame.
void FormMenu::onPayCB(engine::Ref* payInfo) { ui::grantHostDelivery(payInfo); }
