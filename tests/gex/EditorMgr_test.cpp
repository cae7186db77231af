// Layout loading: the keys every element may carry and their order, name
// registration (first wins, children before parents, the prefix of embedded
// files), files that embed themselves, and broken or mistyped input.
#include "gex/EditorMgr.h"

#include <functional>
#include <string>

#include "LayoutTestEnv.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ActionManager.h"
#include "engine/scheduler/Scheduler.h"
#include "gex/ExNode.h"
#include "gex/Helpers.h"

namespace {

using gex_layout_test::LayoutTest;

class EditorMgrTest : public LayoutTest {};

// Gives nullptr for a node that is not a sprite. Mirroring and display frames can only be read
// through this cast, because the generic node has neither.
engine::Sprite* spriteOf(engine::Node* n) { return dynamic_cast<engine::Sprite*>(n); }

struct KeyCase {
  const char* name;
  std::function<void(engine::Node*)> check;
};

// Each element of keys.gui exercises one key (or one clash between keys).
TEST_F(EditorMgrTest, ElementKeysGiveTheNodeTheirValues) {
  // The returned holder is the parent under which the layout's root elements were placed; the loop
  // at the end compares every node's parent with it.
  engine::Node* holder = loadIntoScene("gres/ui/keys.gui");
  ASSERT_NE(widget("plain"), nullptr) << "the sheet named in \"plists\" was loaded before the sprite";
  // A sprite whose frame is missing still exists and shows the placeholder, so a non-null node is
  // not enough to prove that the sheet was there in time.
  EXPECT_NE(spriteOf(widget("plain"))->getDisplayFrame(), gex::safeSpriteFrame("error.png"));

  const KeyCase cases[] = {
      {"plain",
       [](engine::Node* n) {
         // The baseline for an element without any of these keys. The anchor is the one value that
         // depends on the kind, which is why it is 0.5 here and not 0.
         EXPECT_EQ(n->getPosition(), engine::Vec2(0, 0));
         EXPECT_EQ(n->getLocalZOrder(), 0);
         EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));  // the kind's default
         EXPECT_TRUE(n->isVisible());
         EXPECT_EQ(n->getTag(), -1);
       }},
      {"rot45", [](engine::Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 45.f); }},
      {"rotation30", [](engine::Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 30.f); }},
      {"scale_wins",
       [](engine::Node* n) {
         EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
         EXPECT_FLOAT_EQ(n->getScaleY(), 2.f);
       }},
      {"scale_axes",
       [](engine::Node* n) {
         EXPECT_FLOAT_EQ(n->getScaleX(), 0.5f);
         EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);
       }},
      {"visible_0", [](engine::Node* n) { EXPECT_FALSE(n->isVisible()); }},
      {"visible_false", [](engine::Node* n) { EXPECT_FALSE(n->isVisible()); }},
      {"visible_2", [](engine::Node* n) { EXPECT_TRUE(n->isVisible()); }},
      {"flip_1",
       [](engine::Node* n) {
         // The four flip rows together read like two bits: 1 mirrors x, 2 mirrors y, 3 does both,
         // and 4 sets neither bit and so mirrors nothing. Both axes are checked each time to catch
         // a swap.
         EXPECT_TRUE(spriteOf(n)->isFlippedX());
         EXPECT_FALSE(spriteOf(n)->isFlippedY());
       }},
      {"flip_2",
       [](engine::Node* n) {
         EXPECT_FALSE(spriteOf(n)->isFlippedX());
         EXPECT_TRUE(spriteOf(n)->isFlippedY());
       }},
      {"flip_3",
       [](engine::Node* n) {
         EXPECT_TRUE(spriteOf(n)->isFlippedX());
         EXPECT_TRUE(spriteOf(n)->isFlippedY());
       }},
      {"flip_4",
       [](engine::Node* n) {
         EXPECT_FALSE(spriteOf(n)->isFlippedX());
         EXPECT_FALSE(spriteOf(n)->isFlippedY());
       }},
      {"label_flip",
       [](engine::Node* n) {
         // Labels have no mirroring; "flip" must not turn into a negative scale either.
         EXPECT_FLOAT_EQ(n->getScaleX(), 1.f);
         EXPECT_FLOAT_EQ(n->getScaleY(), 1.f);
       }},
      {"button_flip",
       [](engine::Node* n) {
         // The button itself cannot be mirrored, so the flip is passed on to its back sprite. The
         // axes must not get mixed up on the way.
         auto* back = spriteOf(static_cast<gex::ExNode*>(n)->getBack());
         ASSERT_NE(back, nullptr);
         EXPECT_TRUE(back->isFlippedY());
         EXPECT_FALSE(back->isFlippedX());
       }},
      {"anchored", [](engine::Node* n) { EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(0.25f, 0.75f)); }},
      {"placed",
       [](engine::Node* n) {
         EXPECT_EQ(n->getPosition(), engine::Vec2(120, -40));
         EXPECT_EQ(n->getLocalZOrder(), 4);
         EXPECT_EQ(n->getTag(), 7);
       }},
      {"tinted",
       [](engine::Node* n) {
         EXPECT_EQ(n->getColor(), engine::Color3B(10, 20, 30));
         EXPECT_EQ(n->getOpacity(), 128);
         // Colour is handed down to children while opacity is not, so the two switches have to be
         // read independently. Checking both with different values catches one being copied to the
         // other.
         EXPECT_TRUE(n->isCascadeColorEnabled());
         EXPECT_FALSE(n->isCascadeOpacityEnabled());
       }},
      {"layer",
       [](engine::Node* n) {
         // A colour layer is placed by its anchor like the other elements.
         EXPECT_EQ(n->getBoundingBox(), engine::Rect(80, 90, 40, 20));
       }},
      {"grey", [](engine::Node* n) { EXPECT_TRUE(gex::getSpriteIsGray(spriteOf(n))); }},
      {"wrong_types",
       [](engine::Node* n) {
         // Values of the wrong type act like absent ones, so position, z-order, anchor, visibility
         // and tag match the "plain" row. The element is still built: bad keys cost only their own
         // effect, not the node.
         EXPECT_EQ(n->getPosition(), engine::Vec2(0, 0));
         EXPECT_EQ(n->getLocalZOrder(), 0);
         EXPECT_FLOAT_EQ(n->getScaleX(), 1.f);
         EXPECT_FLOAT_EQ(n->getScaleY(), 1.f);
         EXPECT_TRUE(n->isVisible());
         EXPECT_EQ(n->getColor(), engine::Color3B(255, 255, 255));
         EXPECT_EQ(n->getOpacity(), 255);
         EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
         // "rotate" is present, so "rotation" is not read even though "rotate" is unusable.
         EXPECT_FLOAT_EQ(n->getRotation(), 0.f);
         EXPECT_EQ(n->getTag(), -1);
         EXPECT_FALSE(spriteOf(n)->isFlippedX());
         EXPECT_TRUE(n->getChildren().empty());
         EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
       }},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node* n = widget(c.name);
    ASSERT_NE(n, nullptr);
    // Each name in the table belongs to a root element, so its parent is the holder itself and not
    // some other element.
    EXPECT_EQ(n->getParent(), holder);
    c.check(n);
  }
  EXPECT_FALSE(registered("not_an_array"));
}

