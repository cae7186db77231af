/*
 * Splits one progress value among child actions. A composite turns its progress back into elapsed
 * seconds, works out each child's own progress from that, and gives every finished child a last
 * update of 1 before stopping it. Sequence starts children lazily as time reaches them, while
 * Spawn starts them all at once. A child may stop its parent from within its update, so both check
 * their target again before going on.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>

namespace engine {

// [SECTION] DelayTime

DelayTime* DelayTime::create(float duration) {
  return makeAutoreleased(new DelayTime(), [&](DelayTime& a) { a.initWithDuration(duration); });
}
// The wait comes from the duration alone; there is nothing to do on the way.
void DelayTime::update(float) {}
DelayTime* DelayTime::clone() const { return create(_duration); }
DelayTime* DelayTime::reverse() const { return create(_duration); }

// [SECTION] Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  // Builds the running end times: durations 1, 0 and 2 give ends 1, 1 and 3, and a total of 3.
  // Skipping a null before either push keeps both vectors the same length, as update() indexes
  // them together.
  return makeAutoreleased(new Sequence(), [&](Sequence& s) {
    float total = 0.f;
    for (FiniteTimeAction* a : actions) {
      if (!a) continue;
      s._actions.emplace_back(a);
      // A negative duration counts as 0, so the end times never go backwards.
      total += std::max(a->getDuration(), 0.f);
      s._ends.push_back(total);
    }
    s.initWithDuration(total);
  });
}

// Only rewinds; the first child is started by update(), which lets each child read the node's
// state at its own turn.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _current = 0;
  _currentStarted = false;
}

// At most one child is running at a time, and earlier ones were stopped when they ended, so only
// the current one needs stopping.
void Sequence::stop() {
  if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
  _currentStarted = false;
  ActionInterval::stop();
}

// Loops because one long step may pass several children, none of which may be skipped. With
// durations 1, 0 and 2, a first update at t = 0.5 (1.5 s) finishes the first two and gives the
// third 0.5 / 2 = 0.25.
void Sequence::update(float t) {
  const float now = t * _duration;
  while (_current < _actions.size() && _target) {
    FiniteTimeAction* a = _actions[_current].get();
    if (!_currentStarted) {
      a->startWithTarget(_target);
      _currentStarted = true;
    }
    const float end = _ends[_current];
    // Once t reaches 1 every remaining child is finished, even if rounding leaves `now` just short
    // of an end time.
    if (t < 1.f && now < end) {
      const float d = a->getDuration();
      const float begin = end - d;
      a->update(d > 0.f ? std::max(now - begin, 0.f) / d : 1.f);
      return;
    }
    a->update(1.f);
    // A call-back in the child may have stopped this sequence (for instance
    // by removing the node with cleanup): then nothing more may run.
    if (!_target) return;
    a->stop();
    _currentStarted = false;
    ++_current;
  }
}

// Clones each child as well, since a child holds state of its own run and cannot serve two
// sequences at once.
Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(_actions.size());
  for (const auto& a : _actions) copies.push_back(a->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  reversed.reserve(_actions.size());
  for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
    FiniteTimeAction* r = (*it)->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

// [SECTION] Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return makeAutoreleased(new Spawn(), [&](Spawn& s) {
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
      if (!a) continue;
      s._actions.emplace_back(a);
      longest = std::max(longest, a->getDuration());
    }
    // One flag for each child kept, so nulls in the input do not shift the indices.
    s._running.assign(s._actions.size(), 0);
    s.initWithDuration(longest);
  });
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    _actions[i]->startWithTarget(target);
    _running[i] = 1;
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    // The flag is cleared before the call, so a child whose stop() leads back here is not stopped
    // twice.
    if (_running[i]) {
      _running[i] = 0;
      _actions[i]->stop();
    }
  }
  ActionInterval::stop();
}

// With children of 1 s and 4 s, t = 0.5 means 2 s: the first gets 1 and is stopped, the second
// gets 0.5. The division is reached only when `now` is below `d`, so for progress from 0 up `d` is
// above 0.
void Spawn::update(float t) {
  const float now = t * _duration;
  for (std::size_t i = 0; i < _actions.size() && _target; ++i) {
    if (!_running[i]) continue;
    FiniteTimeAction* a = _actions[i].get();
    const float d = a->getDuration();
    if (t < 1.f && now < d) {
      a->update(now / d);
      continue;
    }
    a->update(1.f);
    if (!_target) return;  // stopped from inside the child
    _running[i] = 0;
    a->stop();
  }
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(_actions.size());
  for (const auto& a : _actions) copies.push_back(a->clone());
  return create(copies);
}

// Children that started together must end together when run backwards. With 1 s and 4 s, the
// shorter one waits 3 s first and the longer one gets no wait.
Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  reversed.reserve(_actions.size());
  for (const auto& a : _actions) {
    FiniteTimeAction* r = a->reverse();
    if (!r) return nullptr;
    const float wait = _duration - a->getDuration();
    reversed.push_back(wait > 0.f ? Sequence::create(DelayTime::create(wait), r) : r);
  }
  return create(reversed);
}

}  // namespace engine
