// The dialog tests' environment.
#include "DialogTestEnv.h"

#include <SDL.h>

#include "data/Config.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "gex/EventMgr.h"
#include "ui/SceneFlow.h"

namespace ui_test {

// [SECTION] Stock

Stock Stock::now() {
  const UserInfo& u = Config::_userInfo;
  Stock s;
  // The keys have to match the item_id values that shop goods carry, because plus() adds to the
  // same map and operator== compares whole maps.
  s.counts = {{"coin", u.getCoin()},       {"pause", u.getPauseItem()},   {"fast", u.getFastItem()},
              {"aim", u.getAimItem()},     {"fz", u.getFzItem()},         {"vortex", u.getVortexItem()},
              {"laser", u.getLaserItem()}};
  return s;
}

// Works on a copy, so one snapshot can serve several expectations. Goods with the same item_id add
// up: 100 coins plus goods of 50 and 20 coins give 170. An item_id that now() does not list starts
// at 0 and becomes a new entry, which makes the result unequal to any stock taken by now().
Stock Stock::plus(const stShopInfo& offer) const {
  Stock s = *this;
  for (const sGoodsInfo& good : offer.goods) s.counts[good.item_id] += good.num;
  return s;
}

std::ostream& operator<<(std::ostream& out, const Stock& stock) {
  for (const auto& kv : stock.counts) out << kv.first << "=" << kv.second << " ";
  return out;
}

// [SECTION] BoxEvents

void BoxEvents::listen(gex::Form* box) {
  box->sharedUIEventMgr()->addEvent(gex::EVT_BOX_CLOSE, this, GEX_EVENT_SELECTOR(BoxEvents::onClose));
  box->sharedUIEventMgr()->addEvent(gex::EVT_BOX_DEAL, this, GEX_EVENT_SELECTOR(BoxEvents::onDeal));
}
void BoxEvents::onClose(engine::Ref*) { ++closes; }
void BoxEvents::onDeal(engine::Ref*) {
  ++deals;
  // Taken inside the handler, so it holds what the player owned at the moment of the report and
  // not what later frames make of it.
  atDeal = Stock::now();
}

// [SECTION] Fixture

void DialogTest::SetUp() {
  engine::Director::resetInstance();
  ui::SceneFlow::clear();
  _gl = std::make_unique<test_support::RenderContext>(960, 540);
  ASSERT_TRUE(_gl->ok()) << SDL_GetError();
  // The store is pointed at the test's own directory before the loading below, so saved player
  // data does not carry over from elsewhere.
  engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
  engine::FileUtils::getInstance()->setSearchPaths({GAME_RES_DIR});
  ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("gres/dat/ini.dat"))
      << "no resource tree at " << GAME_RES_DIR << " (build the game_res target)";

  engine::Director* director = engine::Director::getInstance();
  _view = engine::GLView::create();
  _view->setFrameSize(960.f, 540.f);
  // Window and design size are equal, so one design point is one pixel in these tests.
  _view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  director->setOpenGLView(_view);
  director->setRenderer(_gl->renderer());
  // Runs after the GL context, the search path and the director are in place, since loading the
  // sheets creates textures.
  Config::initLoading();

  engine::Scene* scene = engine::Scene::create();
  _screen = gex::Form::createInst();
  _screen->setIsClaimHitOnly(true);
  scene->addChild(_screen, ui::SceneFlow::kFormZOrder, ui::SceneFlow::kFormTag);
  director->runWithScene(scene);
  step();
  gex::setSdkHost(&_host);
}

