/*
 * Maps progress to a running step number across all loops and shows the matching frame when that
 * number changes. Starting resets the step and, if asked for, keeps the frame now on display;
 * stopping puts that frame back. The target's display interface is cached and shared by these
 * calls.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionTargets.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// A loop count of 0 is treated as 1, which keeps the duration from being multiplied by zero and
// loops - 1 from going negative in update.
unsigned loopsOf(const Animation& a) { return std::max(a.getLoops(), 1u); }

}  // namespace

Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  return makeAutoreleased(new Animate(), [&](Animate& a) {
    a._animation = animation;
    a.initWithDuration(animation->getDuration() * static_cast<float>(loopsOf(*animation)));
  });
}

FrameDisplay* Animate::displayOf(Node* target) {
  // The cast is dear and the target rarely changes: it is made once per target, not every frame.
  if (target != _displayOf) {
    _displayOf = target;
    _display = dynamic_cast<FrameDisplay*>(target);
  }
  return _display;
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No real step equals -1, so the first update shows its frame even when that is step 0.
  _shownStep = -1;
  _originalFrame.reset();
  _display = displayOf(target);
  if (!_animation->getRestoreOriginalFrame()) return;
  if (_display) _originalFrame = _display->getDisplayFrame();
}

void Animate::stop() {
  if (_originalFrame) {
    // The restore has to come before the base class stop, while _target is still available.
    if (FrameDisplay* display = displayOf(_target)) display->setDisplayFrame(_originalFrame.get());
    _originalFrame.reset();
  }
  ActionInterval::stop();
}

void Animate::update(float t) {
  const auto& frames = _animation->getFrames();
  if (frames.empty()) return;
  const long count = static_cast<long>(frames.size());
  const long loops = static_cast<long>(loopsOf(*_animation));
  // Frame i of a round is shown from i / count of that round on; the end
  // shows the last frame of the last round.
  long step = loops * count - 1;
  if (t < 1.f) {
    // With 4 frames and 2 loops, t = 0.7 gives rounds 1.4, round 1, within 0.4 and frame 1, so
    // step 5. The two min calls keep rounding just below t = 1 from running past the last round or
    // frame.
    const float rounds = std::max(t, 0.f) * static_cast<float>(loops);
    const long round = std::min(static_cast<long>(rounds), loops - 1);
    const float within = rounds - static_cast<float>(round);
    const long frame = std::min(static_cast<long>(within * static_cast<float>(count)), count - 1);
    step = round * count + frame;
  }
  if (step == _shownStep) return;
  FrameDisplay* display = displayOf(_target);
  if (!display) return;
  // Recorded only once a display is found, so a step that could not be shown is not taken for
  // shown.
  _shownStep = step;
  display->setDisplayFrame(frames[static_cast<std::size_t>(step % count)].get());
}

Animate* Animate::clone() const { return create(_animation->clone()); }

Animate* Animate::reverse() const {
  const auto& frames = _animation->getFrames();
  std::vector<SpriteFrame*> reversed;
  reversed.reserve(frames.size());
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed.push_back(it->get());
  Animation* a = Animation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
  // The restore flag is not among the arguments of Animation::create, so it is carried over
  // separately.
  a->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
  return create(a);
}

}  // namespace engine
