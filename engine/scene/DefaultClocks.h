// The scheduler and action manager every new node starts on. Both are made
// on first use, with the action manager ticking on the scheduler before any
// other per-frame work; the director drives this scheduler once a frame, so
// nodes never need to ask the director for their clocks.
#pragma once

namespace engine {

class ActionManager;
class Scheduler;

class DefaultClocks {
 public:
  static Scheduler* getScheduler();
  static ActionManager* getActionManager();
  /// Replaces the scheduler (retained); the action manager moves over to it.
  static void setScheduler(Scheduler* scheduler);
  /// Replaces the action manager (retained); it ticks on the current scheduler.
  static void setActionManager(ActionManager* manager);
  /// Stops every timer and action on both and drops them; the next get makes
  /// fresh ones (between tests, and when the director is torn down).
  static void reset();
};

}  // namespace engine
