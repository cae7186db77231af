// The announcements of the sea take the stage one at a time: bursts at once
// when the stage is free, level-ups a beat after they are earned, whatever
// waits in its turn after a short rest, a newer level in place of an older.
#include "game/CelebrationQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"

namespace {

using Kind = CelebrationQueue::Kind;
constexpr int kBurstTag = 88;
constexpr int kLevelTag = 90;
constexpr float kStep = 1.f / 60.f;

/// A stage whose announcements leave by themselves after their time, as
/// the play scene's do.
class Stage {
 public:
  Stage() : _node(engine::Node::create()) {
    _queue = CelebrationQueue::createInst(_node.get());
    _node->addChild(_queue.get());
  }

  void add(Kind kind, float lasts, const std::string& name) {
    const int tag = kind == Kind::Burst ? kBurstTag : kLevelTag;
    _queue->add(kind, tag, [this, tag, lasts, name] {
      engine::Node* shown = engine::Node::create();
      _node->addChild(shown, 0, tag);
      _shown[shown] = {_time + lasts, name, engine::RefPtr<engine::Node>(shown)};
      _order.push_back(name);
    }, kind == Kind::LevelUp ? CelebrationQueue::kLevelUpBeat : 0.f);
  }
  /// A banner shown by other means, on the stage for `lasts` seconds.
  void banner(float lasts, const std::string& name) {
    engine::Node* shown = engine::Node::create();
    _node->addChild(shown);
    _shown[shown] = {_time + lasts, name, engine::RefPtr<engine::Node>(shown)};
    _queue->holdWhile(shown);
  }
  CelebrationQueue& queue() { return *_queue; }

  /// Runs the stage on, frame by frame, and counts frames with two announcements.
  void run(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += kStep) {
      _time += kStep;
      for (auto it = _shown.begin(); it != _shown.end();) {
        // Gone by its time, or taken off the stage by the queue.
        if (it->second.until <= _time || !it->first->getParent()) {
          _node->removeChild(it->first);
          it = _shown.erase(it);
        } else {
          ++it;
        }
      }
      _queue->update(kStep);
      if (showing().size() > 1) ++_crowded;
    }
  }

  /// Names of the announcements on the stage now.
  std::vector<std::string> showing() const {
    std::vector<std::string> names;
    for (const auto& [node, s] : _shown)
      if (node->getParent()) names.push_back(s.name);
    return names;
  }
  const std::vector<std::string>& order() const { return _order; }
  int crowdedFrames() const { return _crowded; }

 private:
  struct Shown {
    float until;
    std::string name;
    engine::RefPtr<engine::Node> keep;  ///< read after the stage let it go
  };
  engine::RefPtr<engine::Node> _node;
  engine::RefPtr<CelebrationQueue> _queue;
  std::map<engine::Node*, Shown> _shown;
  std::vector<std::string> _order;
  float _time = 0.f;
  int _crowded = 0;
};

struct Event {
  float at;  ///< seconds from the start
  Kind kind;
  float lasts;
  const char* name;
};

struct Look {
  float at;
  std::vector<std::string> showing;
};

struct Case {
  const char* what;
  std::vector<Event> events;
  std::vector<Look> looks;
  std::vector<std::string> order;  ///< the order they took the stage
};

