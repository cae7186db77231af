// Action descriptions read into engine actions, checked by the state they
// leave on a node of the running scene after a driven number of frames.
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "LayoutTestEnv.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Action.h"
#include "gex/EditorMgr.h"

namespace {

using gex_layout_test::LayoutTest;

// Gives each case a sprite in a running scene and turns JSON text into an action. A test makes the
// sprite, reads the action, hands it to runAction and only then steps: a driven frame drains the
// pool, and an action that nothing holds would go with it.
class EditorMgrActionsTest : public LayoutTest {
 protected:
  /// A sprite at `start` in the running scene.
  engine::Sprite* target(const engine::Vec2& start = engine::Vec2()) {
    engine::Sprite* s = engine::Sprite::create();
    s->setPosition(start);
    // From here the scene keeps the sprite alive, and because it is the running scene, step()
    // advances the sprite's actions. A test whose action takes the node out of the scene has to
    // retain it first.
    scene()->addChild(s);
    return s;
  }
  engine::FiniteTimeAction* read(const char* text) {
    // Parsing replaces the root left by the previous read, so one document serves a whole table of
    // cases. The parse result is not checked here; callers judge by whether readAction gives an
    // action or nullptr.
    doc.Parse(text);
    return mgr->readAction(doc);
  }
  rapidjson::Document doc;
};

constexpr float kFrame = 1.f / 60.f;

// One row of the table: a fresh sprite goes through prepare, the action read from json is started,
// frames for the given seconds are driven, and check looks at the result. Whatever prepare sets is
// the start state that the relative kinds add to.
struct ActionCase {
  const char* json;
  float seconds;  ///< time driven after starting the action
  std::function<void(engine::Sprite*)> prepare;
  std::function<void(engine::Sprite*)> check;
};

// Fills the prepare slot of rows that start from a plain sprite. The loop calls prepare without
// testing it, and calling an empty std::function throws, so the slot may not be left as nullptr.
void none(engine::Sprite*) {}

// One case per kind of the table (and the key rules that go with it).
TEST_F(EditorMgrActionsTest, EveryKindLeavesItsStateOnTheNode) {
  // Descriptions count time in milliseconds, scales in ten-thousandths and ease rates in
  // thousandths: a scale of 20000 is the factor 2, a rate of 2000 the exponent 2. Rows stopped
  // part-way use a loose tolerance; rows driven past the end expect the final value itself. With
  // the exponent 2, half time gives 0.5 squared = 0.25 for EaseIn and the root of 0.5, about
  // 0.707, for EaseOut.
  const ActionCase cases[] = {
      {R"({"type":"MoveTo","dur":1000,"pos":[100,50]})", 0.5f, none,
       [](engine::Sprite* s) {
         // 30 frames of 1/60 s are half of the 1000 ms, so the sprite is half way from the origin
         // to (100,50). The next row drives the same text past its end, which covers the landing
         // as well as the interpolation.
         EXPECT_NEAR(s->getPositionX(), 50.f, 1.f);
         EXPECT_NEAR(s->getPositionY(), 25.f, 1.f);
       }},
      {R"({"type":"MoveTo","dur":1000,"pos":[100,50]})", 1.1f, none,
       [](engine::Sprite* s) { EXPECT_EQ(s->getPosition(), engine::Vec2(100, 50)); }},
      {R"({"type":"MoveBy","dur":200,"pos":[20,-5]})", 0.3f, [](engine::Sprite* s) { s->setPosition(10, 10); },
       [](engine::Sprite* s) {
         // The offset counts from the prepared position: 10 + 20 = 30 and 10 - 5 = 5. Started at
         // the origin, a MoveBy that behaved like MoveTo would pass unnoticed.
         EXPECT_NEAR(s->getPositionX(), 30.f, 1e-3f);
         EXPECT_NEAR(s->getPositionY(), 5.f, 1e-3f);
       }},
      {R"({"type":"ScaleTo","dur":500,"scale":20000,"scaleY":5000})", 0.25f, none,
       [](engine::Sprite* s) {
         // The axis key beats the common one: x heads for 2 from "scale", y for 0.5 from "scaleY".
         // Half way from 1 that makes 1.5 and 0.75.
         EXPECT_NEAR(s->getScaleX(), 1.5f, 0.05f);
         EXPECT_NEAR(s->getScaleY(), 0.75f, 0.05f);
       }},
      {R"({"type":"ScaleTo","dur":500,"scale":20000,"scaleY":5000})", 0.55f, none,
       [](engine::Sprite* s) {
         EXPECT_FLOAT_EQ(s->getScaleX(), 2.f);
         EXPECT_FLOAT_EQ(s->getScaleY(), 0.5f);
       }},
      {R"({"type":"ScaleBy","dur":100,"scaleX":30000})", 0.2f, [](engine::Sprite* s) { s->setScale(2.f); },
       [](engine::Sprite* s) {
         // Only x has a factor, so it goes from 2 to 2 * 3 = 6. The axis without a key gets the
         // factor 1; reading it as 0 would flatten the sprite.
         EXPECT_FLOAT_EQ(s->getScaleX(), 6.f);
         EXPECT_FLOAT_EQ(s->getScaleY(), 2.f);
       }},
      {R"({"type":"RotateBy","dur":1000,"rotate":90})", 0.5f, none,
       [](engine::Sprite* s) { EXPECT_NEAR(s->getRotation(), 45.f, 1.f); }},
      {R"({"type":"RotateBy","dur":1000,"rotate":90})", 1.1f, [](engine::Sprite* s) { s->setRotation(10.f); },
       [](engine::Sprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 100.f); }},
      {R"({"type":"RotateTo","dur":200,"rotate":30})", 0.3f, none,
       [](engine::Sprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 30.f); }},
      {R"({"type":"JumpTo","dur":1000,"pos":[100,0],"height":50,"jumps":1})", 0.5f, none,
       [](engine::Sprite* s) {
         // Half way through a single jump x has covered half the distance, and the arc is at its
         // top, the full height of 50. The target's y is 0, so nothing is added to that height.
         EXPECT_NEAR(s->getPositionX(), 50.f, 1.5f);
         EXPECT_NEAR(s->getPositionY(), 50.f, 1.5f);
       }},
      {R"({"type":"JumpBy","dur":400,"pos":[30,10],"height":20,"jumps":2})", 0.5f,
       [](engine::Sprite* s) { s->setPosition(5, 5); },
       [](engine::Sprite* s) { EXPECT_EQ(s->getPosition(), engine::Vec2(35, 15)); }},
      {R"({"type":"FadeOut","dur":100})", 0.2f, none, [](engine::Sprite* s) { EXPECT_EQ(s->getOpacity(), 0); }},
      {R"({"type":"FadeIn","dur":100})", 0.2f, [](engine::Sprite* s) { s->setOpacity(0); },
       [](engine::Sprite* s) { EXPECT_EQ(s->getOpacity(), 255); }},
      {R"({"type":"FadeTo","dur":100,"opacity":77})", 0.2f, none,
       [](engine::Sprite* s) { EXPECT_EQ(s->getOpacity(), 77); }},
      {R"({"type":"Hide"})", kFrame, none, [](engine::Sprite* s) { EXPECT_FALSE(s->isVisible()); }},
      {R"({"type":"Show"})", kFrame, [](engine::Sprite* s) { s->setVisible(false); },
       [](engine::Sprite* s) { EXPECT_TRUE(s->isVisible()); }},
      {R"({"type":"ToggleVisibility"})", kFrame, none, [](engine::Sprite* s) { EXPECT_FALSE(s->isVisible()); }},
      {R"({"type":"RemoveSelf"})", kFrame, none, [](engine::Sprite* s) { EXPECT_EQ(s->getParent(), nullptr); }},
      {R"({"type":"RemoveSelf","isClean":false})", kFrame, none,
       [](engine::Sprite* s) { EXPECT_EQ(s->getParent(), nullptr); }},
      {R"({"type":"FlipX","isFlipX":true})", kFrame, none,
       [](engine::Sprite* s) {
         EXPECT_TRUE(s->isFlippedX());
         EXPECT_FALSE(s->isFlippedY());
       }},
      {R"({"type":"FlipY","isFlipY":true})", kFrame, none, [](engine::Sprite* s) { EXPECT_TRUE(s->isFlippedY()); }},
      {R"({"type":"Place","pos":[7,8]})", kFrame, none,
       [](engine::Sprite* s) { EXPECT_EQ(s->getPosition(), engine::Vec2(7, 8)); }},
      {R"({"type":"Sequence","actions":[{"type":"DelayTime","dur":500},{"type":"Hide"}]})", 0.4f, none,
       [](engine::Sprite* s) { EXPECT_TRUE(s->isVisible()); }},
      {R"({"type":"Sequence","actions":[{"type":"DelayTime","dur":500},{"type":"Hide"}]})", 0.6f, none,
       [](engine::Sprite* s) { EXPECT_FALSE(s->isVisible()); }},
      {R"({"type":"Sequence","actions":[{"type":"MoveBy","dur":100,"pos":[10,0]},{"type":"Wobble"},
           {"type":"MoveBy","pos":[10,0]},{"type":"MoveBy","dur":100,"pos":[5,0]}]})", 0.3f, none,
       [](engine::Sprite* s) { EXPECT_FLOAT_EQ(s->getPositionX(), 25.f); }},
      {R"({"type":"Spawn","actions":[{"type":"MoveBy","dur":200,"pos":[10,0]},{"type":"FadeTo","dur":100,"opacity":9}]})",
       0.25f, none,
       [](engine::Sprite* s) {
         // The children run side by side, so 0.25 s is enough for both. One after the other they
         // would need 200 + 100 = 300 ms, and the opacity would not have reached 9 yet.
         EXPECT_FLOAT_EQ(s->getPositionX(), 10.f);
         EXPECT_EQ(s->getOpacity(), 9);
       }},
      {R"({"type":"Repeat","times":3,"sequenceActions":[{"type":"MoveBy","dur":100,"pos":[10,0]}]})", 0.5f, none,
       [](engine::Sprite* s) { EXPECT_NEAR(s->getPositionX(), 30.f, 1e-3f); }},
      {R"({"type":"Repeat","sequenceActions":[{"type":"MoveBy","dur":100,"pos":[10,0]}]})", 0.5f, none,
       [](engine::Sprite* s) { EXPECT_NEAR(s->getPositionX(), 10.f, 1e-3f); }},
      {R"({"type":"Repeat","times":2,"spawnActions":[{"type":"MoveBy","dur":100,"pos":[10,0]},
           {"type":"MoveBy","dur":100,"pos":[0,1]}],"action":{"type":"MoveBy","dur":100,"pos":[99,99]}})",
       0.3f, none, [](engine::Sprite* s) { EXPECT_EQ(s->getPosition(), engine::Vec2(20, 2)); }},
      {R"({"type":"RepeatForever","action":{"type":"MoveBy","dur":100,"pos":[10,0]}})", 0.35f, none,
       [](engine::Sprite* s) {
         // At 10 points per 100 ms, 0.35 s makes three whole passes and half of a fourth. The
         // action count shows that the repeat is still alive after several passes.
         EXPECT_NEAR(s->getPositionX(), 35.f, 1.f);
         EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
       }},
      {R"({"type":"EaseIn","rate":2000,"action":{"type":"MoveTo","dur":1000,"pos":[100,0]}})", 0.5f, none,
       [](engine::Sprite* s) { EXPECT_NEAR(s->getPositionX(), 25.f, 1.5f); }},
      {R"({"type":"EaseOut","rate":2000,"action":{"type":"MoveTo","dur":1000,"pos":[100,0]}})", 0.5f, none,
       [](engine::Sprite* s) { EXPECT_NEAR(s->getPositionX(), 70.7f, 1.5f); }},
      {R"({"type":"CallFunc","event":"shake_done"})", kFrame, none,
       [](engine::Sprite* s) { EXPECT_EQ(s->getNumberOfRunningActions(), 0u); }},
      // Mistyped values read as their defaults.
      {R"({"type":"ScaleTo","dur":100,"scale":"2","scaleX":30000})", 0.2f, none,
       [](engine::Sprite* s) {
         // The string "2" is not taken as a number, so the common scale falls back to 1 and y
         // keeps it. The valid "scaleX" still counts: one mistyped key does not spoil the rest of
         // the description.
         EXPECT_FLOAT_EQ(s->getScaleX(), 3.f);
         EXPECT_FLOAT_EQ(s->getScaleY(), 1.f);
       }},
      {R"({"type":"MoveBy","dur":"long","pos":[4,4]})", kFrame, none,
       [](engine::Sprite* s) { EXPECT_EQ(s->getPosition(), engine::Vec2(4, 4)); }},
      {R"({"type":"Repeat","times":"3","sequenceActions":[{"type":"MoveBy","dur":100,"pos":[10,0]}]})", 0.5f, none,
       [](engine::Sprite* s) { EXPECT_NEAR(s->getPositionX(), 10.f, 1e-3f); }},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.json);
    engine::Sprite* s = target();
    // The RemoveSelf rows take the sprite out of the scene during step(), which drops the scene's
    // reference. Without a reference of its own the test would pass a destroyed node to check.
    s->retain();
    c.prepare(s);
    engine::FiniteTimeAction* action = read(c.json);
    ASSERT_NE(action, nullptr);
    s->runAction(action);
    // Adding 0.5 before the cast rounds to the nearest frame. 1.1 s is meant to be 66 frames, but
    // the float quotient may land just below that and a bare cast would lose one; a time of kFrame
    // gives 1.5 and so one frame.
    step(kFrame, static_cast<int>(c.seconds / kFrame + 0.5f));
    c.check(s);
    // RemoveSelf rows arrive here already detached; for the others this keeps sprites of earlier
    // rows from running along with the next one. The release pairs with the retain above, so the
    // sprite must not be used after it.
    s->removeFromParent();
    s->release();
  }
}

