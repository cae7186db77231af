// The title scene: the title layout over rippling water with fish shadows
// gliding under it, and one pulsing entry button that starts the game. The water rings at the centre on entry and
// every 5 seconds and wherever the finger touches or drags off the button;
// the scene plays the opening music, answers the back key with the host's
// exit dialog and grants purchases the host delivers while it shows.
#pragma once

#include "engine/base/Ref.h"
#include "gex/EditorWidget.h"
#include "gex/Form.h"

class PageRippleNode;

class FormMenu : public gex::Form {
 public:
  static const char* const kLayoutFile;  ///< "gres/ui/form_menu.gui"
  static const char* const kWaterImage;  ///< "gres/bg_menu.jpg"
  static const char* const kMusic;       ///< "audio/bgm_opening.mp3"
  /// Seconds between two ripples at the centre.
  static constexpr float kRippleInterval = 5.f;
  /// Strengths of the timed ripple, a touch on the water and a drag over it.
  static constexpr float kTimedStrength = 0.7f;
  static constexpr float kTouchStrength = 1.0f;
  static constexpr float kDragStrength = 0.8f;
  /// Where the gliding fish shadows lie: above the water, under the logo.
  static constexpr int kShadowsZOrder = 1;
  /// The glow behind the PLAY button and its breath (one way, seconds),
  /// with the button's own pulse.
  static constexpr const char* kPlayGlowFrame = "floor_glow.png";
  static constexpr float kPulseTime = 0.7f;

  /// Constructed, initialised, autoreleased; nullptr on failure.
  static FormMenu* createInst();

  ~FormMenu() override;
  /// Keypad on, claim only touches a node takes, the layout, the water under
  /// "back_img" and the ripple every 5 seconds.
  bool init() override;
  /// Music, a first ripple, and the host's exit and payment answers.
  void onEnter() override;
  /// Drops the host subscriptions.
  void onExit() override;

  /// A touch no button takes stirs the water (strength 1.0) and lets its
  /// moves stir it too. Every touch is claimed.
  bool touchBegan(engine::Touch* touch, engine::Event* event) override;
  /// While the touch began on the water, one ripple (0.8) per move.
  void touchMoved(engine::Touch* touch, engine::Event* event) override;
  /// Asks the host for its exit dialog; only its answer may end the game.
  void onKeyBackClicked() override;

  /// A ripple of strength 0.7 at the centre of the form.
  void onRipple();
  /// "entry_btn": the play scene replaces this one.
  void onEntryClick(engine::Ref* sender);
  /// EVT_SDK_EXIT: a non-zero answer (engine::Integer) ends the application.
  void onSdkExitCB(engine::Ref* answer);
  /// EVT_SDK_PAY: result 2 grants the offer of that payment point and saves.
  void onPayCB(engine::Ref* payInfo);

  const gex::WidgetMap& getWidgets() const { return _widgets; }
  /// The water; nullptr when its image could not be loaded.
  PageRippleNode* getRipple() const { return _ripple; }
  bool getIsRippleDrag() const { return _isRippleDrag; }

 protected:
  FormMenu() = default;

 private:
  /// A ripple at a point of the form, in the water's own points.
  void rippleAt(const engine::Vec2& formPoint, float strength);
  /// The shadows gliding under the water and the glow behind PLAY.
  void addLife();

  gex::WidgetMap _widgets;       ///< the layout's nodes by name
  bool _isRippleDrag = false;    ///< the current touch began on the water
  PageRippleNode* _ripple = nullptr;  ///< in the node tree under "back_img", which owns it
};
