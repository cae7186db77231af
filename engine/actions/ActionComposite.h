// Actions made of other actions run in time order: a wait, a sequence (one
// after another) and a spawn (all together). Children start when they are
// reached, so a MoveBy in a sequence starts from wherever the node is then;
// a child that lasts no time runs as soon as it is reached.
#pragma once

#include <vector>

#include "engine/scene/Action.h"

namespace engine {

/// Does nothing for a while.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float t) override;
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
};

/// Runs its actions one after another; it lasts the sum of their durations.
/// Null entries are skipped, so an empty list gives an action that is done at once.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... More>
  static Sequence* create(FiniteTimeAction* first, More*... more) {
    return create(std::vector<FiniteTimeAction*>{first, more...});
  }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Sequence* clone() const override;
  /// The reversed actions in reverse order; nullptr if one of them has no reverse.
  Sequence* reverse() const override;
  const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return _actions; }

 private:
  std::vector<RefPtr<FiniteTimeAction>> _actions;
  std::vector<float> _ends;     ///< time at which each action is over
  std::size_t _current = 0;     ///< the action now running (or next to start)
  bool _currentStarted = false;
};

/// Runs its actions together; it lasts as long as the longest. Each action is
/// stopped as soon as it is over. Null entries are skipped.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... More>
  static Spawn* create(FiniteTimeAction* first, More*... more) {
    return create(std::vector<FiniteTimeAction*>{first, more...});
  }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Spawn* clone() const override;
  /// Reversed actions that all end together (shorter ones wait first);
  /// nullptr if one of them has no reverse.
  Spawn* reverse() const override;
  const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return _actions; }

 private:
  std::vector<RefPtr<FiniteTimeAction>> _actions;
  std::vector<char> _running;  ///< started and not yet over, per action
};

}  // namespace engine