TEST_F(EditorMgrTest, ChildrenAreAddedWithTheirOwnZOrderAndTag) {
  loadIntoScene("gres/ui/keys.gui");
  engine::Node* parent = widget("parent");
  ASSERT_NE(parent, nullptr);
  const auto& kids = parent->getChildren();
  // A fatal check, because the lines below index the list directly.
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0], widget("child_below"));
  // The list is expected in drawing order: the child at -3 comes first and the one at 2 last, with
  // the plain child between them. A child whose z-order got lost on adding would break that order.
  EXPECT_EQ(kids[0]->getLocalZOrder(), -3);
  EXPECT_EQ(kids[0]->getTag(), 12);
  EXPECT_EQ(kids[1], widget("child_plain"));
  EXPECT_EQ(kids[2], widget("child_above"));
  EXPECT_EQ(kids[2]->getLocalZOrder(), 2);
}

TEST_F(EditorMgrTest, RootArrayAddsEachElementInFileOrder) {
  engine::Node* holder = loadIntoScene("gres/ui/root_array.gui");
  ASSERT_EQ(holder->getChildrenCount(), 3u);
  // The tags 1, 2 and 3 identify the elements without names. Tag i + 1 at index i means that
  // nothing was skipped or reordered.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(holder->getChildren()[static_cast<size_t>(i)]->getTag(), i + 1);
}

