// The settings dialog.
#include "ui/BoxSet.h"

#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/UserDefault.h"
#include "gex/AudioMgr.h"
#include "ui/DialogWidgets.h"
#include "ui/SceneFlow.h"

using ui::findWidget;

const char* const BoxSet::kLayoutFile = "gres/ui/box_set.gui";
const char* const BoxSet::kMusicKey = "isMusic";
const char* const BoxSet::kEffectKey = "isEffect";

namespace {

/// Keeps a switch across runs; written at once, so a game that is killed
/// afterwards still starts with the player's choice.
void storeSwitch(const char* key, bool on) {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setBoolForKey(key, on);
  store->flush();
}

}  // namespace

BoxSet* BoxSet::createInst() { return engine::makeAutoreleased(new BoxSet()); }

BoxSet::~BoxSet() = default;

bool BoxSet::init() {
  if (!gex::Box::init()) return false;
  _widgets = ui::loadDialogLayout(this, kLayoutFile);
  if (_widgets.empty()) return false;
  ui::listenClick(findWidget(_widgets, "return_btn"), this, GEX_EVENT_SELECTOR(BoxSet::onReturnClick));
  ui::listenClick(findWidget(_widgets, "music_btn"), this, GEX_EVENT_SELECTOR(BoxSet::onMusicClick));
  ui::listenClick(findWidget(_widgets, "effect_btn"), this, GEX_EVENT_SELECTOR(BoxSet::onEffectClick));
  ui::listenClick(findWidget(_widgets, "menu_btn"), this, GEX_EVENT_SELECTOR(BoxSet::onMenuClick));
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  placeKnob("music_btn", "music", audio->getIsPlayMusic());
  placeKnob("effect_btn", "effect", audio->getIsPlayEffect());
  return true;
}

void BoxSet::placeKnob(const char* button, const char* marker, bool on) {
  engine::Node* knob = findWidget(_widgets, button).getNode();
  engine::Node* place = findWidget(_widgets, std::string(marker) + (on ? "_0" : "_1")).getNode();
  if (knob && place) knob->setPosition(place->getPosition());
}

void BoxSet::onReturnClick(engine::Ref*) { ui::closeBox(this); }

void BoxSet::onMusicClick(engine::Ref*) {
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  const bool on = !audio->getIsPlayMusic();
  audio->setIsPlayMusic(on);
  placeKnob("music_btn", "music", on);
  storeSwitch(kMusicKey, on);
}

void BoxSet::onEffectClick(engine::Ref*) {
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  const bool on = !audio->getIsPlayEffect();
  audio->setIsPlayEffect(on);
  placeKnob("effect_btn", "effect", on);
  storeSwitch(kEffectKey, on);
}

void BoxSet::onMenuClick(engine::Ref*) { ui::SceneFlow::runScene(ui::SceneKind::Title); }