// A container and a wrapper treat a bad child differently. A Sequence skips an unknown entry and
// runs the rest, as the "Wobble" row of the table above shows with 10 + 10 + 5 = 25, while a
// repeat or an ease with an unusable inner action gives no action at all.
TEST_F(EditorMgrActionsTest, UnknownKindsAndUnusableInnerActionsGiveNothing) {
  // The rows go from a bad "type" or root, through wrappers whose "action" is an instant kind or
  // whose rate is missing or mistyped, to kinds lacking a key they cannot do without. A missing
  // "dur" is not among the failures, because it reads as 0.
  const char* cases[] = {
      R"({"type":"Wobble","dur":100})",
      R"({"dur":100})",
      R"({"type":7})",
      R"([{"type":"Show"}])",
      R"({"type":"RepeatForever","action":{"type":"Show"}})",
      R"({"type":"Repeat","times":3,"action":{"type":"Place","pos":[1,1]}})",
      R"({"type":"EaseOut","rate":2000,"action":{"type":"Hide"}})",
      R"({"type":"EaseIn","action":{"type":"MoveBy","dur":100,"pos":[1,1]}})",
      R"({"type":"EaseIn","rate":"2","action":{"type":"MoveBy","dur":100,"pos":[1,1]}})",
      R"({"type":"RepeatForever"})",
      R"({"type":"MoveTo","dur":100})",
      R"({"type":"MoveBy","dur":100,"pos":"there"})",
      R"({"type":"Place","pos":[1]})",
      R"({"type":"RotateBy","dur":100})",
      R"({"type":"JumpBy","dur":100,"pos":[1,1],"height":5})",
      R"({"type":"FadeTo","dur":100})",
      R"({"type":"FlipX","isFlipY":true})",
      R"({"type":"CallFunc"})",
      R"({"type":"Sequence"})",
      R"({"type":"Spawn","actions":{"type":"Show"}})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(read(json), nullptr);
  }
}

