/*
 * Arming a special cannon sets two flags; firing clears only its ready flag and the end call
 * releases the cannon, while timed skills count down in update().
 */
#include "game/SkillState.h"

#include "game/SkillTimers.h"

void SkillState::startFast(float seconds) {
  _isFast = true;
  // Replaces the seconds left instead of adding to them: 5 started over 3 gives 5.
  _fastTime = seconds;
}

void SkillState::startAim(float seconds) {
  _isAim = true;
  _aimTime = seconds;
}

void SkillState::startSuper(float seconds) {
  _isSuper = true;
  _superTime = seconds;
}

void SkillState::startFz(float seconds) {
  _isFz = true;
  _fzTime = seconds;
}

void SkillState::armVortex() {
  _isSpWeapon = true;
  _isVortexReady = true;
}

void SkillState::armLaser() {
  _isSpWeapon = true;
  _isLaserReady = true;
}

bool SkillState::fireVortex() {
  const bool armed = _isVortexReady;
  // _isSpWeapon stays set, so isSpTime() holds until endVortex().
  _isVortexReady = false;
  return armed;
}

bool SkillState::fireLaser() {
  const bool armed = _isLaserReady;
  _isLaserReady = false;
  return armed;
}

void SkillState::endVortex() {
  _isVortexReady = false;
  _isSpWeapon = false;
}

SkillState::FrameEnds SkillState::update(float dt, float fzInterval) {
  FrameEnds ends;
  if (_isFz) {
    _fzShootTime -= dt;
    ends.fz = runDown(_isFz, _fzTime, dt);
    // No volley on the frame the time runs out. Overshoot is dropped: -0.02 with an interval of
    // 0.5 restarts at 0.5.
    if (!ends.fz && _fzShootTime <= 0.f) {
      _fzShootTime = fzInterval;
      ends.fzVolley = true;
    }
  }
  ends.fast = runDown(_isFast, _fastTime, dt);
  ends.aim = runDown(_isAim, _aimTime, dt);
  ends.super = runDown(_isSuper, _superTime, dt);
  return ends;
}
