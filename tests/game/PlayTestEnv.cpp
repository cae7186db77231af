/*
 * Builds the world a play scene test runs in and offers the steps that drive it. The fixture's
 * constructor copies the Config tables, swaps in a manual clock and a seeded random source, and
 * loads the small tables; enterPlay then starts the scene through the scene flow. From there frame
 * and run move the clock and the director together, while the touch helpers go through the
 * dispatcher. The fish helpers work on the current form, so they need enterPlay first. The
 * destructor undoes the set-up while the clock and the copied tables still exist.
 */
#include "PlayTestEnv.h"

#include "SeaTestEnv.h"
#include "data/RecordWriter.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "gex/EventMgr.h"
#include "ui/SceneFlow.h"

namespace play_test {

// [SECTION] Tables

struct TableScope::Saved {
  // Each initialiser copies its table, so constructing Saved is the snapshot. A table added here
  // also needs its line in the destructor of TableScope, or changes to it leak into the next test.
  decltype(Config::_mapFishInfo) fish = Config::_mapFishInfo;
  decltype(Config::_mapShoalInfo) shoals = Config::_mapShoalInfo;
  decltype(Config::_mapSpShoalInfo) spShoals = Config::_mapSpShoalInfo;
  decltype(Config::_mapPathInfo) paths = Config::_mapPathInfo;
  decltype(Config::_mapWeaponInfo) weapons = Config::_mapWeaponInfo;
  decltype(Config::_mapBulletInfo) bullets = Config::_mapBulletInfo;
  decltype(Config::_mapComboInfo) combos = Config::_mapComboInfo;
  decltype(Config::_coinInfo) coins = Config::_coinInfo;
  decltype(Config::_mapUserLvInfo) levels = Config::_mapUserLvInfo;
  decltype(Config::_mapLvUpInfo) upgrades = Config::_mapLvUpInfo;
  decltype(Config::_mapItemInfo) items = Config::_mapItemInfo;
  decltype(Config::_mapTaskInfo) tasks = Config::_mapTaskInfo;
  decltype(Config::_mapCommonInfo) common = Config::_mapCommonInfo;
  decltype(Config::_mapMessInfo) messages = Config::_mapMessInfo;
  decltype(Config::_mapShopInfo) shop = Config::_mapShopInfo;
  UserInfo user = Config::_userInfo;
  bool dirty = Config::_userDirty;
};

// PlayTest holds this scope as a member, so the copies are taken before its constructor body loads
// the fixture tables, and are put back after its destructor body has run.
TableScope::TableScope() : _saved(std::make_unique<Saved>()) {}

TableScope::~TableScope() {
  Config::_mapFishInfo = _saved->fish;
  Config::_mapShoalInfo = _saved->shoals;
  Config::_mapSpShoalInfo = _saved->spShoals;
  Config::_mapPathInfo = _saved->paths;
  Config::_mapWeaponInfo = _saved->weapons;
  Config::_mapBulletInfo = _saved->bullets;
  Config::_mapComboInfo = _saved->combos;
  Config::_coinInfo = _saved->coins;
  Config::_mapUserLvInfo = _saved->levels;
  Config::_mapLvUpInfo = _saved->upgrades;
  Config::_mapItemInfo = _saved->items;
  Config::_mapTaskInfo = _saved->tasks;
  Config::_mapCommonInfo = _saved->common;
  Config::_mapMessInfo = _saved->messages;
  Config::_mapShopInfo = _saved->shop;
  Config::_userInfo = _saved->user;
  Config::_userDirty = _saved->dirty;
}

// [SECTION] The scene

namespace {
// The same paths the sea environment sets up, without the play folder, so that tests running
// afterwards find their own files again.
const std::vector<std::string> kSeaSearchPaths{GAME_FIXTURE_DIR, GAME_RES_DIR};
}  // namespace

// The manual clock counts milliseconds, hence the factor 1000. It is made current before the scene
// or any table is created.
PlayTest::PlayTest() : _clock(static_cast<uint64_t>(kEpochSeconds) * 1000u) {
  engine::Clock::setCurrent(&_clock);
  engine::Random::shared().seed(_seed);
  engine::Director::resetInstance();
  ui::SceneFlow::clear();
  ui::SceneFlow::registerForm(ui::SceneKind::Play, [] { return FormMap::createInst(); });
  // The play folder comes first, so its small tables win over files of the same name further down;
  // what it lacks comes from the other two.
  engine::FileUtils::getInstance()->setSearchPaths({std::string(GAME_FIXTURE_DIR) + "/play", GAME_FIXTURE_DIR, GAME_RES_DIR});
  gex::ConfigMgr::purgeConfigMgr();
  Config::loadTables();
  // The fixture's default record.
  engine::UserDefault::getInstance()->setStringForKey("res", "");
  Config::readUserData();
  // Cleared after the read, so a test that looks at the flag sees only what play itself has
  // marked.
  Config::_userDirty = false;
  gex::ConfigMgr::purgeConfigMgr();
  // This time is static and would otherwise carry over from the previous test.
  ShoalPicker::setClearTime(0.f);
}

// The scene goes first, while its clock, scheduler and tables are still there. The current clock
// is unset last, because the manual clock is a member and dies right after this body.
PlayTest::~PlayTest() {
  engine::Director::resetInstance();
  engine::TouchDispatcher::getInstance()->removeAllDelegates();
  gex::EditorMgr::sharedEditorMgr()->setScheduler(nullptr);
  gex::EditorMgr::sharedEditorMgr()->setActionManager(nullptr);
  // Emptied by hand because the pool is the first member declared and so would be destroyed last,
  // after the clock is gone and the tables are back.
  _pool.clear();
  engine::AutoreleasePool::current()->clear();
  gex::EventMgr::purgeEventMgr();
  ui::SceneFlow::clear();
  engine::FileUtils::getInstance()->setSearchPaths(kSeaSearchPaths);
  gex::ConfigMgr::purgeConfigMgr();
  engine::UserDefault::getInstance()->setStringForKey("res", "");
  engine::Clock::setCurrent(nullptr);
}

// Resets the elapsed time too, since frame() works out its starting point from it. Seed 20260101
// puts the clock at 1767225600 + 20260101 = 1787485701 seconds.
void PlayTest::seed(uint32_t seed) {
  _seed = seed;
  engine::Random::shared().seed(seed);
  _clock.set((static_cast<uint64_t>(kEpochSeconds) + seed) * 1000u);
  _elapsed = 0.0;
}

FormMap* PlayTest::enterPlay() {
  // A scene still running (an earlier case of the test) goes first, so the
  // new one starts at once.
  engine::Director* director = engine::Director::getInstance();
  if (director->getRunningScene()) {
    // Read before the reset, as the new director starts without the renderer; a test that asked
    // for drawing keeps it across scenes.
    const bool drawing = director->getRenderer() != nullptr;
    engine::Director::resetInstance();
    if (drawing) drawFrames();
  }
  ui::SceneFlow::runScene(ui::SceneKind::Play);
  // The record's writer ends every frame, as the launch has it do.
  data::record_writer::install();
  // Fetched anew, because the pointer taken above may belong to the director that was just reset.
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Null when no scene runs or the tagged child is not a FormMap, so tests assert on the result.
  // The form belongs to the scene, and an earlier pointer is stale after the next enterPlay.
  _form = scene ? dynamic_cast<FormMap*>(scene->getChildByTag(ui::SceneFlow::kFormTag)) : nullptr;
  return _form;
}

// Rounds the total time, not each step, so that errors do not add up: three frames of 1/60 s end
// at 17, 33 and 50 ms, where adding a rounded 17 each time would give 51. The clock moves before
// the step, so the frame already sees its new time.
void PlayTest::frame(float dt) {
  const uint64_t start = _clock.nowMillis() - static_cast<uint64_t>(_elapsed * 1000.0 + 0.5);
  _elapsed += dt;
  _clock.set(start + static_cast<uint64_t>(_elapsed * 1000.0 + 0.5));
  engine::Director::getInstance()->mainLoopStep(dt);
}

void PlayTest::run(float seconds, float dt) {
  float left = seconds;
  // The small bound keeps float residue from costing an extra frame. For 0.04 s at 1/60 there are
  // two full frames and one of about 6.7 ms.
  while (left > 1e-6f) {
    const float step = left < dt ? left : dt;
    frame(step);
    left -= step;
  }
}

void PlayTest::drawFrames() { engine::Director::getInstance()->setRenderer(sea_test::renderer()); }

// [SECTION] Touches

engine::Touch* PlayTest::touchDown(float x, float y) {
  engine::Touch* touch = engine::Touch::create();
  // Keeps the touch alive across frames, beyond the emptying of its autorelease pool. touchUp
  // gives this reference back, so each touchDown needs one touchUp and the pointer must not be
  // used afterwards.
  touch->retain();
  touch->setLocation(1, engine::Vec2(x, y));
  engine::TouchDispatcher::getInstance()->touchesBegan({touch});
  return touch;
}

void PlayTest::touchMove(engine::Touch* touch, float x, float y) {
  touch->setLocation(1, engine::Vec2(x, y));
  engine::TouchDispatcher::getInstance()->touchesMoved({touch});
}

void PlayTest::touchUp(engine::Touch* touch) {
  engine::TouchDispatcher::getInstance()->touchesEnded({touch});
  touch->release();
}

// [SECTION] Fish and bullets

void PlayTest::addShoal(int id, int kind, int count, float speed, std::vector<std::string> paths, bool special) {
  stShoalInfo shoal;
  shoal.lv = id;
  shoal.fish_lv = kind;
  // Equal bounds leave no room for chance in the group's size, so tests can expect exact numbers.
  shoal.min_num = shoal.max_num = count;
  shoal.type = 1;
  shoal.speed = speed;
  shoal.paths = std::move(paths);
  (special ? Config::_mapSpShoalInfo : Config::_mapShoalInfo)[id] = shoal;
}

// Hands the fish out through the form and then finds it by its path. If several newborn fish share
// the path, the last in the pool is taken; if none was handed out, the result is null.
Fish* PlayTest::swimmingFish(int kind, const std::string& path, float speed) {
  stMoveInfo move;
  move.fish_lv = kind;
  move.speed = speed;
  move.path = path;
  move.type = 1;
  _form->addShoal({move});
  Fish* born = nullptr;
  for (const auto& fish : _form->getFishes()) {
    if (fish->getState() == FISH_STATE_BORN && fish->getMoveInfo().path == path) born = fish.get();
  }
  if (born) born->setState(FISH_STATE_MOVE);
  return born;
}

Fish* PlayTest::restingFish(int kind, const engine::Vec2& at) {
  // A fish whose path starts on the screen starts one body length further
  // back: the path starts that far ahead of where it should rest, heading
  // left so that it is drawn unturned.
  const float w = sea_test::kFishW;
  // A fresh name for each fish, so the search by path in swimmingFish cannot pick another one.
  const std::string name = "rest_" + std::to_string(++_restingPaths);
  const engine::Vec2 start(at.x - w, at.y);
  Config::_mapPathInfo[name] = {sea_test::segment(start, engine::Vec2(start.x - 1.f, at.y),
                                                  engine::Vec2(start.x - 2.f, at.y), engine::Vec2(start.x - 3.f, at.y))};
  // At 1000 seconds per point the fish drifts only 0.06 points in a minute, far less than a test
  // can notice.
  return swimmingFish(kind, name, 1000.f);
}

std::vector<Fish*> PlayTest::fishIn(int state) const {
  std::vector<Fish*> out;
  for (const auto& fish : _form->getFishes()) {
    if (fish->getState() == state) out.push_back(fish.get());
  }
  return out;
}

std::vector<Bullet*> PlayTest::flyingBullets() const {
  std::vector<Bullet*> out;
  for (const auto& bullet : _form->getBullets()) {
    if (bullet->getState() == BULLET_STATE_SHOT) out.push_back(bullet.get());
  }
  return out;
}

std::string PlayTest::storedRecord() const { return engine::UserDefault::getInstance()->getStringForKey("res"); }

}  // namespace play_test
