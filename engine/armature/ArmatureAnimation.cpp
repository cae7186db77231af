// Movement playback. Index:
//   [SECTION] starting movements
//   [SECTION] state and handler
//   [SECTION] per-frame update
//   [SECTION] poses
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Tween.h"

namespace engine {

namespace {
/// Most loop-complete events one update posts, however many cycles it ends.
constexpr int kMostLoopEventsPerUpdate = 4;
}  // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature, ArmatureDataPtr data) {
  if (armature == nullptr || data == nullptr) return nullptr;
  return makeAutoreleased(new ArmatureAnimation(armature, std::move(data)), noInit);
}

ArmatureAnimation::ArmatureAnimation(Armature* armature, ArmatureDataPtr data)
    : _armature(armature), _data(std::move(data)) {}

// [SECTION] starting movements

void ArmatureAnimation::play(const std::string& name, int durationTo, int durationTween, int loop,
                             int tweenEasing) {
  const MovementData* movement = _data->movement(name);
  if (movement == nullptr) return;
  _names.clear();
  startMovement(movement, durationTo, durationTween, loop, tweenEasing);
}

void ArmatureAnimation::playByIndex(int index, int durationTo, int durationTween, int loop,
                                    int tweenEasing) {
  if (index < 0 || index >= getMovementCount()) return;
  _names.clear();
  startMovement(&_data->movements[static_cast<std::size_t>(index)], durationTo, durationTween, loop,
                tweenEasing);
}

void ArmatureAnimation::playWithNames(const std::vector<std::string>& names, int durationTo,
                                      bool loop) {
  std::vector<std::string> known;
  for (const std::string& n : names) {
    if (_data->movement(n)) known.push_back(n);
  }
  if (known.empty()) return;
  _names = std::move(known);
  _nameIndex = 0;
  _namesLoop = loop;
  _namesDurationTo = durationTo;
  startMovement(_data->movement(_names.front()), durationTo, -1, 0, kTweenEasingAsDefined);
}

void ArmatureAnimation::startMovement(const MovementData* movement, int durationTo, int durationTween,
                                      int loop, int tweenEasing) {
  ++_generation;
  _movement = movement;
  _movementID = movement->name;
  _playing = true;
  _paused = false;
  _complete = false;
  _startPending = true;
  _loop = loop < 0 ? movement->loop : loop > 0;
  _easingOverride = tweenEasing;
  int length = durationTween > 0 ? durationTween : movement->durationTween;
  _length = static_cast<float>(length > 0 ? length : movement->duration);
  _elapsed = 0.f;

  int transition = durationTo >= 0 ? durationTo : movement->durationTo;
  _transitionTotal = _hasShown ? static_cast<float>(transition) : 0.f;
  _transitionLeft = _transitionTotal;
  _hasShown = true;
  if (_transitionLeft > 0.f) {
    _transitionFrom.clear();
    for (std::size_t i = 0; i < _armature->getBoneCount(); ++i) {
      _transitionFrom.push_back(_armature->getBoneAt(i)->getPose());
    }
  } else {
    applyFrame(0.f);
  }
}

// [SECTION] state and handler

void ArmatureAnimation::pause() { _paused = true; }
void ArmatureAnimation::resume() { _paused = false; }

void ArmatureAnimation::stop() {
  ++_generation;
  _playing = false;
  _startPending = false;
  _names.clear();
}

void ArmatureAnimation::setSpeedScale(float scale) { _speedScale = std::max(0.f, scale); }

int ArmatureAnimation::getMovementCount() const { return static_cast<int>(_data->movements.size()); }

float ArmatureAnimation::getCurrentFrame() const {
  if (_movement == nullptr || _length <= 0.f) return 0.f;
  return _elapsed * static_cast<float>(_movement->duration) / _length;
}

void ArmatureAnimation::setMovementEventCallFunc(MovementEventCallback callback) {
  _callback = std::move(callback);
}

