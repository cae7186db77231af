// Per-frame updates and interval timers. During a tick nothing is erased:
// removals mark entries and a compaction after the tick drops them, so a
// callback may (un)schedule anything, itself included. Every entry is also
// found through its target, so pausing, resuming and unscheduling one target
// never walks the others; removed entries outside a tick drop their callback
// at once and are swept in one pass once they are many.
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

Scheduler::Targeted* Scheduler::targeted(void* target) {
  auto it = _byTarget.find(target);
  return it == _byTarget.end() ? nullptr : &it->second;
}

const Scheduler::Targeted* Scheduler::targeted(void* target) const {
  auto it = _byTarget.find(target);
  return it == _byTarget.end() ? nullptr : &it->second;
}

void Scheduler::markRemoved(UpdateEntry& e, std::vector<SchedulerFunc>& dropped) {
  if (e.removed) return;
  e.removed = true;
  ++_removedUpdates;
  // A tick may still be calling it; outside one the callback goes now.
  if (_updating == 0) dropped.push_back(std::move(e.func));
}

void Scheduler::markRemoved(Timer& t, std::vector<SchedulerFunc>& dropped) {
  if (t.removed) return;
  t.removed = true;
  ++_removedTimers;
  if (_updating == 0) dropped.push_back(std::move(t.func));
}

// [SECTION] Per-frame updates

void Scheduler::schedulePerFrame(SchedulerFunc func, void* target, int priority, bool paused) {
  if (!func) return;
  Targeted& mine = _byTarget[target];
  if (mine.update && !mine.update->removed) return;
  auto entry = std::make_unique<UpdateEntry>();
  entry->target = target;
  entry->func = std::move(func);
  entry->priority = priority;
  entry->order = _nextOrder++;
  entry->paused = paused;
  mine.update = entry.get();
  // Insert after every entry of lower or equal priority: equal priorities keep arrival order.
  auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                              [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
  _updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
  std::vector<SchedulerFunc> dropped;
  if (Targeted* mine = targeted(target)) {
    if (mine->update) markRemoved(*mine->update, dropped);
  }
  compact();
}

bool Scheduler::hasPerFrameUpdate(void* target) const {
  const Targeted* mine = targeted(target);
  return mine && mine->update && !mine->update->removed;
}

// [SECTION] Interval timers

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (!func) return;
  Targeted& mine = _byTarget[target];
  for (Timer* t : mine.timers) {
    if (t->key == key && !t->removed) {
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
  mine.timers.push_back(timer.get());
  _timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
  std::vector<SchedulerFunc> dropped;
  if (Targeted* mine = targeted(target)) {
    for (Timer* t : mine->timers) {
      if (t->key == key) markRemoved(*t, dropped);
    }
  }
  compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  const Targeted* mine = targeted(target);
  if (!mine) return false;
  return std::any_of(mine->timers.begin(), mine->timers.end(),
                     [&](const Timer* t) { return t->key == key && !t->removed; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
  std::vector<SchedulerFunc> dropped;
  if (Targeted* mine = targeted(target)) {
    if (mine->update) markRemoved(*mine->update, dropped);
    for (Timer* t : mine->timers) markRemoved(*t, dropped);
  }
  compact();
}

void Scheduler::unscheduleAll() {
  std::vector<SchedulerFunc> dropped;
  for (auto& e : _updates) markRemoved(*e, dropped);
  for (auto& t : _timers) markRemoved(*t, dropped);
  compact(true);
}

void Scheduler::moveTargetTo(void* target, Scheduler& other) {
  if (&other == this) return;
  Targeted* mine = targeted(target);
  if (!mine) return;
  std::vector<SchedulerFunc> dropped;
  if (UpdateEntry* e = mine->update; e && !e->removed) {
    other.schedulePerFrame(e->func, target, e->priority, e->paused);
    markRemoved(*e, dropped);
  }
  for (Timer* t : mine->timers) {
    if (t->removed) continue;
    auto copy = std::make_unique<Timer>(*t);
    other._byTarget[target].timers.push_back(copy.get());
    other._timers.push_back(std::move(copy));
    markRemoved(*t, dropped);
  }
  compact();
}

// [SECTION] Pausing

void Scheduler::pauseTarget(void* target) {
  Targeted* mine = targeted(target);
  if (!mine) return;
  if (mine->update) mine->update->paused = true;
  for (Timer* t : mine->timers) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
  Targeted* mine = targeted(target);
  if (!mine) return;
  if (mine->update) mine->update->paused = false;
  for (Timer* t : mine->timers) t->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
  const Targeted* mine = targeted(target);
  if (!mine) return false;
  bool found = false;
  if (const UpdateEntry* e = mine->update; e && !e->removed) {
    if (!e->paused) return false;
    found = true;
  }
  for (const Timer* t : mine->timers) {
    if (t->removed) continue;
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
  compact(true);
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
  if (t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
    t.removed = true;  // inside a tick: the callback goes at the sweep after it
    ++_removedTimers;
  }
  SchedulerFunc func = t.func;  // survives the timer being unscheduled inside
  func(since);
}

void Scheduler::compact(bool always) {
  if (_updating > 0) return;
  const bool sweepUpdates = _removedUpdates > 0 && (always || 2 * _removedUpdates >= _updates.size());
  const bool sweepTimers = _removedTimers > 0 && (always || 2 * _removedTimers >= _timers.size());
  if (!sweepUpdates && !sweepTimers) return;
  // Move the dead out first: destroying a callback may release objects whose
  // destructors come back here to unschedule.
  std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
  std::vector<std::unique_ptr<Timer>> deadTimers;
  if (sweepUpdates) {
    for (auto& e : _updates) {
      if (!e->removed) continue;
      auto it = _byTarget.find(e->target);
      if (it != _byTarget.end() && it->second.update == e.get()) {
        it->second.update = nullptr;
        if (it->second.timers.empty()) _byTarget.erase(it);
      }
      deadUpdates.push_back(std::move(e));
    }
    _updates.erase(std::remove(_updates.begin(), _updates.end(), nullptr), _updates.end());
    _removedUpdates = 0;
  }
  if (sweepTimers) {
    for (auto& t : _timers) {
      if (!t->removed) continue;
      auto it = _byTarget.find(t->target);
      if (it != _byTarget.end()) {
        auto& mine = it->second.timers;
        mine.erase(std::remove(mine.begin(), mine.end(), t.get()), mine.end());
        if (mine.empty() && !it->second.update) _byTarget.erase(it);
      }
      deadTimers.push_back(std::move(t));
    }
    _timers.erase(std::remove(_timers.begin(), _timers.end(), nullptr), _timers.end());
    _removedTimers = 0;
  }
}

}  // namespace engine