TEST(CelebrationQueue, AnnouncementsTakeTheStageOneAtATimeInTheirTurn) {
  const float beat = CelebrationQueue::kLevelUpBeat, rest = CelebrationQueue::kRest;
  const Case cases[] = {
      {"a burst on a free stage shows at once",
       {{0.f, Kind::Burst, 1.f, "mega"}},
       {{0.01f, {"mega"}}, {1.1f, {}}},
       {"mega"}},
      {"a level-up waits a beat for its catch",
       {{0.f, Kind::LevelUp, 1.f, "lv7"}},
       {{beat - 0.1f, {}}, {beat + 0.05f, {"lv7"}}},
       {"lv7"}},
      {"a level-up during a burst waits for it to go, then a rest",
       {{0.f, Kind::Burst, 2.f, "mega"}, {0.3f, Kind::LevelUp, 1.f, "lv7"}},
       {{1.f, {"mega"}}, {2.f + rest - 0.05f, {}}, {2.f + rest + 0.05f, {"lv7"}}},
       {"mega", "lv7"}},
      {"the catch's burst on its way goes before the level it earned",
       {{0.f, Kind::LevelUp, 1.f, "lv7"}, {0.5f, Kind::Burst, 1.f, "big"}},
       {{0.6f, {"big"}}, {1.5f + rest + 0.05f, {"lv7"}}},
       {"big", "lv7"}},
      {"a burst during a level-up waits for it",
       {{0.f, Kind::LevelUp, 1.f, "lv7"}, {beat + 0.2f, Kind::Burst, 1.f, "big"}},
       {{beat + 0.5f, {"lv7"}}, {beat + 1.f + rest + 0.05f, {"big"}}},
       {"lv7", "big"}},
      {"a newer level takes the place of one waiting",
       {{0.f, Kind::Burst, 2.f, "mega"}, {0.2f, Kind::LevelUp, 1.f, "lv7"}, {0.4f, Kind::LevelUp, 1.f, "lv8"}},
       {{2.f + rest + 0.05f, {"lv8"}}, {3.5f, {}}},
       {"mega", "lv8"}},
      {"a newer level replaces the one showing at once",
       {{0.f, Kind::LevelUp, 2.f, "lv7"}, {beat + 0.5f, Kind::LevelUp, 2.f, "lv8"}},
       {{beat + 0.4f, {"lv7"}}, {beat + 0.55f, {"lv8"}}},
       {"lv7", "lv8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::AutoreleasePool::current();
    Stage stage;
    std::vector<Event> events = c.events;
    std::vector<Look> looks = c.looks;
    float now = 0.f;
    size_t e = 0, l = 0;
    while (e < events.size() || l < looks.size()) {
      const bool eventFirst = e < events.size() && (l >= looks.size() || events[e].at <= looks[l].at);
      const float at = eventFirst ? events[e].at : looks[l].at;
      stage.run(at - now);
      now = at;
      if (eventFirst) {
        stage.add(events[e].kind, events[e].lasts, events[e].name);
        ++e;
      } else {
        EXPECT_EQ(stage.showing(), looks[l].showing) << "at " << looks[l].at << " s";
        ++l;
      }
    }
    stage.run(5.f);
    EXPECT_EQ(stage.order(), c.order);
    EXPECT_EQ(stage.crowdedFrames(), 0) << "two announcements on the stage at once";
    engine::AutoreleasePool::current()->clear();
  }
}

TEST(CelebrationQueue, BannersAndTheGuideHoldTheStage) {
  engine::AutoreleasePool::current();
  {
    Stage stage;
    stage.banner(1.5f, "super");
    stage.add(Kind::Burst, 1.f, "big");
    stage.run(1.4f);
    EXPECT_EQ(stage.showing(), std::vector<std::string>{"super"}) << "the burst waits for the super banner";
    stage.run(0.2f + CelebrationQueue::kRest);
    EXPECT_EQ(stage.showing(), std::vector<std::string>{"big"});
    EXPECT_EQ(stage.crowdedFrames(), 0);
  }
  {
    Stage stage;
    bool guide = false;
    stage.queue().setHold([&guide] { return guide; });
    stage.add(Kind::Burst, 2.f, "mega");
    stage.add(Kind::LevelUp, 1.f, "lv8");
    stage.run(0.5f);
    // The guide comes over the sea: what shows gives way, what waits waits on.
    guide = true;
    stage.queue().clearStage();
    stage.run(3.f);
    EXPECT_TRUE(stage.showing().empty());
    EXPECT_EQ(stage.queue().waitingCount(), 1u);
    guide = false;
    stage.run(CelebrationQueue::kRest + 0.05f);
    EXPECT_EQ(stage.showing(), std::vector<std::string>{"lv8"}) << "after the guide step";
  }
  engine::AutoreleasePool::current()->clear();
}

}  // namespace