// The order matters: the host is detached while _host still exists, the director lets go of its
// scene, and the pool then frees what was waiting for release. The GL context goes last because
// textures freed on the way still need it.
void DialogTest::TearDown() {
  gex::setSdkHost(nullptr);
  engine::Director::resetInstance();
  engine::TouchDispatcher::getInstance()->removeAllDelegates();
  engine::AutoreleasePool::current()->clear();
  gex::EditorMgr::purgeEditorMgr();
  gex::ConfigMgr::purgeConfigMgr();
  gex::EventMgr::purgeEventMgr();
  gex::AudioMgr::purgeAudioMgr();
  // The armatures' frames belong to the sheets of this test's director: a
  // later test in the same process loads them again (the guide's finger
  // measured 0 x 0 in the second guide test of a run).
  engine::ArmatureDataManager::destroyInstance();
  ui::SceneFlow::clear();
  engine::UserDefault::destroyInstance();
  engine::UserDefault::setStorePath("");
  _gl.reset();
}

// The 20 frames last 20/60 s, about 0.33 s, while the animation needs 14 of them, so a tap right
// after open() meets a dialog at its final place and size.
void DialogTest::addDialog(gex::Form* box) {
  _screen->addChild(box, 100, 100);
  // The dialogs grow into place over 0.22 s.
  step(20);
}

// The fixed 1/60 s makes animations advance equally on slow and fast machines.
void DialogTest::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    _view->applyViewport();
    engine::Director::getInstance()->mainLoopStep(1.f / 60.f);
  }
}

// Down and up come at the same point with no frame between them, so anything that needs time to
// react shows only after a step(). The dispatcher decides who receives the touch, so a node lying
// on top can take it from the one aimed at.
void DialogTest::tapAt(const engine::Vec2& point) {
  engine::RefPtr<engine::Touch> touch(engine::Touch::create());
  touch->setLocation(1, point);  // design points
  engine::TouchDispatcher::getInstance()->touchesBegan({touch.get()});
  engine::TouchDispatcher::getInstance()->touchesEnded({touch.get()});
}

// A failed ASSERT leaves just this function; the calling test is marked as failed but goes on with
// its next line.
void DialogTest::tap(engine::Node* target) {
  ASSERT_NE(target, nullptr);
  tapAt(screenMiddle(target));
}

void DialogTest::tap(const gex::WidgetMap& widgets, const std::string& name) {
  engine::Node* target = node(widgets, name);
  ASSERT_NE(target, nullptr) << "no node " << name;
  tapAt(screenMiddle(target));
}

// The bounding box is in the parent's coordinates, so the parent converts its middle. A box from x
// 100 to 140 has its middle at 120; under an unscaled parent whose origin is at x 300 that gives
// 420. The target must not be null.
engine::Vec2 DialogTest::screenMiddle(engine::Node* target) {
  const engine::Rect box = target->getBoundingBox();
  const engine::Vec2 middle(box.getMidX(), box.getMidY());
  engine::Node* parent = target->getParent();
  return parent ? parent->convertToWorldSpace(middle) : middle;
}

engine::Node* DialogTest::node(const gex::WidgetMap& widgets, const std::string& name) {
  auto it = widgets.find(name);
  return it == widgets.end() ? nullptr : it->second.getNode();
}

// One hidden ancestor is enough for false. The isRunning() check covers a node that was removed
// from the scene but still has its visible flag set; a null target skips the loop and gives false.
bool DialogTest::shown(engine::Node* target) {
  for (engine::Node* n = target; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return target && target->isRunning();
}

// An unknown frame name gives false just like a wrong picture, so a false result alone does not
// prove that another frame is showing.
bool DialogTest::showsFrame(engine::Node* target, const std::string& frameName) {
  auto* sprite = dynamic_cast<engine::Sprite*>(target);
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  return sprite && frame && sprite->isFrameDisplayed(frame);
}

// A null node fails both casts too and yields the placeholder text, so a comparison fails readably
// instead of crashing.
std::string DialogTest::textOf(engine::Node* target) {
  if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(target)) return atlas->getString();
  if (auto* font = dynamic_cast<engine::LabelBMFont*>(target)) return font->getString();
  return "<not a label>";
}

void DialogTest::setCoins(int coins) { Config::_userInfo.setCoin(coins); }
int DialogTest::coins() { return Config::_userInfo.getCoin(); }

}  // namespace ui_test
