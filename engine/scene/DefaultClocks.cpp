#include "engine/scene/DefaultClocks.h"

#include "engine/scene/ActionManager.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

struct Clocks {
  Scheduler* scheduler = nullptr;          ///< retained
  ActionManager* actionManager = nullptr;  ///< retained
};

Clocks& clocks() {
  static Clocks c;
  return c;
}

/// Makes whichever of the two is missing and ties the manager to the scheduler.
Clocks& made() {
  Clocks& c = clocks();
  if (!c.scheduler) {
    c.scheduler = new Scheduler();
    // Actions move before any other per-frame work of the frame sees the nodes.
    if (c.actionManager) c.scheduler->scheduleUpdate(c.actionManager, kPrioritySystem, false);
  }
  if (!c.actionManager) {
    c.actionManager = new ActionManager();
    c.scheduler->scheduleUpdate(c.actionManager, kPrioritySystem, false);
  }
  return c;
}

}  // namespace

Scheduler* DefaultClocks::getScheduler() { return made().scheduler; }

ActionManager* DefaultClocks::getActionManager() { return made().actionManager; }

void DefaultClocks::setScheduler(Scheduler* scheduler) {
  Clocks& c = made();
  if (!scheduler || scheduler == c.scheduler) return;
  scheduler->retain();
  c.scheduler->unscheduleUpdate(c.actionManager);
  c.scheduler->release();
  c.scheduler = scheduler;
  c.scheduler->scheduleUpdate(c.actionManager, kPrioritySystem, false);
}

void DefaultClocks::setActionManager(ActionManager* manager) {
  Clocks& c = made();
  if (!manager || manager == c.actionManager) return;
  manager->retain();
  c.scheduler->unscheduleUpdate(c.actionManager);
  c.actionManager->release();
  c.actionManager = manager;
  c.scheduler->scheduleUpdate(c.actionManager, kPrioritySystem, false);
}

void DefaultClocks::reset() {
  Clocks& c = clocks();
  if (c.scheduler) c.scheduler->unscheduleAll();
  if (c.actionManager) c.actionManager->removeAllActions();
  ActionManager* manager = c.actionManager;
  Scheduler* scheduler = c.scheduler;
  c = Clocks{};
  if (manager) manager->release();
  if (scheduler) scheduler->release();
}

}  // namespace engine
