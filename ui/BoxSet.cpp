// The settings dialog.
#include "ui/BoxSet.h"

#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/UserDefault.h"
#include "data/Config.h"
#include "data/Language.h"
#include "gex/AudioMgr.h"
#include "ui/DialogWidgets.h"
#include "ui/SceneFlow.h"

using ui::findWidget;

// Switches music and effects on and off and leads back to the title screen. Both switches share
// placeKnob and flip, which take a SoundSwitch naming the widgets, the store key and the audio
// manager's getter and setter. The audio manager holds the current state: init places the knobs
// from it, and flip changes it first, then moves the knob and saves the choice.
const char* const BoxSet::kLayoutFile = "gres/ui/box_set.gui";
const char* const BoxSet::kMusicKey = "isMusic";
const char* const BoxSet::kEffectKey = "isEffect";

/// One sound switch: its knob, the markers it sits on ("<marker>_0" on,
/// "<marker>_1" off), its store key and its state in the audio manager.
struct BoxSet::SoundSwitch {
  const char* button;
  const char* marker;
  const char* key;
  // Member pointers, called on the shared audio manager, let the same code drive either sound.
  bool (gex::AudioMgr::*get)() const;
  void (gex::AudioMgr::*set)(bool);
};

const BoxSet::SoundSwitch BoxSet::kMusic = {"music_btn", "music", BoxSet::kMusicKey,
                                            &gex::AudioMgr::getIsPlayMusic, &gex::AudioMgr::setIsPlayMusic};
const BoxSet::SoundSwitch BoxSet::kEffect = {"effect_btn", "effect", BoxSet::kEffectKey,
                                             &gex::AudioMgr::getIsPlayEffect, &gex::AudioMgr::setIsPlayEffect};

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
  ui::listenClick(findWidget(_widgets, "lang_btn"), this, GEX_EVENT_SELECTOR(BoxSet::onLanguageClick));
  showLanguage();
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  for (const SoundSwitch* sound : {&kMusic, &kEffect}) placeKnob(*sound, (audio->*(sound->get))());
  return true;
}

void BoxSet::placeKnob(const SoundSwitch& sound, bool on) {
  engine::Node* knob = findWidget(_widgets, sound.button).getNode();
  // For music this picks "music_0" when on and "music_1" when off.
  engine::Node* place = findWidget(_widgets, std::string(sound.marker) + (on ? "_0" : "_1")).getNode();
  // The marker's position is copied unconverted, so knob and markers must share one parent space
  // in the layout. If either is missing, the knob stays put while the switch still works.
  if (knob && place) knob->setPosition(place->getPosition());
}

void BoxSet::flip(const SoundSwitch& sound) {
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  // The new state is the opposite of what the audio manager reports, not of where the knob sits.
  const bool on = !(audio->*(sound.get))();
  (audio->*(sound.set))(on);
  placeKnob(sound, on);
  // Written at once, so a game that is killed afterwards still starts with
  // the player's choice.
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setBoolForKey(sound.key, on);
  store->flush();
}

void BoxSet::onReturnClick(engine::Ref*) { ui::closeBox(this); }

void BoxSet::onMusicClick(engine::Ref*) { flip(kMusic); }

void BoxSet::onEffectClick(engine::Ref*) { flip(kEffect); }

// Nothing needs saving here, as flip has already flushed each change.
void BoxSet::onMenuClick(engine::Ref*) { ui::SceneFlow::runScene(ui::SceneKind::Title); }

void BoxSet::showLanguage() {
  for (const data::LanguageInfo& l : data::languages())
    if (Config::getLanguage() == l.code) ui::setWidgetText(findWidget(_widgets, "lang_txt"), Config::getMess(l.message));
}

void BoxSet::onLanguageClick(engine::Ref*) {
  const std::vector<data::LanguageInfo>& all = data::languages();
  size_t next = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (Config::getLanguage() == all[i].code) next = (i + 1) % all.size();
  Config::chooseLanguage(all[next].code);
  showLanguage();
  // Everything on screen was built in the old language: the sea starts
  // again in the new one (the player's record goes on as it was).
  ui::SceneFlow::runScene(ui::SceneKind::Play);
}
