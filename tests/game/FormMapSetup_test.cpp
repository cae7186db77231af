// The play scene as it is built and as it runs: its layout, cannons, badges
// and counters; the opening gift over a frozen sea; the private clock that
// a dialog stops (fish, bullets, timers and the frame update's dt) while the
// dialog runs on the normal clock; the sea floor that changes to another
// picture, each with its drifting caustic light and the kelp floor with its
// kelp, drawn and read back; leaving and coming back; the back key.
#include "game/FormMap.h"

#include <gtest/gtest.h>

#include <set>

#include "PlayTestEnv.h"
#include "SeaTestEnv.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Bullet.h"
#include "game/CausticLight.h"
#include "game/Fish.h"
#include "game/SeaDepth.h"
#include "game/SeaFloor.h"
#include "game/ItemBuff.h"
#include "game/Weapon.h"
#include "gex/EditorMgr.h"
#include "gex/SdkBridge.h"
#include "support/GLWindow.h"
#include "ui/BoxGift.h"
#include "ui/BoxShop.h"
#include "ui/SceneFlow.h"
#include "ui/WidgetLookup.h"

namespace {

using engine::Vec2;

// The lookups here go through dynamic_cast and give "?", null or 0 when the node is absent or of
// another type, so a changed layout ends in a failed check. They ask form() anew on each call and
// keep no pointer between scenes.
class FormMapSetupTest : public play_test::PlayTest {
 protected:
  // The text is the raw string of the atlas, so a multiplier of 10 reads "<10" with its leading
  // sign.
  std::string label(const char* name) const {
    auto* text = dynamic_cast<engine::LabelAtlas*>(ui::findWidget(form()->getWidgets(), name).getNode());
    return text ? text->getString() : "?";
  }
  /// The sea floors on the sea layer (the current one last).
  std::vector<engine::Sprite*> floors() const {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : form()->getBackNode()->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // A floor is told apart by exclusion: a sprite at z-order 0 that is neither the special fish
      // nor any other Fish. A floor added at another z-order, such as -1 in the kelp test, is not
      // counted.
      if (sprite && sprite != static_cast<engine::Node*>(form()->getSpFish()) && child->getLocalZOrder() == 0 &&
          !dynamic_cast<Fish*>(child))
        out.push_back(sprite);
    }
    return out;
  }
  // Looks at direct children only and gives the first match. The result may be null, so callers
  // assert on it before use.
  static CausticLight* lightOf(engine::Node* floor) {
    for (engine::Node* child : floor->getChildren()) {
      if (auto* light = dynamic_cast<CausticLight*>(child)) return light;
    }
    return nullptr;
  }
  static SeaDepth* depthOf(engine::Node* floor) {
    for (engine::Node* child : floor->getChildren()) {
      if (auto* depth = dynamic_cast<SeaDepth*>(child)) return depth;
    }
    return nullptr;
  }
  // Counts the direct children that are sprites, adding 1 for each cast that succeeds. This equals
  // the number of kelp plants only while the light and the depth are not sprites themselves; if
  // they were, the floors without kelp would no longer count 0.
  static int kelpOf(engine::Node* floor) {
    int n = 0;
    for (engine::Node* child : floor->getChildren()) n += dynamic_cast<engine::Sprite*>(child) != nullptr;
    return n;
  }
};

