// The animation and action files end the way the play scene relies on:
// one-shot effects take themselves away, pooled nodes and labels stay (the
// labels end hidden), shakes return the sea to where it was.
#include <gtest/gtest.h>

#include <string>

#include "ActionShape.h"
#include "ContentEnv.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"
#include "gex/EditorMgr.h"

namespace {

using content_test::document;

TEST(ContentActions, ActionFilesBuildAndEndAsTheSceneNeeds) {
  gex::EditorMgr* mgr = gex::EditorMgr::sharedEditorMgr();
  for (const char* path : {"gres/ani/back_shake.ani", "gres/ani/mega_shake.ani", "gres/ani/combo_sp.ani",
                           "gres/ani/label_coin.ani", "gres/ani/level_up.ani"}) {
    EXPECT_TRUE(document(path).IsObject()) << path << ": not one action object";
    EXPECT_TRUE(mgr->readActionFormFile(path)) << path << ": builds no action";
  }
  // The amount labels are pooled: the action ends by hiding the label, never by removing it.
  const rapidjson::Value& label = document("gres/ani/label_coin.ani");
  EXPECT_TRUE(content_test::endsWith({&label}, "Hide")) << "gres/ani/label_coin.ani: does not end hidden";
  EXPECT_FALSE(content_test::contains(label, "RemoveSelf")) << "gres/ani/label_coin.ani: removes a pooled label";
  EXPECT_TRUE(content_test::endsWith({&document("gres/ani/level_up.ani")}, "RemoveSelf"))
      << "gres/ani/level_up.ani: the level-up display never goes away";
  // The shakes run on the whole sea (two may run together), so each must end where it started.
  for (const char* path : {"gres/ani/back_shake.ani", "gres/ani/mega_shake.ani"}) {
    int dx = 0, dy = 0;
    const rapidjson::Value& shake = document(path);
    content_test::sumMoves(shake, &dx, &dy);
    EXPECT_EQ(dx, 0) << path << ": the sea ends moved sideways";
    EXPECT_EQ(dy, 0) << path << ": the sea ends moved up or down";
    for (const char* absolute : {"MoveTo", "Place", "RemoveSelf", "Hide"}) {
      EXPECT_FALSE(content_test::contains(shake, absolute)) << path << ": uses " << absolute;
    }
  }
  // The combo counter pops and must come back to its own size.
  EXPECT_EQ(content_test::finalScale(document("gres/ani/combo_sp.ani")), 10000)
      << "gres/ani/combo_sp.ani: the combo label does not end at scale 1";
}

TEST(ContentActions, EffectTreesBuildAndOneShotsRemoveThemselves) {
  gex::EditorMgr* mgr = gex::EditorMgr::sharedEditorMgr();
  struct Tree {
    const char* path;
    bool rootOnly;        ///< read with readNodeFormFile: children would be lost
    bool removesItself;   ///< nothing else takes it away
  };
  const Tree trees[] = {
      {"gres/ani/node_coin.ani", false, false},      {"gres/ani/node_super.ani", false, false},
      {"gres/ani/node_frozen_began.ani", false, false}, {"gres/ani/node_frozen_end.ani", false, true},
      {"gres/ani/ef_super.gui", false, true},        {"gres/ani/node_vortex.ani", true, true},
      {"gres/ani/node_change.ani", true, true},
  };
  for (const Tree& t : trees) {
    const rapidjson::Value& root = document(t.path);
    ASSERT_TRUE(root.IsObject()) << t.path << ": not one element";
    engine::Node* node = t.rootOnly ? mgr->readNodeFormFile(t.path) : mgr->readUIFormFile(t.path);
    EXPECT_TRUE(node) << t.path << ": builds no node";
    if (t.rootOnly) {
      EXPECT_FALSE(root.HasMember("children")) << t.path << ": children are never built";
    }
    const bool removes = content_test::endsWith(content_test::elementActions(root), "RemoveSelf");
    EXPECT_EQ(removes, t.removesItself)
        << t.path << (t.removesItself ? ": never removes itself" : ": removes itself, but the scene owns it");
  }
  // Flying coins are pooled and spread by their height.
  engine::Node* coin = mgr->readUIFormFile("gres/ani/node_coin.ani");
  ASSERT_TRUE(coin);
  EXPECT_GE(coin->getContentSize().height, 1.f) << "gres/ani/node_coin.ani: the coin has no height";
}

}  // namespace
