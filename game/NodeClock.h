// Sea objects run their actions and timers on a clock they can be handed: the
// play scene gives each of them its private scheduler and action manager, so
// that a time scale of 0 stops the whole sea. A node made of a layout shares
// the clock with everything loaded into it.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "gex/EditorWidget.h"

namespace engine {
class ActionManager;
class Scheduler;
}  // namespace engine

/// Gives `root` and its whole subtree the scheduler and the action manager;
/// a null one leaves that part as it is.
void shareClock(engine::Node* root, engine::Scheduler* scheduler, engine::ActionManager* manager);
/// Gives `node` the clock the layout loader hands to the nodes it builds
/// (the play scene's private one while the sea is on), when it has one.
void adoptLoaderClock(engine::Node* node);
/// Loads layout `path` into `node` with the layout loader; every loaded node
/// gets `node`'s clock. Returns a copy of the loaded names.
gex::WidgetMap loadLayoutInto(engine::Node* node, const std::string& path);

/// A node kind whose children follow it when it is handed a new clock.
template <typename Base>
class ClockSharing : public Base {
 public:
  void setScheduler(engine::Scheduler* scheduler) override {
    Base::setScheduler(scheduler);
    for (engine::Node* child : this->getChildren()) shareClock(child, scheduler, nullptr);
  }
  void setActionManager(engine::ActionManager* manager) override {
    Base::setActionManager(manager);
    for (engine::Node* child : this->getChildren()) shareClock(child, nullptr, manager);
  }

 protected:
  ClockSharing() = default;
  /// Gives a node this one is about to hold this node's clock.
  void adoptClock(engine::Node* node) const {
    shareClock(node, this->getScheduler(), this->getActionManager());
  }
};

