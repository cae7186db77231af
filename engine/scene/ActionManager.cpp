// Running actions grouped by target. Slots of removed actions are set to
// nullptr while a pass runs and swept afterwards, so an action may finish,
// remove or add actions (its own target's included) from inside its step.
// Only the targets that lost an action are swept, and a target that has no
// action left leaves a hole in the list that is closed in one pass once
// holes are many, so tearing down a scene of N running nodes costs O(N),
// not a walk over every target per removed node.
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Element {
  RefPtr<Node> target;
  std::vector<RefPtr<Action>> actions;  ///< nullptr marks a removed slot
  bool paused = false;
  bool queued = false;   ///< in _dirty: a slot was emptied since the last compact()
  std::size_t slot = 0;  ///< its place in _elements
};

ActionManager* ActionManager::create() {
  return makeAutoreleased(new ActionManager(), noInit);
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  // No compact() here: it retains this manager, which is already going away.
  std::vector<std::unique_ptr<Element>> elements;
  elements.swap(_elements);
  _index.clear();
  for (auto& element : elements) {
    if (!element) continue;
    for (std::size_t i = 0; i < element->actions.size(); ++i) dropSlot(*element, i);
    element->target.reset();
  }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = _index.find(target);
  return it == _index.end() ? nullptr : it->second;
}

ActionManager::Element* ActionManager::makeElement(Node* target, bool paused) {
  std::unique_ptr<Element> fresh;
  if (_spareElements.empty()) {
    fresh = std::make_unique<Element>();
  } else {
    fresh = std::move(_spareElements.back());
    _spareElements.pop_back();
  }
  fresh->target = target;
  fresh->paused = paused;
  fresh->queued = false;
  fresh->slot = _elements.size();
  Element* element = fresh.get();
  if (_spareIndexNodes.empty()) {
    _index[target] = element;
  } else {
    Index::node_type entry = std::move(_spareIndexNodes.back());
    _spareIndexNodes.pop_back();
    entry.key() = target;
    entry.mapped() = element;
    _index.insert(std::move(entry));
  }
  _elements.push_back(std::move(fresh));
  return element;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* element = find(target);
  if (!element) element = makeElement(target, paused);
  if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
    return;  // already running on this target
  }
  element->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::markDirty(Element& element) {
  if (element.queued) return;
  element.queued = true;
  _dirty.push_back(&element);
}

void ActionManager::dropSlot(Element& element, std::size_t index) {
  RefPtr<Action> action = std::move(element.actions[index]);  // leaves nullptr in the slot
  if (!action) return;
  markDirty(element);
  action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // Where the action was started, first; anywhere, if it is not there.
  if (Element* element = find(action->getOriginalTarget())) {
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
      if (element->actions[i] == action) {
        dropSlot(*element, i);
        compact();
        return;
      }
    }
  }
  for (auto& element : _elements) {
    if (!element) continue;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
      if (element->actions[i] == action) {
        dropSlot(*element, i);
        compact();
        return;
      }
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->actions.size(); ++i) {
    Action* action = element->actions[i];
    if (action && action->getTag() == tag) {
      dropSlot(*element, i);
      break;
    }
  }
  compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->actions.size(); ++i) dropSlot(*element, i);
  compact();
}

void ActionManager::removeAllActions() {
  for (std::size_t e = 0; e < _elements.size(); ++e) {
    if (!_elements[e]) continue;
    Element& element = *_elements[e];
    for (std::size_t i = 0; i < element.actions.size(); ++i) dropSlot(element, i);
  }
  compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (Action* action : element->actions) {
    if (action && action->getTag() == tag) return action;
  }
  return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (!element) return 0;
  return static_cast<std::size_t>(
      std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::moveTargetTo(Node* target, ActionManager& other) {
  if (&other == this) return;
  Element* element = find(target);
  if (!element) return;
  Element* destination = other.find(target);
  if (!destination) destination = other.makeElement(target, element->paused);
  for (RefPtr<Action>& action : element->actions) {
    if (action) destination->actions.push_back(std::move(action));  // leaves nullptr behind
  }
  markDirty(*element);
  compact();
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* element = find(target);
  return element && element->paused;
}

std::vector<Node*> ActionManager::pauseAllRunningActions() {
  std::vector<Node*> paused;
  for (auto& element : _elements) {
    if (element && !element->paused && numberOfRunningActionsInTarget(element->target) > 0) {
      element->paused = true;
      paused.push_back(element->target);
    }
  }
  return paused;
}

void ActionManager::resumeTargets(const std::vector<Node*>& targets) {
  for (Node* target : targets) resumeTarget(target);
}

void ActionManager::update(float dt) {
  RefPtr<ActionManager> self(this);  // a step may drop the last reference to this manager
  ++_updating;
  // Elements and actions added during the pass wait for the next one.
  const std::size_t elementCount = _elements.size();
  for (std::size_t e = 0; e < elementCount; ++e) {
    Element* element = _elements[e].get();
    if (!element) continue;  // a hole: its target had no action left
    const std::size_t actionCount = element->actions.size();
    for (std::size_t i = 0; i < actionCount && !element->paused; ++i) {
      RefPtr<Action> action = element->actions[i];  // the step may remove it
      if (!action) continue;
      action->step(dt);
      if (element->actions[i] == action && action->isDone()) dropSlot(*element, i);
    }
  }
  --_updating;
  compact();
}

void ActionManager::compact() {
  if (_updating > 0) return;
  std::vector<RefPtr<Node>> released;
  released.swap(_released);  // a compact() called back from a release below gets a list of its own
  std::vector<Element*> dirty;
  dirty.swap(_dirty);
  for (Element* element : dirty) {
    element->queued = false;
    auto& actions = element->actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (!actions.empty()) continue;
    Index::node_type entry = _index.extract(element->target);
    if (!entry.empty()) _spareIndexNodes.push_back(std::move(entry));
    released.push_back(std::move(element->target));
    element->paused = false;
    _spareElements.push_back(std::move(_elements[element->slot]));  // leaves a hole
    ++_holes;
  }
  // The list's capacity goes back before anything is released, so a release
  // that removes more actions finds it (a warm manager allocates nothing).
  dirty.clear();
  if (_dirty.empty()) _dirty.swap(dirty);
  // Holes are closed in one pass once they are half the list: each removal
  // costs O(1) on average, however many targets there are.
  if (_holes > 0 && 2 * _holes >= _elements.size()) closeHoles();
  // Last, because a released target may be destroyed and call back in here;
  // it may also hold the last reference to this manager.
  if (released.empty()) {
    _released.swap(released);
    return;
  }
  RefPtr<ActionManager> self(this);
  released.clear();
  if (released.capacity() > _released.capacity()) _released.swap(released);
}

void ActionManager::closeHoles() {
  _elements.erase(std::remove(_elements.begin(), _elements.end(), nullptr), _elements.end());
  for (std::size_t i = 0; i < _elements.size(); ++i) _elements[i]->slot = i;
  _holes = 0;
}

}  // namespace engine
