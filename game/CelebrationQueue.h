// The sea's big announcements (the coin bursts, the level-up) take the stage
// one at a time. What a net or a level grants is the player's at once; only
// the showing waits until the announcement on the stage has gone. A level-up
// may also wait a beat after it is earned, so the catch that earned it shows
// its coins and amount first, and a coin burst on its way goes before it.
// Announcements shown by other means (the super mode's banner) and the guide
// hold the stage too: nothing of the queue starts while they show.
//
// The queue is an invisible node on the stage's clock: its frame update
// (dt 0 while the sea is frozen) starts the next announcement when the stage
// is free. An announcement is on the stage while the stage holds a child with
// its tag.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/Node.h"

class CelebrationQueue : public engine::Node {
 public:
  enum class Kind { Burst, LevelUp };
  /// Puts the announcement on the stage with its tag.
  using Show = std::function<void()>;

  /// A level-up waits this long after it is earned: the catch's amount rises and fades first.
  static constexpr float kLevelUpBeat = 0.7f;
  /// The stage rests this long before an announcement that waited for it.
  static constexpr float kRest = 0.2f;

  /// Constructed, initialised, autoreleased; `stage` (not owned) holds the announcements.
  static CelebrationQueue* createInst(engine::Node* stage);

  /// Shows after `delay` seconds when the stage is free, else in turn. A
  /// burst goes before waiting level-ups; a new level-up takes the place of
  /// one that waits, and of one on the stage, which gives way at once.
  void add(Kind kind, int tag, Show show, float delay = 0.f);
  /// `node`, an announcement shown by other means, holds the stage while it is on it.
  void holdWhile(engine::Node* node);
  /// While `held` answers true (the guide shows) nothing new takes the stage.
  void setHold(std::function<bool()> held) { _held = std::move(held); }
  /// Takes what shows off the stage (the guide comes over the sea); what waits goes on waiting.
  void clearStage();
  /// Whether an announcement of `kind` waits its turn.
  bool isWaiting(Kind kind) const;
  /// Whether one of the queue's announcements, or one that holds the stage, is on it.
  bool isShowing() const;
  size_t waitingCount() const { return _waiting.size(); }

  void update(float dt) override;

 protected:
  CelebrationQueue() = default;
  using engine::Node::init;
  bool init(engine::Node* stage);

 private:
  struct Entry {
    Kind kind;
    int tag;
    float readyAt;  ///< queue time from which it may take the stage
    Show show;
  };
  /// Starts the first waiting announcement that is ready, when the stage is free.
  void next();

  engine::Node* _stage = nullptr;  ///< owns this node (its parent)
  std::deque<Entry> _waiting;
  int _shownTag = -1;     ///< tag of the announcement last put on the stage
  float _time = 0.f;        ///< the queue's own time, on the stage's clock
  bool _wasShowing = false;  ///< an announcement was on the stage at the last look
  std::vector<engine::RefPtr<engine::Node>> _holders;  ///< shown by other means
  std::function<bool()> _held;
};
