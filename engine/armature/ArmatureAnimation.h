// Plays the movements of one armature: timing in frames with a speed scale,
// transitions from the pose shown before, looping, and movement events sent
// to one handler. Owned by its Armature (Armature::getAnimation).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"

namespace engine {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

using MovementEventCallback =
    std::function<void(Armature*, MovementEventType, const std::string& movementID)>;

class ArmatureAnimation : public Ref {
 public:
  /// `armature` owns the animation and outlives it.
  static ArmatureAnimation* create(Armature* armature, ArmatureDataPtr data);

  /// Starts movement `name`. -1 (and, for the easing, any value outside the
  /// easing table, e.g. kTweenEasingAsDefined) takes the movement's own value.
  /// `loop` > 0 loops, 0 plays once. Unknown names change nothing.
  void play(const std::string& name, int durationTo = -1, int durationTween = -1, int loop = -1,
            int tweenEasing = kTweenEasingAsDefined);
  /// play() of the movement at `index` in file order; out of range does nothing.
  void playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                   int tweenEasing = kTweenEasingAsDefined);
  /// Plays `names` one after another, each once; starts over after the last when `loop`.
  void playWithNames(const std::vector<std::string>& names, int durationTo = -1, bool loop = true);

  void pause();
  void resume();
  /// Stops where it is; no event is posted.
  void stop();
  bool isPlaying() const { return _playing && !_paused; }
  bool isPaused() const { return _paused; }
  /// True once a non-looping movement has reached its end.
  bool isComplete() const { return _complete; }

  void setSpeedScale(float scale);
  float getSpeedScale() const { return _speedScale; }

  const std::string& getCurrentMovementID() const { return _movementID; }
  int getMovementCount() const;
  /// Movement frame shown now, in 0 .. duration of the current movement.
  float getCurrentFrame() const;

  /// nullptr removes the handler; safe from inside the handler's own call.
  void setMovementEventCallFunc(MovementEventCallback callback);

  /// Advances by `dt` seconds (the armature calls this from its update).
  void update(float dt);

 private:
  ArmatureAnimation(Armature* armature, ArmatureDataPtr data);
  void startMovement(const MovementData* movement, int durationTo, int durationTween, int loop,
                     int tweenEasing);
  /// Sends one event; false when the handler started something else meanwhile.
  bool post(MovementEventType type);
  /// Applies the movement's pose at movement frame `frame` to every bone.
  void applyFrame(float frame);
  void applyTransition(float progress);
  void advanceNames();

  Armature* _armature;  ///< owner, not retained
  ArmatureDataPtr _data;
  const MovementData* _movement = nullptr;
  std::string _movementID;
  MovementEventCallback _callback;

  float _speedScale = 1.f;
  bool _playing = false;
  bool _paused = false;
  bool _complete = false;
  bool _startPending = false;
  bool _loop = false;
  bool _hasShown = false;  ///< some movement was shown: later plays may transition
  int _easingOverride = kTweenEasingAsDefined;
  float _length = 0.f;   ///< frames the movement takes to play (its durationTween)
  float _elapsed = 0.f;  ///< play frames into the current cycle
  float _transitionTotal = 0.f;
  float _transitionLeft = 0.f;
  std::vector<BonePose> _transitionFrom;  ///< local bone poses when the transition began
  unsigned _generation = 0;  ///< changes with every start; stale events are dropped

  std::vector<std::string> _names;  ///< playWithNames sequence, empty otherwise
  std::size_t _nameIndex = 0;
  bool _namesLoop = false;
  int _namesDurationTo = -1;
};

}  // namespace engine