TEST_F(FormMapSetupTest, TheSceneIsBuiltOnItsLayoutWithTheHighestCannonAndMultiplier) {
  // Both cannons are unlocked (the third field is false). The list has to be set before
  // enterPlay(), because the scene chooses its cannon while it is built: level 2, at index 1 of
  // the list.
  Config::_userInfo.setWeapons({stLockInfo{"", 1, false, 0}, stLockInfo{"", 2, false, 0}});
  ASSERT_NE(enterPlay(), nullptr);
  EXPECT_EQ(form()->getWeapon()->getInfo().lv, 2);
  EXPECT_EQ(form()->getWeapon()->getIndex(), 1);
  EXPECT_EQ(form()->getWeapon()->getParent(), ui::findWidget(form()->getWidgets(), "weapon_node").getNode());
  // The two side cannons and the two badges exist from the start but stay hidden. Badge 0 stands
  // at x 480 and badge 1 at 480 + 150 = 630.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Weapon* side = form()->getFzWeapon(i);
    EXPECT_EQ(side->getInfo().lv, 1001);
    EXPECT_FALSE(side->isVisible());
    EXPECT_EQ(side->getParent(), ui::findWidget(form()->getWidgets(), "fz_node" + std::to_string(i)).getNode());
    ItemBuff* badge = form()->getBuff(i);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->getPosition(), Vec2(480.f + 150.f * i, 500.f));
    EXPECT_EQ(badge->getLocalZOrder(), 31);
    EXPECT_EQ(badge->getActionManager(), form()->getPlayActionManager()) << "the badges run on the sea's clock";
  }
  EXPECT_EQ(form()->getFishes().size(), 1u) << "the pool holds the special fish";
  EXPECT_EQ(form()->getSpFish()->getState(), FISH_STATE_IDLE);
  EXPECT_EQ(form()->getBackNode(), ui::findWidget(form()->getWidgets(), "back_img").getNode());
  EXPECT_EQ(form()->getMapBg()->getParent(), form()->getBackNode());
  // No seed is set in this test, so the first floor is only known to lie in the range 0 to 3.
  EXPECT_GE(form()->getMapIndex(), 0);
  EXPECT_LT(form()->getMapIndex(), 4);
  EXPECT_EQ(label("per_txt"), "<10");
  EXPECT_EQ(label("coin_txt"), "1000");
  EXPECT_EQ(label("user_lv"), "5");
  EXPECT_FLOAT_EQ(form()->getChangeMapTime(), 180.f);
  EXPECT_EQ(form()->getPlayScheduler()->getTimeScale(), 1.f);
  EXPECT_EQ(gex::EditorMgr::sharedEditorMgr()->getScheduler(), form()->getPlayScheduler())
      << "layouts built while the sea runs take its clock";
  EXPECT_FALSE(ui::findWidget(form()->getWidgets(), "newbie_btn").getNode()->isVisible()) << "no starter pack";
  // An opening gift would have stopped the sea's clock, so the time scale of 1 above also depends
  // on no dialog being open.
  EXPECT_EQ(form()->getChildByTag(FormMap::kDialogTag), nullptr);
}

TEST_F(FormMapSetupTest, TheOpeningGiftWaitsOverAFrozenSea) {
  // Read once for the whole table. The later check that the stored gift time equals this value
  // holds only while the scene reads the same second.
  const int64_t now = engine::Clock::current().epochSeconds();
  const struct {
    const char* name;
    bool first;
    int level;
    int64_t lastGift;
    int gift;  ///< offer shown, 0 none
  } cases[] = {
      {"the first run", true, 5, 0, 14},
      {"a new day at the gift level", false, 5, now - 3 * 86400, 13},
      {"the same day", false, 5, now, 0},
      {"below the gift level", false, 2, 0, 0},
  };
  // With the gift level at 3, level 5 qualifies and level 2 does not. The last row has never had a
  // gift (time 0), so its level alone keeps the offer away.
  Config::_mapCommonInfo["gift_lv"] = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record must be complete before enterPlay(), which builds a new scene from it for each
    // row.
    Config::_userInfo.setFrist(c.first);
    Config::_userInfo.setLv(c.level);
    Config::_userInfo.setDailyGift(static_cast<int>(c.lastGift));
    ASSERT_NE(enterPlay(), nullptr);
    frame();
    auto* gift = dynamic_cast<BoxGift*>(form()->getChildByTag(FormMap::kDialogTag));
    // A missing dialog counts as id 0, so one comparison covers both no offer and the wrong offer.
    ASSERT_EQ(gift ? gift->getInfo().id : 0, c.gift);
    EXPECT_EQ(form()->getPlayScheduler()->getTimeScale(), c.gift ? 0.f : 1.f);
    if (c.gift == 13) {
      EXPECT_EQ(Config::_userInfo.getDailyGift(), now) << "today's gift is given";
    }
    if (!gift) continue;
    // Closing it lets the sea run.
    gift->onReturnClick(nullptr);
    // No frame runs between the click and this check: closing the dialog sets the clock going
    // within the call itself.
    EXPECT_EQ(form()->getPlayScheduler()->getTimeScale(), 1.f);
  }
}

