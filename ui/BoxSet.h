// The settings dialog: a music switch and a sound-effect switch, each a knob
// that sits on its "on" or "off" marker, the language button, a button back
// to the title screen and a close button. The switches live in the audio
// manager and in the user-default store ("isMusic", "isEffect"), which
// start-up reads back; the language choice under "language".
#pragma once

#include "gex/Box.h"
#include "gex/EditorWidget.h"

class BoxSet : public gex::Box {
 public:
  static const char* const kLayoutFile;
  /// User-default keys of the two switches.
  static const char* const kMusicKey;
  static const char* const kEffectKey;

  /// Nothing when the layout cannot be built.
  static BoxSet* createInst();
  ~BoxSet() override;
  /// The layout with each knob on the marker of its switch's state.
  bool init() override;

  /// The close button: posts EVT_BOX_CLOSE and leaves the screen.
  void onReturnClick(engine::Ref* sender);
  /// Turns the music over, moves its knob and stores the new state.
  void onMusicClick(engine::Ref* sender);
  /// Turns the sound effects over, moves their knob and stores the new state.
  void onEffectClick(engine::Ref* sender);
  /// Leaves for a new title screen.
  void onMenuClick(engine::Ref* sender);
  /// Steps to the next language, stores the choice and starts the sea again in it.
  void onLanguageClick(engine::Ref* sender);

  const gex::WidgetMap& getWidgets() const { return _widgets; }

 protected:
  BoxSet() = default;

 private:
  struct SoundSwitch;
  static const SoundSwitch kMusic;
  static const SoundSwitch kEffect;

  /// Puts the switch's knob on its "on" or "off" marker.
  void placeKnob(const SoundSwitch& sound, bool on);
  /// Turns the switch over, moves its knob and stores the new state.
  void flip(const SoundSwitch& sound);
  /// The language button shows the game's language in its own words.
  void showLanguage();

  gex::WidgetMap _widgets;  ///< the layout's nodes by name
};
