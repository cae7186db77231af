// Per-frame updates and interval timers. During a tick nothing is erased:
// removals mark entries and a compaction after the tick drops them, so a
// callback may (un)schedule anything, itself included.
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Timers compare accumulated float time with their interval; this slack keeps
// sixty steps of 1/60 s equal to one second.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

Scheduler* Scheduler::create() {
  return makeAutoreleased(new Scheduler(), noInit);
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// [SECTION] Per-frame updates

void Scheduler::schedulePerFrame(SchedulerFunc func, void* target, int priority, bool paused) {
  if (!func) return;
  for (const auto& e : _updates) {
    if (e->target == target && !e->removed) return;
  }
  auto entry = std::make_unique<UpdateEntry>();
  entry->target = target;
  entry->func = std::move(func);
  entry->priority = priority;
  entry->order = _nextOrder++;
  entry->paused = paused;
  // Insert after every entry of lower or equal priority: equal priorities keep arrival order.
  auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                              [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
  _updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto& e : _updates) {
    if (e->target == target) e->removed = true;
  }
  compact();
}

bool Scheduler::hasPerFrameUpdate(void* target) const {
  return std::any_of(_updates.begin(), _updates.end(),
                     [&](const auto& e) { return e->target == target && !e->removed; });
}

// [SECTION] Interval timers

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (!func) return;
  for (auto& t : _timers) {
    if (t->target == target && t->key == key && !t->removed) {
      t->interval = std::max(0.f, interval);
      return;
    }
  }
  auto timer = std::make_unique<Timer>();
  timer->target = target;
  timer->key = key;
  timer->func = std::move(func);
  timer->interval = std::max(0.f, interval);
  timer->repeat = repeat;
  timer->delay = std::max(0.f, delay);
  timer->delayDone = timer->delay <= 0.f;
  timer->paused = paused;
  _timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
  for (auto& t : _timers) {
    if (t->target == target && t->key == key) t->removed = true;
  }
  compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return std::any_of(_timers.begin(), _timers.end(), [&](const auto& t) {
    return t->target == target && t->key == key && !t->removed;
  });
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto& e : _updates) {
    if (e->target == target) e->removed = true;
  }
  for (auto& t : _timers) {
    if (t->target == target) t->removed = true;
  }
  compact();
}

void Scheduler::unscheduleAll() {
  for (auto& e : _updates) e->removed = true;
  for (auto& t : _timers) t->removed = true;
  compact();
}

void Scheduler::moveTargetTo(void* target, Scheduler& other) {
  if (&other == this) return;
  for (auto& e : _updates) {
    if (e->target != target || e->removed) continue;
    other.schedulePerFrame(e->func, target, e->priority, e->paused);
    e->removed = true;
  }
  for (auto& t : _timers) {
    if (t->target != target || t->removed) continue;
    auto copy = std::make_unique<Timer>(*t);
    other._timers.push_back(std::move(copy));
    t->removed = true;
  }
  compact();
}

// [SECTION] Pausing

void Scheduler::pauseTarget(void* target) {
  for (auto& e : _updates) {
    if (e->target == target) e->paused = true;
  }
  for (auto& t : _timers) {
    if (t->target == target) t->paused = true;
  }
}

void Scheduler::resumeTarget(void* target) {
  for (auto& e : _updates) {
    if (e->target == target) e->paused = false;
  }
  for (auto& t : _timers) {
    if (t->target == target) t->paused = false;
  }
}

bool Scheduler::isTargetPaused(void* target) const {
  bool found = false;
  for (const auto& e : _updates) {
    if (e->target != target || e->removed) continue;
    if (!e->paused) return false;
    found = true;
  }
  for (const auto& t : _timers) {
    if (t->target != target || t->removed) continue;
    if (!t->paused) return false;
    found = true;
  }
  return found;
}

// [SECTION] Tick

void Scheduler::update(float dt) {
  dt *= _timeScale;
  retain();  // a callback may drop the last reference to this scheduler
  ++_updating;
  // Counts fixed at the start: entries added by a callback begin next tick.
  // Entries are heap objects, so growing the vectors never moves a running one.
  const std::size_t updateCount = _updates.size();
  std::vector<UpdateEntry*> updates;
  updates.reserve(updateCount);
  for (std::size_t i = 0; i < updateCount; ++i) updates.push_back(_updates[i].get());
  for (UpdateEntry* e : updates) {
    if (e->removed || e->paused) continue;
    e->func(dt);
  }
  if (_timeScale != 0.f) {
    std::vector<Timer*> timers;
    timers.reserve(_timers.size());
    for (auto& t : _timers) timers.push_back(t.get());
    for (Timer* t : timers) {
      if (!t->removed && !t->paused) runTimer(*t, dt);
    }
  }
  --_updating;
  compact();
  release();
}

void Scheduler::runTimer(Timer& t, float dt) {
  t.elapsed += dt;
  t.sinceFired += dt;
  if (!t.delayDone) {
    if (t.elapsed + kTimeSlack < t.delay) return;
    t.delayDone = true;
    t.elapsed = std::max(0.f, t.elapsed - t.delay);
  } else if (t.elapsed + kTimeSlack >= t.interval) {
    // Keep the remainder so timers do not drift, but never owe more than one firing.
    t.elapsed = t.interval > 0.f ? std::clamp(t.elapsed - t.interval, 0.f, t.interval) : 0.f;
  } else {
    return;
  }
  float since = t.sinceFired;
  t.sinceFired = 0.f;
  ++t.timesExecuted;
  if (t.repeat != kRepeatForever && t.timesExecuted > t.repeat) t.removed = true;
  SchedulerFunc func = t.func;  // survives the timer being unscheduled inside
  func(since);
}

void Scheduler::compact() {
  if (_updating > 0) return;
  // Move the dead out first: destroying a callback may release objects whose
  // destructors come back here to unschedule.
  std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
  std::vector<std::unique_ptr<Timer>> deadTimers;
  for (auto& e : _updates) {
    if (e->removed) deadUpdates.push_back(std::move(e));
  }
  _updates.erase(std::remove(_updates.begin(), _updates.end(), nullptr), _updates.end());
  for (auto& t : _timers) {
    if (t->removed) deadTimers.push_back(std::move(t));
  }
  _timers.erase(std::remove(_timers.begin(), _timers.end(), nullptr), _timers.end());
}

}  // namespace engine
