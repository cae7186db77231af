#include "engine/scene/DefaultClocks.h"

#include "engine/scene/ActionManager.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

struct Clocks {
  RefPtr<Scheduler> scheduler;
  RefPtr<ActionManager> actionManager;
};

/// Never destroyed: the clocks go only through reset(), not at exit, when
/// what their actions hold may no longer be safe to release.
Clocks& clocks() {
  static Clocks* c = new Clocks();
  return *c;
}

/// Makes whichever of the two is missing and ties the manager to the scheduler.
Clocks& made() {
  Clocks& c = clocks();
  if (!c.scheduler) {
    c.scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    // Actions move before any other per-frame work of the frame sees the nodes.
    if (c.actionManager) c.scheduler->scheduleUpdate(c.actionManager.get(), kPrioritySystem, false);
  }
  if (!c.actionManager) {
    c.actionManager = RefPtr<ActionManager>::adopt(new ActionManager());
    c.scheduler->scheduleUpdate(c.actionManager.get(), kPrioritySystem, false);
  }
  return c;
}

}  // namespace

Scheduler* DefaultClocks::getScheduler() { return made().scheduler; }

ActionManager* DefaultClocks::getActionManager() { return made().actionManager; }

void DefaultClocks::setScheduler(Scheduler* scheduler) {
  Clocks& c = made();
  if (!scheduler || scheduler == c.scheduler) return;
  c.scheduler->unscheduleUpdate(c.actionManager);
  c.scheduler = scheduler;
  c.scheduler->scheduleUpdate(c.actionManager.get(), kPrioritySystem, false);
}

void DefaultClocks::setActionManager(ActionManager* manager) {
  Clocks& c = made();
  if (!manager || manager == c.actionManager) return;
  c.scheduler->unscheduleUpdate(c.actionManager);
  c.actionManager = manager;
  c.scheduler->scheduleUpdate(c.actionManager.get(), kPrioritySystem, false);
}

void DefaultClocks::reset() {
  Clocks& c = clocks();
  if (c.scheduler) c.scheduler->unscheduleAll();
  if (c.actionManager) c.actionManager->removeAllActions();
  // Both are emptied before either goes (the manager first), as a dying
  // manager may ask for the clocks.
  RefPtr<Scheduler> scheduler = std::move(c.scheduler);
  RefPtr<ActionManager> manager = std::move(c.actionManager);
}

}  // namespace engine
