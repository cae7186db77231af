// Steps the actions of many nodes. Each running action is retained, and so is
// its target while it has actions. Adding, removing and finishing actions from
// inside an action's own step is safe: removals only mark until the pass ends.
// A manager does nothing by itself; some scheduler calls update(dt) per frame.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
 public:
  static ActionManager* create();
  ActionManager();
  ~ActionManager() override;

  /// Starts `action` on `target` now (startWithTarget is called here); the
  /// first step comes with the next update. A paused target stays paused.
  void addAction(Action* action, Node* target, bool paused);
  /// Stops and releases the action wherever it runs.
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();

  /// First running action of the target with that tag, or nullptr.
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t numberOfRunningActionsInTarget(const Node* target) const;

  /// Hands the target's running actions, as they are (not restarted), to
  /// `other`; their paused state goes along.
  void moveTargetTo(Node* target, ActionManager& other);

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;
  /// Pauses every target that has actions; returns them for resumeTargets.
  std::vector<Node*> pauseAllRunningActions();
  void resumeTargets(const std::vector<Node*>& targets);

  /// Steps every action of every unpaused target once by dt; finished actions
  /// are stopped and dropped. Targets are visited in order of first action.
  void update(float dt);

 private:
  struct Element;
  using Index = std::unordered_map<const Node*, Element*>;
  Element* find(const Node* target) const;
  /// A new (or recycled) element for `target`, which it retains.
  Element* makeElement(Node* target, bool paused);
  /// Queues `element` for the next compact() (once).
  void markDirty(Element& element);
  void dropSlot(Element& element, std::size_t index);
  /// Sweeps the emptied slots of the queued elements; elements left without
  /// actions release their target and leave a hole (nullptr) in _elements.
  void compact();
  void closeHoles();

  std::vector<std::unique_ptr<Element>> _elements;  ///< in order of first action; nullptr: a hole
  std::size_t _holes = 0;
  std::vector<Element*> _dirty;  ///< elements with emptied slots, swept by compact()
  Index _index;
  int _updating = 0;
  // Bookkeeping of targets whose actions all ended, kept for the next target
  // that starts one: pooled nodes that run and finish actions again and
  // again then cost no allocation.
  std::vector<std::unique_ptr<Element>> _spareElements;
  std::vector<Index::node_type> _spareIndexNodes;
  std::vector<RefPtr<Node>> _released;  ///< compact()'s list, kept for its capacity
};

}  // namespace engine