bool ArmatureAnimation::post(MovementEventType type) {
  unsigned generation = _generation;
  if (_callback) {
    // A copy keeps the handler alive while it replaces or removes itself.
    MovementEventCallback callback = _callback;
    std::string id = _movementID;
    callback(_armature, type, id);
  }
  return generation == _generation;
}

// [SECTION] per-frame update

void ArmatureAnimation::update(float dt) {
  if (_movement == nullptr || !_playing || _paused || !(dt > 0.f)) return;
  // The handler may remove the armature from the stage; keep it (and us) alive.
  RefPtr<Armature> keepAlive(_armature);

  if (_startPending) {
    _startPending = false;
    if (!post(MovementEventType::START)) return;
  }
  float step = dt * _movement->frameRate * _speedScale;
  // A time too large to count (an endless frame rate, speed or pause) ends
  // the running cycle and no more: the movement lands where it would after a
  // whole number of cycles.
  if (!std::isfinite(step)) step = _length;
  if (_transitionLeft > 0.f) {
    if (step < _transitionLeft) {
      _transitionLeft -= step;
      applyTransition(1.f - _transitionLeft / _transitionTotal);
      return;
    }
    step -= _transitionLeft;
    _transitionLeft = 0.f;
  }
  _elapsed += step;

  if (_elapsed >= _length) {
    if (!_loop) {
      _elapsed = _length;
      applyFrame(static_cast<float>(_movement->duration));
      _playing = false;
      _complete = true;
      if (!post(MovementEventType::COMPLETE)) return;
      advanceNames();
      return;
    }
    if (_length <= 0.f) {
      // A zero-length loop completes one cycle per update rather than spinning.
      _elapsed = 0.f;
      applyFrame(0.f);
      post(MovementEventType::LOOP_COMPLETE);
      return;
    }
    // Whole cycles are counted in one step: taking one length at a time off a
    // large elapsed time would take for ever, and past about 2^24 lengths it
    // no longer changes a float at all. A long stall posts a few events, not
    // one per cycle it skipped.
    const float rest = std::fmod(_elapsed, _length);
    const float cycles = std::round((_elapsed - rest) / _length);
    _elapsed = rest;
    const int events = static_cast<int>(std::min(cycles, static_cast<float>(kMostLoopEventsPerUpdate)));
    for (int i = 0; i < events; ++i) {
      if (!post(MovementEventType::LOOP_COMPLETE)) return;
    }
  }
  applyFrame(getCurrentFrame());
}

void ArmatureAnimation::advanceNames() {
  if (_names.empty()) return;
  ++_nameIndex;
  if (_nameIndex >= _names.size()) {
    if (!_namesLoop) {
      _names.clear();
      return;
    }
    _nameIndex = 0;
  }
  startMovement(_data->movement(_names[_nameIndex]), _namesDurationTo, -1, 0, kTweenEasingAsDefined);
}

// [SECTION] poses

void ArmatureAnimation::applyFrame(float frame) {
  for (std::size_t i = 0; i < _armature->getBoneCount(); ++i) {
    const BoneData& bone = _data->bones[i];
    const MovementBoneData* track = _movement->trackFor(static_cast<int>(i));
    BonePose change;
    change.display = bone.rest.display;
    if (track) change = sampleTrack(*track, frame, _easingOverride);
    _armature->_bones[i]->setPose(applyChange(bone.rest, change));
  }
  _armature->markPosesChanged();
}

void ArmatureAnimation::applyTransition(float progress) {
  for (std::size_t i = 0; i < _armature->getBoneCount() && i < _transitionFrom.size(); ++i) {
    const BoneData& bone = _data->bones[i];
    const MovementBoneData* track = _movement->trackFor(static_cast<int>(i));
    BonePose change;
    change.display = bone.rest.display;
    if (track) change = sampleTrack(*track, 0.f, _easingOverride);
    BonePose target = applyChange(bone.rest, change);
    BonePose blended = lerpPose(_transitionFrom[i], target, progress);
    blended.display = target.display;
    _armature->_bones[i]->setPose(blended);
  }
  _armature->markPosesChanged();
}

}  // namespace engine
