// How the running skills show on the sea itself, beside their badges: the
// lock-on's brackets close round the fish nearest the player's finger and
// follow it, a time stop frosts every fish it holds, the laser's beams throw
// sparks where they cross fish, and while the vortex or laser cannon is out
// the cannon's switch buttons step aside (they do nothing then), so the
// three laser cannons stand clear. It changes no rule: an invisible node of
// the play form that looks at the scene's state once a frame (dt 0 while a
// dialog is open) and moves pictures only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class Fish;
class FormMap;

class SkillLooks : public engine::Node {
 public:
  /// The ice the time stop gives the fish it holds.
  static constexpr unsigned char kIceR = 150, kIceG = 210, kIceB = 255;
  /// Sparks shown at once along the laser's beams, at most.
  static constexpr int kSparks = 12;

  /// Constructed, initialised, autoreleased; `form` (not owned) is its parent.
  static SkillLooks* createInst(FormMap* form);

  void update(float dt) override;

  /// The fish the lock-on's brackets hold, or nullptr.
  const Fish* getLocked() const { return _locked; }
  /// The brackets, a child of the sea layer (hidden while the lock-on is off).
  engine::Sprite* getReticle() const { return _reticle.get(); }
  /// Sparks shown in the last frame.
  int getSparksShown() const { return _sparksShown; }

 protected:
  SkillLooks() = default;
  using engine::Node::init;
  bool init(FormMap* form);

 private:
  void showCannonButtons();
  void followLock(float dt);
  void frostFish();
  void sparkOnBeams();

  FormMap* _form = nullptr;
  engine::RefPtr<engine::Sprite> _reticle;
  const Fish* _locked = nullptr;
  float _lockTime = 0.f;  ///< seconds the brackets have held this fish
  bool _frosted = false;  ///< the fish wear the ice
  std::vector<engine::RefPtr<engine::Sprite>> _sparks;
  int _sparksShown = 0;
};