TEST_F(FormMapSetupTest, ADialogStopsTheSeaAndItsTimersWhileItRunsOnTheNormalClock) {
  // Leaves the shoal added next as the only one in the table, so the moving fish picked below
  // comes from it.
  Config::_mapShoalInfo.clear();
  addShoal(0, 1, 1, 0.01f, {"cross_1"});
  ASSERT_NE(enterPlay(), nullptr);
  run(2.05f);
  Fish* fish = fishIn(FISH_STATE_MOVE).at(0);
  tap(480.f, 450.f);
  Bullet* bullet = flyingBullets().at(0);
  frame();
  // Taken before the shop opens. A spawning tick during the pause would make the pool larger than
  // this.
  const size_t pool = form()->getFishes().size();

  form()->onShopClick(nullptr);
  auto* shop = dynamic_cast<BoxShop*>(form()->getChildByTag(FormMap::kDialogTag));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(form()->getPlayScheduler()->getTimeScale(), 0.f);
  // With no scheduler set in the loader, layouts built from now on get the director's clock, as
  // the panel's action manager confirms below.
  EXPECT_EQ(gex::EditorMgr::sharedEditorMgr()->getScheduler(), nullptr);
  // These values are read after the clock has stopped and before any frame. A step with dt 0
  // changes none of them, so they can be compared for exact equality, floats included.
  const Vec2 fishAt = fish->getPosition(), bulletAt = bullet->getPosition();
  const float mapTime = form()->getChangeMapTime(), cooldown = form()->getShootCd(), spTime = form()->getSpTime();
  engine::Node* panel = ui::findWidget(shop->getWidgets(), "dialog").getNode();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getActionManager(), engine::Director::getInstance()->getActionManager());
  frame();
  // The panel's scale after one frame is still below 1. That it reaches 1 during the same 2 s in
  // which fish and bullet stand still proves that the two clocks are separate.
  const float grownFrom = panel->getScaleX();
  run(2.f);
  EXPECT_EQ(fish->getPosition(), fishAt);
  EXPECT_EQ(bullet->getPosition(), bulletAt);
  EXPECT_EQ(form()->getChangeMapTime(), mapTime) << "the frame update ran with dt 0";
  EXPECT_EQ(form()->getShootCd(), cooldown);
  EXPECT_EQ(form()->getSpTime(), spTime);
  EXPECT_EQ(form()->getFishes().size(), pool) << "no spawning tick";
  EXPECT_LT(grownFrom, 1.f);
  EXPECT_FLOAT_EQ(panel->getScaleX(), 1.f) << "the dialog grew in meanwhile";

  shop->onReturnClick(nullptr);
  EXPECT_EQ(form()->getPlayScheduler()->getTimeScale(), 1.f);
  EXPECT_EQ(gex::EditorMgr::sharedEditorMgr()->getScheduler(), form()->getPlayScheduler());
  run(0.1f);
  EXPECT_NE(fish->getPosition(), fishAt);
  // The map time counts down, so a smaller value means that the frame update gets a real dt again.
  EXPECT_LT(form()->getChangeMapTime(), mapTime);
}