// A repeated body that takes no time runs once per frame instead of spinning
// inside the frame.
TEST_F(EditorMgrActionsTest, TimelessRepeatBodiesRunOncePerFrame) {
  struct Case {
    const char* json;
    // Each pass of a body moves the sprite by 1 in x, so the position read here is the number of
    // passes so far.
    std::function<float(engine::Sprite*)> counter;
  };
  // The rows reach a zero duration by different ways: no "dur" in a sequence, a spawn in which
  // nothing takes time, and an explicit 0. With a billion repeats, finishing them inside one frame
  // would stall the test.
  const Case cases[] = {
      {R"({"type":"RepeatForever","sequenceActions":[{"type":"MoveBy","pos":[1,0]}]})",
       [](engine::Sprite* s) { return s->getPositionX(); }},
      {R"({"type":"Repeat","times":1000000000,"spawnActions":[{"type":"MoveBy","pos":[1,0]},{"type":"Show"}]})",
       [](engine::Sprite* s) { return s->getPositionX(); }},
      {R"({"type":"RepeatForever","action":{"type":"MoveBy","dur":0,"pos":[1,0]}})",
       [](engine::Sprite* s) { return s->getPositionX(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::Sprite* s = target();
    engine::FiniteTimeAction* action = read(c.json);
    ASSERT_NE(action, nullptr);
    s->runAction(action);
    step(kFrame, 3);
    // Three frames allow at most three passes. The lower bound is 1 and not 3, so the check does
    // not depend on how the first frame after runAction is counted.
    EXPECT_GE(c.counter(s), 1.f);
    EXPECT_LE(c.counter(s), 3.f);
    s->removeFromParent();
  }
}

TEST_F(EditorMgrActionsTest, DeeplyNestedDescriptionsStopAtTheLimit) {
  std::string json;
  // Ten levels more than the reader follows, so the innermost "Show" lies beyond the limit. The
  // text itself is well formed: as many "]}" are appended as sequences were opened.
  const int depth = gex::EditorMgr::kMaxActionDepth + 10;
  for (int i = 0; i < depth; ++i) json += R"({"type":"Sequence","actions":[)";
  json += R"({"type":"Show"})";
  for (int i = 0; i < depth; ++i) json += "]}";
  engine::FiniteTimeAction* action = read(json.c_str());
  // The innermost levels are dropped; what is left is a valid (empty) sequence.
  ASSERT_NE(action, nullptr);
  engine::Sprite* s = target();
  // Hidden beforehand so that a "Show" read in spite of the limit would give itself away by making
  // the sprite visible.
  s->setVisible(false);
  s->runAction(action);
  step(kFrame, 2);
  EXPECT_FALSE(s->isVisible());
}

TEST_F(EditorMgrActionsTest, FilesGiveOneActionOrAnArrayInOrderOrTogether) {
  engine::Sprite* seq = target();
  // The same array file is read in two ways, on two sprites that run through the same frames.
  // Differences between them can then come only from running the entries in order or together.
  seq->runAction(mgr->readSequenceActionsFormFile("gres/ani/steps.ani"));
  engine::Sprite* spawn = target();
  spawn->runAction(mgr->readSpawnActionsFormFile("gres/ani/steps.ani"));
  engine::Sprite* single = target();
  single->runAction(mgr->readActionFormFile("gres/ani/shake.ani"));
  step(kFrame, 15);  // 0.25 s: the spawn is done, the sequence is still moving
  EXPECT_FLOAT_EQ(spawn->getPositionX(), 20.f);
  EXPECT_EQ(spawn->getOpacity(), 55);
  // After 0.25 s the sequence has done its move but not its fade, so it matches the spawn in x and
  // still lags in opacity. The next 15 frames let the fade finish.
  EXPECT_FLOAT_EQ(seq->getPositionX(), 20.f);
  EXPECT_GT(seq->getOpacity(), 55);
  EXPECT_FLOAT_EQ(single->getPositionX(), 0.f);
  step(kFrame, 15);
  EXPECT_EQ(seq->getOpacity(), 55);

  EXPECT_EQ(mgr->readActionFormFile("gres/ani/no_such.ani"), nullptr);
  EXPECT_EQ(mgr->readSequenceActionsFormFile("gres/ani/shake.ani"), nullptr) << "root is not an array";
  EXPECT_EQ(mgr->readSpawnActionsFormFile("gres/ui/broken.gui"), nullptr);
}

// A file's action is read once: every later read is a copy that runs on its
// own, until the file is purged and read afresh. The call-back keeps the
// manager, so a cached original must not outlive it (the leak check sees it).
TEST_F(EditorMgrActionsTest, FileActionsAreCopiesOfOneReadUntilPurged) {
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "editor_actions_cache.ani").string();
  auto write = [&](int x) {
    // The stream is a temporary, destroyed at the end of the statement. The file is therefore
    // flushed and closed before the next read opens it.
    std::ofstream(path) << R"({"type":"Sequence","actions":[{"type":"MoveTo","dur":100,"pos":[)" << x
                        << R"(,0]},{"type":"CallFunc","event":"moved"}]})";
  };
  write(30);
  engine::FiniteTimeAction* first = mgr->readActionFormFile(path);
  // Held: a frame drains the pool, and this one waits for a later frame.
  engine::RefPtr<engine::FiniteTimeAction> second(mgr->readActionFormFile(path));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second.get());
  engine::Sprite* early = target();
  early->runAction(first);
  // Ten frames are about 0.17 s, enough for the 0.1 s move and the call-back behind it. The second
  // action stays idle meanwhile, so progress shared between the two would show once it starts.
  step(kFrame, 10);
  EXPECT_FLOAT_EQ(early->getPositionX(), 30.f);
  engine::Sprite* late = target();
  late->runAction(second.get());
  // One frame is a sixth of the move, about 5 of the 30 points. A value of 30 would mean that it
  // took over the finished state of the first action.
  step(kFrame, 1);
  EXPECT_GT(late->getPositionX(), 0.f);
  EXPECT_LT(late->getPositionX(), 30.f) << "the second read shares the first one's progress";

  write(70);
  engine::Sprite* cached = target();
  cached->runAction(mgr->readActionFormFile(path));
  // The action read just before is already running on its node and must survive the purge, as both
  // sprites are driven only afterwards. The path has to be the one used for reading.
  EXPECT_TRUE(mgr->purgeUI(path));
  engine::Sprite* fresh = target();
  fresh->runAction(mgr->readActionFormFile(path));
  step(kFrame, 10);
  EXPECT_FLOAT_EQ(cached->getPositionX(), 30.f) << "the document stays as read until purged";
  EXPECT_FLOAT_EQ(fresh->getPositionX(), 70.f);
  std::filesystem::remove(path);
}

// Every action key of an element starts its action at once, so all run together.
TEST_F(EditorMgrActionsTest, ElementActionKeysAllStartOnTheNode) {
  loadIntoScene("gres/ani/element_actions.gui");
  engine::Node* mover = widget("mover");
  ASSERT_NE(mover, nullptr);
  // Counted before any frame is driven, so that short actions cannot have finished and left the
  // list yet.
  EXPECT_EQ(mover->getNumberOfRunningActions(), 6u);
  step(kFrame, 66);
  // The start at 100 plus two shifts of 20 gives 140. A key that replaced another key's action
  // instead of running beside it would leave one shift out.
  EXPECT_NEAR(mover->getPositionX(), 100.f + 20.f + 20.f, 1e-3f);
  EXPECT_EQ(mover->getOpacity(), 55);
  EXPECT_FALSE(mover->isVisible());
  EXPECT_FLOAT_EQ(mover->getRotation(), 90.f);
}

}  // namespace