// names.gui holds three "title"s, an embedded file, an embedded editor tree,
// an unknown kind and elements missing their type or name.
TEST_F(EditorMgrTest, NamesRegisterFirstComeChildBeforeParentWithEmbeddingPrefix) {
  engine::Node* holder = loadIntoScene("gres/ui/names.gui");

  ASSERT_NE(widget("title"), nullptr);
  // The tags tell the three elements apart: the map can hold only one node for "title", and 2 is
  // the tag of the one that has to win.
  EXPECT_EQ(widget("title")->getTag(), 2) << "the child registers before its parent and before later siblings";

  struct Expect {
    const char* name;
    // False for elements that registered a name but built no node, so a lookup by name alone does
    // not prove that something is on screen.
    bool hasNode;
  };
  // The prefix is the name of the embedding element. An embedded button is found as
  // "shop-buy_btn", but "back_pic", "small_root" and "small_child" keep their plain names. Code
  // that looks widgets up relies on these exact strings.
  const Expect expected[] = {
      {"shop", true},          {"shop-buy_btn", true},    {"shop-box", true},
      {"shop-icon", true},     {"shop-back_btn", true},   {"back_pic", true},
      {"shop-inner_editor", true}, {"small_root", true},  {"small_child", true},
      {"nowhere", true},       {"bogus", false},          {"named_sibling", true},
      {"embedded_root", true}, {"ed_root", true},         {"ed_child", true},
      {"editor_missing", false},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(registered(e.name));
    EXPECT_EQ(widget(e.name) != nullptr, e.hasNode);
  }
  // The counterparts of the table above: embedded names without their prefix, and plain names that
  // must not get one. "bogus_child" is absent because an element that builds no node does not have
  // its children read.
  const char* absent[] = {"buy_btn", "shop-back_pic", "shop-small_root", "bogus_child", "typeless", ""};
  for (const char* name : absent) EXPECT_FALSE(registered(name)) << name;

  EXPECT_EQ(widget("shop-buy_btn")->getParent(), widget("shop"));
  EXPECT_EQ(widget("shop-buy_btn")->getTag(), 21);
  // The typed accessors check the class: the same widget answers as a button and gives nullptr
  // when asked for as a sprite.
  EXPECT_EQ(mgr->getWidget("shop-buy_btn").asExNode(), widget("shop-buy_btn"));
  EXPECT_EQ(mgr->getWidget("shop-buy_btn").asSprite(), nullptr);
  // The back node is a widget in its own right, and the name and the button must lead to the same
  // object, not to two copies.
  EXPECT_EQ(static_cast<gex::ExNode*>(widget("shop-back_btn"))->getBack(), widget("back_pic"));
  // The root of an editor tree stands for the element and takes the element's keys.
  EXPECT_EQ(widget("embedded_root"), widget("ed_root"));
  EXPECT_EQ(widget("ed_root")->getParent(), holder);
  EXPECT_EQ(widget("ed_root")->getPosition(), engine::Vec2(50, 60));
  EXPECT_EQ(widget("ed_root")->getLocalZOrder(), 0);
  // Only the child with a usable type was added. The one without a type is dropped silently and
  // does not stop its siblings from being read.
  ASSERT_EQ(widget("typeless_parent")->getChildrenCount(), 1u);
  EXPECT_EQ(widget("typeless_parent")->getChildren()[0], widget("named_sibling"));
  EXPECT_EQ(widget("nowhere")->getChildrenCount(), 0u);
}

TEST_F(EditorMgrTest, LoadClearsTheMapAndFileReadsAddToIt) {
  loadIntoScene("gres/ui/root_array.gui");
  // The second load starts with an empty map, so names of the earlier layout disappear even though
  // the test never removed them.
  loadIntoScene("gres/ui/single.gui");
  EXPECT_FALSE(registered("first"));
  EXPECT_TRUE(registered("lone"));

  // Single reads return a node without a parent, so the test holds it in a RefPtr. They also leave
  // the map as it is and add to it, which the later check on "lone" confirms.
  engine::RefPtr<engine::Node> loose(mgr->readUIFormFile("gres/ui/root_array.gui"));
  EXPECT_EQ(loose.get(), nullptr) << "a file read on its own needs one root element";
  engine::RefPtr<engine::Node> tree(mgr->readUIFormFile("gres/ui/editor_part.gui"));
  ASSERT_NE(tree.get(), nullptr);
  EXPECT_EQ(tree->getParent(), nullptr);
  EXPECT_TRUE(registered("lone"));
  EXPECT_EQ(widget("ed_root"), tree.get());

  engine::RefPtr<engine::Node> bare(mgr->readNodeFormFile("gres/ui/editor_part.gui"));
  ASSERT_NE(bare.get(), nullptr);
  // Reading the same file again builds a new node. The tree made by the first read stays untouched
  // and can be used next to it.
  EXPECT_NE(bare.get(), tree.get());
  EXPECT_EQ(bare->getChildrenCount(), 0u) << "readNode builds no children";
  EXPECT_EQ(bare->getPosition(), engine::Vec2(1, 1));
  EXPECT_EQ(bare->getLocalZOrder(), 5);

  // The file was read twice but is kept once, so one purge removes it and a second finds nothing.
  // The return value says whether there was anything to drop.
  EXPECT_TRUE(mgr->purgeUI("gres/ui/editor_part.gui"));
  EXPECT_FALSE(mgr->purgeUI("gres/ui/editor_part.gui"));
}