TEST_F(FormMapSetupTest, TheSeaFloorChangesToAnotherPictureFadingOverTheOld) {
  // A fixed seed makes the order of pictures repeatable, so the count of four at the end does not
  // depend on luck.
  seed(31);
  ASSERT_NE(enterPlay(), nullptr);
  std::set<int> seen{form()->getMapIndex()};
  for (int change = 0; change < 24; ++change) {
    SCOPED_TRACE("change " + std::to_string(change));
    const int before = form()->getMapIndex();
    // A raw pointer, to be read before the 2.05 s run below: by then the old floor has left the
    // sea layer and may be gone.
    engine::Sprite* old = form()->getMapBg();
    // Less than one frame's dt, so the next frame takes the countdown past zero. The change then
    // sets it back to the full 180 s.
    form()->setChangeMapTime(0.001f);
    frame();
    EXPECT_NE(form()->getMapIndex(), before);
    seen.insert(form()->getMapIndex());
    EXPECT_FLOAT_EQ(form()->getChangeMapTime(), 180.f);
    EXPECT_EQ(floors().size(), 2u) << "the old floor fades under the new one";
    EXPECT_EQ(floors().back(), form()->getMapBg());
    // One frame into the fade the new floor is almost clear and the old one almost solid, so the
    // picture does not jump.
    EXPECT_LT(form()->getMapBg()->getOpacity(), 30);
    EXPECT_GT(old->getOpacity(), 225);
    run(2.05f);
    EXPECT_EQ(floors().size(), 1u);
    EXPECT_EQ(form()->getMapBg()->getOpacity(), 255);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(FormMapSetupTest, EachFloorHasItsDriftingLightAndTheKelpFloorItsKelp) {
  ASSERT_NE(enterPlay(), nullptr);
  // The light's mean gain (red + green + blue) under the surface, per floor.
  double surfaceGain[4] = {0, 0, 0, 0};
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE("floor " + std::to_string(index));
    // The floor is made without being put on the sea layer, so this reference keeps it alive for
    // the pass.
    engine::RefPtr<engine::Sprite> floor(form()->makeMapBg(index));
    ASSERT_TRUE(floor);
    CausticLight* light = lightOf(floor.get());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLayerCount(), 2u) << "a fine and a broad layer";
    EXPECT_EQ(light->getActionManager(), form()->getPlayActionManager());
    EXPECT_EQ(light->getScheduler(), form()->getPlayScheduler()) << "the light freezes with the sea";
    EXPECT_EQ(kelpOf(floor.get()), index == seafloor::kKelpMap ? 2 : 0);
    SeaDepth* depth = depthOf(floor.get());
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->getScheduler(), form()->getPlayScheduler()) << "the depth freezes with the sea";
    // The light alone is measured.
    depth->setVisible(false);

    engine::RefPtr<engine::Sprite> plain(engine::Sprite::create("gres/map_bg_" + std::to_string(index) + ".jpg"));
    ASSERT_TRUE(plain);
    // With the anchor in the lower left corner the picture spreads from the origin and covers the
    // same pixels as the floor. Any offset would make the comparison sample by sample meaningless.
    plain->setAnchorPoint(Vec2(0.f, 0.f));
    // Sampled every 8 points; kelp covers the lower corners of the kelp floor.
    auto sampled = [&](int x, int y) {
      return !(index == seafloor::kKelpMap && y < 480 && (x < 125 || x > 835));
    };
    sea_test::drawRoot(plain.get());
    std::vector<engine::Color4B> bare;
    // The grid has 67 rows of 120 samples, 8040 in all, stored row by row. The measuring loop has
    // to walk it in the same order, since it finds its bare pixel by a running index. The pixels
    // must be read before the next drawing replaces them.
    for (int y = 4; y < 540; y += 8)
      for (int x = 4; x < 960; x += 8) bare.push_back(test_support::readPixel(x, y));
    sea_test::drawRoot(floor.get());
    sea_test::saveShot("floor_" + std::to_string(index));
    int brighter = 0, darker = 0, sandSamples = 0, surfaceSamples = 0;
    double sand = 0;
    size_t k = 0;
    for (int y = 4; y < 540; y += 8) {
      // The index advances in the loop header, so a sample skipped for the kelp still moves it on
      // and the later ones stay matched.
      for (int x = 4; x < 960; x += 8, ++k) {
        if (!sampled(x, y)) continue;
        const engine::Color4B lit = test_support::readPixel(x, y);
        // The gain sums three channels: from (10, 40, 80) to (14, 47, 90) it is 4 + 7 + 10 = 21,
        // which counts as brighter. A loss of up to 6 is tolerated before a sample counts as
        // darker.
        const int gain = (lit.r + lit.g + lit.b) - (bare[k].r + bare[k].g + bare[k].b);
        brighter += gain > 12;
        darker += gain < -6;
        // The sand band along the bottom, and the water under the surface.
        if (y < 80) {
          // On a floor without kelp the sand band takes 10 rows (y 4 to 76) and the surface band
          // 12 (y 444 to 532), so 1200 and 1440 samples.
          sand += gain;
          ++sandSamples;
        } else if (y > 440) {
          surfaceGain[index] += gain;
          ++surfaceSamples;
        }
      }
    }
    // Both counts are divisors below.
    ASSERT_GT(sandSamples, 0);
    ASSERT_GT(surfaceSamples, 0);
    surfaceGain[index] /= surfaceSamples;
    EXPECT_EQ(darker, 0) << "light only adds";
    EXPECT_GT(brighter, 40) << "the lines of light show over the floor";
    EXPECT_LT(sand / sandSamples, 0.5) << "the light has faded to nothing by the sand";
    EXPECT_GT(surfaceGain[index], 4.0) << "the light shows under the surface";
  }
  EXPECT_GT(surfaceGain[0], 15.0) << "the reef lies in bright sunlight";
  // The limits are relative to the reef: at a mean gain of 20 there, the kelp floor must stay
  // under 10 and the deep under 8. They need all four means, so they come after the loop.
  EXPECT_LT(surfaceGain[seafloor::kKelpMap], 0.5 * surfaceGain[0]) << "the kelp shades the water";
  EXPECT_LT(surfaceGain[3], 0.4 * surfaceGain[0]) << "hardly any sunlight reaches the deep";
}

