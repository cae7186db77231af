// Drives time-based callbacks: per-frame updates ordered by priority, and
// interval timers with a repeat count and a start delay. A scheduler can be
// driven by another one (it is then just a per-frame update there), and its
// time scale stretches the time it hands on: at scale 0 per-frame updates
// still run with dt = 0 while interval timers do not fire.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

/// Repeat count of a timer that never stops.
constexpr unsigned kRepeatForever = UINT_MAX - 1;
/// Priority of the engine's own per-frame work (runs before everything else).
constexpr int kPrioritySystem = INT_MIN;

using SchedulerFunc = std::function<void(float dt)>;

class Scheduler : public Ref {
 public:
  static Scheduler* create();
  Scheduler();
  ~Scheduler() override;

  void setTimeScale(float scale) { _timeScale = scale; }
  float getTimeScale() const { return _timeScale; }

  /// One tick: dt is multiplied by the time scale, then per-frame updates run
  /// (lowest priority number first, equal priorities in order of arrival),
  /// then interval timers (skipped entirely while the time scale is 0).
  void update(float dt);

  /// Calls `func` every tick. A target has at most one per-frame update; a
  /// second registration is ignored (the first one stays).
  void schedulePerFrame(SchedulerFunc func, void* target, int priority, bool paused);
  /// Per-frame target->update(dt): works for nodes, action managers and
  /// schedulers alike.
  template <typename T>
  void scheduleUpdate(T* target, int priority, bool paused) {
    schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
  }
  void unscheduleUpdate(void* target);
  bool hasPerFrameUpdate(void* target) const;

  /// Calls `func` every `interval` seconds (0: every tick), `repeat` + 1 times
  /// in all (kRepeatForever: until unscheduled), the first time after `delay`.
  /// A timer fires at most once per tick and gets the time since its last
  /// firing. Scheduling an existing key of the target again only updates its
  /// interval.
  void schedule(SchedulerFunc func, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void schedule(SchedulerFunc func, void* target, float interval, bool paused,
                const std::string& key) {
    schedule(std::move(func), target, interval, kRepeatForever, 0.f, paused, key);
  }
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, void* target) const;

  /// Removes the target's per-frame update and all its timers.
  void unscheduleAllForTarget(void* target);
  /// Removes everything, including drivers of other schedulers.
  void unscheduleAll();

  /// Moves the target's per-frame update and timers (with their progress)
  /// over to `other`.
  void moveTargetTo(void* target, Scheduler& other);

  /// A paused target's updates and timers are skipped (timers keep their
  /// progress). Entries added later take the `paused` flag they are given.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

 private:
  struct UpdateEntry {
    void* target = nullptr;
    SchedulerFunc func;
    int priority = 0;
    uint64_t order = 0;
    bool paused = false;
    bool removed = false;
  };
  struct Timer {
    void* target = nullptr;
    std::string key;
    SchedulerFunc func;
    float interval = 0.f;
    unsigned repeat = kRepeatForever;
    float delay = 0.f;
    float elapsed = 0.f;     ///< progress towards the next firing
    float sinceFired = 0.f;  ///< handed to the callback: time since the last firing
    unsigned timesExecuted = 0;
    bool delayDone = false;
    bool paused = false;
    bool removed = false;
  };

  /// What one target has scheduled (entries may be marked removed until the sweep).
  struct Targeted {
    UpdateEntry* update = nullptr;
    std::vector<Timer*> timers;
  };

  void runTimer(Timer& timer, float dt);
  /// Marks an entry removed; outside a tick its callback is moved to `dropped`.
  void markRemoved(UpdateEntry& entry, std::vector<SchedulerFunc>& dropped);
  void markRemoved(Timer& timer, std::vector<SchedulerFunc>& dropped);
  /// Sweeps removed entries when they are many (or `always`, after a tick):
  /// each removal costs O(1) on average, so leaving a scene is linear.
  void compact(bool always = false);
  Targeted* targeted(void* target);
  const Targeted* targeted(void* target) const;

  std::vector<std::unique_ptr<UpdateEntry>> _updates;  ///< sorted by (priority, order)
  std::vector<std::unique_ptr<Timer>> _timers;          ///< in order of arrival
  std::unordered_map<void*, Targeted> _byTarget;        ///< every entry, by target
  std::size_t _removedUpdates = 0;                      ///< entries marked removed, not yet swept
  std::size_t _removedTimers = 0;
  uint64_t _nextOrder = 0;
  float _timeScale = 1.f;
  int _updating = 0;  ///< > 0 while a tick runs: removals only mark entries
};

}  // namespace engine