// A layout that embeds itself, directly or through another file, or a chain
// deeper than the limit, ends with no node instead of recursing for ever.
TEST_F(EditorMgrTest, EmbeddingLoopsAndDeepChainsEndWithNoNode) {
  loadIntoScene("gres/ui/self_gui.gui");
  ASSERT_NE(widget("self"), nullptr);
  // The element that closes the loop still registers its name and then gets no node. The limit
  // thus shows up as a null widget and not as a missing name.
  EXPECT_TRUE(registered("self_editor"));
  EXPECT_EQ(widget("self_editor"), nullptr);
  EXPECT_EQ(widget("self")->getChildrenCount(), 0u);

  loadIntoScene("gres/ui/loop_a.gui");
  ASSERT_NE(widget("b"), nullptr);
  // An embedding element of this kind is replaced by the root of the file it names, so both names
  // lead to one node. The loop ends one step later, at "to_a".
  EXPECT_EQ(widget("to_b"), widget("b"));
  EXPECT_TRUE(registered("to_a"));
  EXPECT_EQ(widget("to_a"), nullptr);

  loadIntoScene("gres/ui/deep_0.gui");
  // The outermost file counts as the first level, and each registered link adds one. A prefix
  // holds only the direct embedder, so the names run "deep_0-deep_1", "deep_1-deep_2" and so on.
  // With a limit of 4, the last one found would be "deep_2-deep_3", giving 1 + 3 = 4.
  int depth = 1;
  // The loop bound also caps the result at 10, so a limit above that could not be measured here.
  for (int i = 1; i < 10; ++i) {
    const std::string next = "deep_" + std::to_string(i - 1) + "-deep_" + std::to_string(i);
    if (!registered(next)) break;
    ++depth;
  }
  EXPECT_EQ(depth, gex::EditorMgr::kMaxEmbedDepth);
}

struct BrokenCase {
  const char* path;
  const char* what;
};

TEST_F(EditorMgrTest, BrokenOrMissingFilesAddNothing) {
  // The rows fail at different stages: the text does not parse, it parses but has the wrong kind
  // of root, or there is no text at all. Callers see the same outcome for all of them.
  const BrokenCase cases[] = {
      {"gres/ui/broken.gui", "cut-off JSON"},
      {"gres/ui/number_root.gui", "root neither object nor array"},
      {"gres/ui/no_such_file.gui", "missing file"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Node* holder = loadIntoScene(c.path);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_TRUE(mgr->getWidgets().empty());
    // The single reads go through the same failures as loading and answer with nullptr, so a
    // caller has to test the result before using it.
    EXPECT_EQ(mgr->readUIFormFile(c.path), nullptr);
    EXPECT_EQ(mgr->readNodeFormFile(c.path), nullptr);
  }
}

TEST_F(EditorMgrTest, NodesTakeTheManagersClocksWhenSet) {
  engine::RefPtr<engine::Scheduler> clock(engine::Scheduler::create());
  engine::RefPtr<engine::ActionManager> actions(engine::ActionManager::create());
  mgr->setScheduler(clock.get());
  mgr->setActionManager(actions.get());
  loadIntoScene("gres/ui/part.gui");
  // These names carry no prefix because the file is loaded directly here and not embedded.
  // Children and a button's back are in the list too, since setting the clocks on the root alone
  // would leave the nodes below it on the director's time.
  for (const char* name : {"buy_btn", "box", "icon", "back_btn", "back_pic", "small_root"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(widget(name), nullptr);
    EXPECT_EQ(widget(name)->getScheduler(), clock.get());
    EXPECT_EQ(widget(name)->getActionManager(), actions.get());
  }
  // An emitter steps with the manager's clock only, not with the director's.
  loadIntoScene("gres/ui/clock_particles.gui");
  auto* sparks = dynamic_cast<engine::ParticleSystemQuad*>(widget("sparks"));
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->getScheduler(), clock.get());
  // Ten frames of the director's clock must leave the emitter untouched. The same ten steps are
  // then given to the manager's clock by hand, so the clock is the only difference between 0
  // particles and some.
  step(1.f / 60.f, 10);
  EXPECT_EQ(sparks->getParticleCount(), 0u);
  for (int i = 0; i < 10; ++i) clock->update(1.f / 60.f);
  EXPECT_GT(sparks->getParticleCount(), 0u);

  // Passing nullptr returns the manager to the default clocks. It affects nodes built from now on,
  // which is why a new layout is loaded before the check.
  mgr->setScheduler(nullptr);
  mgr->setActionManager(nullptr);
  loadIntoScene("gres/ui/single.gui");
  EXPECT_EQ(widget("lone")->getScheduler(), engine::Director::getInstance()->getScheduler());
}

}  // namespace
