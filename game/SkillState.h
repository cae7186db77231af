// Which of the play scene's skills are on, armed or running, and how long
// the timed ones have left; a value that holds no nodes. It answers the
// busy rule that keeps two skills from starting at once, and runs the timed
// skills down once a frame, telling the scene which ended. The scene shows
// what the states mean (badges, cannons, the frozen sea).
#pragma once

class SkillState {
 public:
  /// What one frame of the skills' clocks brought.
  struct FrameEnds {
    bool fz = false;        ///< the side cannons' time ran out
    bool fzVolley = false;  ///< the side cannons fire a volley this frame
    bool fast = false;      ///< rapid fire ended
    bool aim = false;       ///< aim ended
    bool super = false;     ///< the super mode ended
  };

  // [SECTION] Rules
  /// The busy rule: time stop, rapid fire, aim, vortex and laser do not
  /// start while aim, rapid fire, a special cannon, a time stop or the super
  /// mode is on, or a vortex is armed.
  bool isSpTime() const { return _isAim || _isFast || _isSpWeapon || _isPause || _isSuper || _isVortexReady; }
  /// A full power bar starts the super mode only without aim, a time stop or rapid fire.
  bool canStartSuper() const { return !_isAim && !_isPause && !_isFast; }
  /// The vortex turns: its cannon is at work and the fish stand still (the combo holds meanwhile).
  bool isVortexTurning() const { return _isSpWeapon && _isPause; }

  // [SECTION] Starting and ending
  /// The fish stand still: a time stop, or the vortex's pull.
  void stopFish() { _isPause = true; }
  void freeFish() { _isPause = false; }
  void startFast(float seconds);
  void startAim(float seconds);
  void startSuper(float seconds);
  /// The side cannons fire for `seconds`; their volley clock runs on from where it stands.
  void startFz(float seconds);
  /// Seconds to the side cannons' next volley (their cannon's `shoot`).
  void setFzShootTime(float seconds) { _fzShootTime = seconds; }
  /// The vortex or the laser cannon replaces the player's until its shot is done.
  void armVortex();
  void armLaser();
  /// A tap fires the armed cannon: true, and no longer armed, when it was.
  bool fireVortex();
  bool fireLaser();
  /// The vortex is over (its pull too: freeFish), or the laser's shot is.
  void endVortex();
  void endLaser() { _isSpWeapon = false; }

  // [SECTION] Frame
  /// One frame of dt (0 while a dialog is open): the side cannons' time and
  /// volley clock, whose next volley comes `fzInterval` seconds after this
  /// one, then rapid fire, aim and the super mode. A skill ends on the first
  /// frame its time is below zero.
  FrameEnds update(float dt, float fzInterval);

  // [SECTION] Read-outs
  bool isPause() const { return _isPause; }
  bool isSpWeapon() const { return _isSpWeapon; }
  bool isFast() const { return _isFast; }
  bool isAim() const { return _isAim; }
  bool isFz() const { return _isFz; }
  bool isSuper() const { return _isSuper; }
  bool isLaserReady() const { return _isLaserReady; }
  bool isVortexReady() const { return _isVortexReady; }
  float fzTime() const { return _fzTime; }
  float superTime() const { return _superTime; }
  /// Test and tool hooks: a skill on or off without its item.
  void setIsSuper(bool on) { _isSuper = on; }
  void setIsFast(bool on) { _isFast = on; }

 private:
  bool _isPause = false;
  bool _isSpWeapon = false;  ///< the vortex or laser cannon is armed or at work
  bool _isFast = false;
  bool _isAim = false;
  bool _isFz = false;
  bool _isSuper = false;
  bool _isLaserReady = false;
  bool _isVortexReady = false;
  float _fastTime = 0.f;
  float _aimTime = 0.f;
  float _fzTime = 0.f;
  float _fzShootTime = 0.f;
  float _superTime = 0.f;
};
