// The event bus: listeners run in registration order from a snapshot taken
// when the post begins, and each still has to be registered at its turn.
#include "gex/EventMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Integer.h"

namespace {

using gex::EventMgr;

// Writes its name to a log that several listeners share, so the call order across them reads as
// one string. The onCall hook runs last in onEvent, after lastArg and calls are set, so a hook
// that reads calls already sees the current call counted.
class Listener : public engine::Ref {
 public:
  Listener(std::string name, std::vector<std::string>* log) : _name(std::move(name)), _log(log) {}
  void onEvent(engine::Ref* arg) {
    _log->push_back(_name);
    lastArg = arg;
    ++calls;
    if (onCall) onCall(arg);
  }
  // The added quote tells this call-back from onEvent: listener a logs a' here and a there.
  void onOther(engine::Ref*) { _log->push_back(_name + "'"); }

  std::function<void(engine::Ref*)> onCall;
  engine::Ref* lastArg = nullptr;
  int calls = 0;

 private:
  std::string _name;
  std::vector<std::string>* _log;
};

const gex::EventCallback kOn = GEX_EVENT_SELECTOR(Listener::onEvent);
const gex::EventCallback kOther = GEX_EVENT_SELECTOR(Listener::onOther);
constexpr int kId = 4;

// The space goes in only once out has text, so the entries a and b give "a b" with nothing before
// or after.
std::string joined(const std::vector<std::string>& log) {
  std::string out;
  for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
  return out;
}

// One scenario, posted twice on the same id: the first post shows what a change does to the
// running dispatch, the second what it leaves behind.
struct DispatchCase {
  const char* what;
  /// Registers a, b (and whatever else) and sets their behaviour.
  std::function<void(EventMgr&, Listener& a, Listener& b, Listener& c)> setUp;
  const char* firstPost;
  const char* secondPost;
  // Expected result of hasEvent after the second post; removing the last registration of an id
  // must remove the id too.
  bool idLeftAfter;
};

TEST(EventMgrTest, DispatchRulesDuringAPost) {
  const DispatchCase cases[] = {
      {"listeners run in registration order",
       [](EventMgr& bus, Listener& a, Listener& b, Listener&) {
         bus.addEvent(kId, &a, kOn);
         bus.addEvent(kId, &b, kOn);
       },
       "a b", "a b", true},
      {"a removes b, registered after it: b is skipped at once",
       [](EventMgr& bus, Listener& a, Listener& b, Listener&) {
         bus.addEvent(kId, &a, kOn);
         bus.addEvent(kId, &b, kOn);
         // b is in the snapshot but no longer registered when its turn comes. The second post
         // repeats this removal with b already gone, which must do no harm.
         a.onCall = [&bus, &b](engine::Ref*) { bus.removeEvent(kId, &b, kOn); };
       },
       "a", "a", true},
      {"a adds c: c is called from the next post on",
       [](EventMgr& bus, Listener& a, Listener& b, Listener& c) {
         bus.addEvent(kId, &a, kOn);
         bus.addEvent(kId, &b, kOn);
         a.onCall = [&bus, &a, &c](engine::Ref*) {
           // calls is already 1 when the hook runs in the first post. Without the guard the second
           // post would register c once more.
           if (a.calls == 1) bus.addEvent(kId, &c, kOn);
         };
       },
       "a b", "a b c", true},
      {"a removes itself during its call: b still runs",
       [](EventMgr& bus, Listener& a, Listener& b, Listener&) {
         bus.addEvent(kId, &a, kOn);
         bus.addEvent(kId, &b, kOn);
         // Removing the entry that is being run must not shift b out of its turn; only the second
         // post shows a missing.
         a.onCall = [&bus, &a](engine::Ref*) { bus.removeEvent(kId, &a, kOn); };
       },
       "a b", "b", true},
      {"the last listener removes itself: the id disappears",
       [](EventMgr& bus, Listener& a, Listener&, Listener&) {
         bus.addEvent(kId, &a, kOn);
         a.onCall = [&bus, &a](engine::Ref*) { bus.removeEvent(kId, &a, kOn); };
       },
       "a", "", false},
      {"a removes everyone: the dispatch ends",
       [](EventMgr& bus, Listener& a, Listener& b, Listener& c) {
         bus.addEvent(kId, &a, kOn);
         bus.addEvent(kId, &b, kOn);
         bus.addEvent(kId, &c, kOn);
         a.onCall = [&bus, &a, &b, &c](engine::Ref*) {
           // All three are in the snapshot, yet b and c fail the check at their turns, so the log
           // stops after a.
           bus.removeEvent(kId, &a, kOn);
           bus.removeEvent(kId, &b, kOn);
           bus.removeEvent(kId, &c, kOn);
         };
       },
       "a", "", false},
      {"b removed and added again before its turn is called once, as the new registration",
       [](EventMgr& bus, Listener& a, Listener& b, Listener&) {
         bus.addEvent(kId, &a, kOn);
         bus.addEvent(kId, &b, kOn);
         a.onCall = [&bus, &a, &b](engine::Ref*) {
           // In the second post calls is 2, so the registrations stay as the first post left them.
           // In the first, the new b must not run in addition to its snapshot entry, or the log
           // would read "a b b".
           if (a.calls > 1) return;
           bus.removeEvent(kId, &b, kOn);
           bus.addEvent(kId, &b, kOn);
         };
       },
       "a b", "a b", true},
      {"the same pair twice is called twice",
       [](EventMgr& bus, Listener& a, Listener&, Listener&) {
         bus.addEvent(kId, &a, kOn);
         // Equal pairs are kept as separate entries, not merged.
         bus.addEvent(kId, &a, kOn);
       },
       "a a", "a a", true},
      {"one target with two call-backs: removing one keeps the other",
       [](EventMgr& bus, Listener& a, Listener&, Listener&) {
         bus.addEvent(kId, &a, kOn);
         bus.addEvent(kId, &a, kOther);
         // A removal matches the call-back as well as the target; matching the target alone would
         // drop kOn too.
         bus.removeEvent(kId, &a, kOther);
       },
       "a", "a", true},
      {"removing what was never added changes nothing",
       [](EventMgr& bus, Listener& a, Listener& b, Listener&) {
         bus.addEvent(kId, &a, kOn);
         // Two near misses: the right id with a target that was not added, then the right pair
         // under id 5.
         bus.removeEvent(kId, &b, kOn);
         bus.removeEvent(kId + 1, &a, kOn);
       },
       "a", "a", true},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    // Declared before the bus, so the listeners outlive it: locals are destroyed in reverse order.
    Listener a("a", &log), b("b", &log), cl("c", &log);
    EventMgr bus;
    c.setUp(bus, a, b, cl);
    bus.postEvent(kId);
    EXPECT_EQ(joined(log), c.firstPost);
    log.clear();
    bus.postEvent(kId);
    EXPECT_EQ(joined(log), c.secondPost);
    EXPECT_EQ(bus.hasEvent(kId), c.idLeftAfter);
  }
}

TEST(EventMgrTest, DoubleRegistrationNeedsTwoRemovals) {
  std::vector<std::string> log;
  Listener a("a", &log);
  EventMgr bus;
  bus.addEvent(kId, &a, kOn);
  bus.addEvent(kId, &a, kOn);
  // Takes away one of the two equal entries, leaving a count of 1 and a single call in the next
  // post.
  bus.removeEvent(kId, &a, kOn);
  EXPECT_EQ(bus.countEvent(kId), 1u);
  bus.postEvent(kId);
  EXPECT_EQ(joined(log), "a");
  bus.removeEvent(kId, &a, kOn);
  EXPECT_FALSE(bus.hasEvent(kId));
}

TEST(EventMgrTest, IdsAreSeparateAndArgumentsPassThrough) {
  std::vector<std::string> log;
  Listener a("a", &log), b("b", &log);
  EventMgr bus;
  bus.addEvent(gex::EVT_NODE_CLICK, &a, kOn);
  bus.addEvent(gex::EVT_NODE_ENDED, &b, kOn);
  engine::RefPtr<engine::Integer> value(engine::Integer::create(7));
  bus.postEvent(gex::EVT_NODE_CLICK, value.get());
  EXPECT_EQ(joined(log), "a");
  EXPECT_EQ(a.lastArg, value.get());
  // Starts from a non-null value, so the null seen below must come from the post and not from the
  // initial value of lastArg.
  b.lastArg = &a;
  bus.postEvent(gex::EVT_NODE_ENDED);
  EXPECT_EQ(b.lastArg, nullptr) << "a post without argument passes none";
  log.clear();
  // Nothing is registered under this id; the post must simply return.
  bus.postEvent(99);
  EXPECT_TRUE(log.empty());
}

// A listener drops the last reference to the argument (a dialog closing
// itself); the listeners after it still get a live object.
TEST(EventMgrTest, ArgumentLivesUntilTheDispatchReturns) {
  std::vector<std::string> log;
  Listener a("a", &log), b("b", &log);
  auto* dialog = new Listener("dialog", &log);  // one reference, owned here
  EventMgr bus;
  bus.addEvent(kId, &a, kOn);
  bus.addEvent(kId, &b, kOn);
  // Gives up the test's own reference, so dialog must not be used once the post has returned.
  a.onCall = [](engine::Ref* arg) { arg->release(); };
  unsigned countSeenByB = 0;
  b.onCall = [&countSeenByB](engine::Ref* arg) { countSeenByB = arg->getReferenceCount(); };
  bus.postEvent(kId, dialog);
  EXPECT_EQ(joined(log), "a b");
  // The count goes from 1 to 2 when the bus takes its reference, and back to 1 when a releases.
  EXPECT_EQ(countSeenByB, 1u) << "only the bus still holds it";
}

// The owner of a bus may be destroyed by one of its listeners; the rest of
// that dispatch is dropped instead of touching the dead bus.
TEST(EventMgrTest, BusDeletedByAListenerEndsTheDispatch) {
  std::vector<std::string> log;
  Listener a("a", &log), b("b", &log);
  auto* bus = new EventMgr();
  bus->addEvent(kId, &a, kOn);
  bus->addEvent(kId, &b, kOn);
  // Captures the pointer by reference, so the hook can null the test's variable; the check at the
  // end then proves that the deletion took place.
  a.onCall = [&bus](engine::Ref*) {
    delete bus;
    bus = nullptr;
  };
  bus->postEvent(kId);
  EXPECT_EQ(joined(log), "a");
  EXPECT_EQ(bus, nullptr);
}

TEST(EventMgrTest, GlobalBusIsOneInstanceUntilPurged) {
  EventMgr* first = EventMgr::sharedEventMgr();
  EXPECT_EQ(EventMgr::sharedEventMgr(), first);
  std::vector<std::string> log;
  Listener a("a", &log);
  first->addEvent(gex::EVT_SDK_PAY, &a, kOn);
  EventMgr::purgeEventMgr();
  // This call makes a new bus. It could land at the old address, so the lost registration is the
  // evidence here, not a different pointer.
  EventMgr::sharedEventMgr()->postEvent(gex::EVT_SDK_PAY);
  EXPECT_TRUE(log.empty()) << "registrations go with the purged bus";
  // Leaves no global bus behind for later tests.
  EventMgr::purgeEventMgr();
}

}  // namespace