TEST_F(FormMapSetupTest, TheKelpSwaysOnTheSeasClock) {
  ASSERT_NE(enterPlay(), nullptr);
  engine::RefPtr<engine::Sprite> floor(form()->makeMapBg(seafloor::kKelpMap));
  // The floor has to be in the running scene for its animation to advance.
  form()->getBackNode()->addChild(floor.get(), -1);
  engine::Sprite* kelp = nullptr;
  for (engine::Node* child : floor->getChildren()) {
    // Keeps the first sprite child, which the position check below identifies as the left plant.
    if (!kelp) kelp = dynamic_cast<engine::Sprite*>(child);
  }
  ASSERT_NE(kelp, nullptr);
  EXPECT_EQ(kelp->getAnchorPoint(), Vec2(0.5f, 0.f));
  EXPECT_EQ(kelp->getPosition(), Vec2(seafloor::kKelpLeftX, 0.f));
  // The frame pointer serves only for comparison of identity; nothing is read through it.
  engine::SpriteFrame* shown = kelp->getDisplayFrame();
  run(0.2f);
  EXPECT_NE(kelp->getDisplayFrame(), shown) << "a new frame after 0.15 s";
  CausticLight* light = lightOf(floor.get());
  // Stops the clock directly, with no dialog involved, so the freeze of kelp and light rests on
  // the clock alone.
  form()->pauseClock();
  shown = kelp->getDisplayFrame();
  ASSERT_NE(light, nullptr);
  const Vec2 drift = light->getLayer(0)->getPosition();
  run(1.f);
  EXPECT_EQ(kelp->getDisplayFrame(), shown);
  EXPECT_EQ(light->getLayer(0)->getPosition(), drift);
  form()->resumeClock();
  run(1.f);
  EXPECT_NE(light->getLayer(0)->getPosition(), drift);
}

TEST_F(FormMapSetupTest, LeavingAndComingBackGivesAFreshSeaAndKeepsTheRecord) {
  ASSERT_NE(enterPlay(), nullptr);
  run(3.05f);
  tap(480.f, 400.f);
  // The shot's charge reaches the stored record in this frame, so the copy taken next already
  // holds it.
  frame();
  const std::string stored = storedRecord();
  // Makes sure the old sea held more than the special fish; otherwise the count of 1 in the new
  // sea would prove nothing.
  ASSERT_GT(form()->getFishes().size(), 1u);
  // Keeps the old form alive after its scene is replaced, so isRunning() can still be asked. It is
  // released before the second play scene is made.
  engine::RefPtr<FormMap> first(form());

  ui::SceneFlow::registerForm(ui::SceneKind::Title, [] { return gex::Form::createInst(); });
  ui::SceneFlow::runScene(ui::SceneKind::Title);
  frame();
  EXPECT_FALSE(first->isRunning());
  EXPECT_EQ(gex::EditorMgr::sharedEditorMgr()->getScheduler(), nullptr) << "the loader lets go of the old clock";
  EXPECT_EQ(storedRecord(), stored);
  first.reset();

  ui::SceneFlow::runScene(ui::SceneKind::Play);
  frame();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // This scene was started through SceneFlow and not enterPlay(), so the form is taken from the
  // running scene, and the checks use it in place of form() and label().
  auto* second = dynamic_cast<FormMap*>(scene->getChildByTag(ui::SceneFlow::kFormTag));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getFishes().size(), 1u) << "a new sea";
  // 1000 coins less the one shot of 100.
  EXPECT_EQ(Config::_userInfo.getCoin(), 900) << "the record is kept";
  auto* coins = dynamic_cast<engine::LabelAtlas*>(ui::findWidget(second->getWidgets(), "coin_txt").getNode());
  EXPECT_EQ(coins->getString(), "900");
}

TEST_F(FormMapSetupTest, TheBackKeyAsksTheHostAndOnlyAYesEndsTheGame) {
  // The bridge is handed the address of this local, so it is given null again before the test
  // ends.
  play_test::RecordingHost host;
  gex::setSdkHost(&host);
  ASSERT_NE(enterPlay(), nullptr);
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  ASSERT_EQ(host.exits.size(), 1u);
  EXPECT_EQ(host.exits[0], Config::getMess("exit_title"));
  // The answer 0 is tried first, while no end has been requested; after the 1 below the two
  // answers could no longer be told apart.
  gex::onSdkExitCB(0);
  EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
  gex::onSdkExitCB(1);
  EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
  gex::setSdkHost(nullptr);
}

}  // namespace
