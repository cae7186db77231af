/*
 * Runs the countdown badge of a timed skill with engine actions, so no per-frame code is needed
 * here. Creation loads the layout and looks up its ring, warning and icon once, and later starts
 * reuse those pointers. A start puts three independent sequences on the ring, the badge and the
 * warning. They stay in step because each is built from the same length and runs on the same
 * shared clock.
 */
#include "game/ItemBuff.h"

#include "data/Config.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionProgress.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "gex/Helpers.h"
#include "gex/ProgressBar.h"
#include "ui/WidgetLookup.h"

ItemBuff::~ItemBuff() = default;

ItemBuff* ItemBuff::createInst(const std::string& itemId) {
  return engine::makeAutoreleased(new ItemBuff(), [&itemId](ItemBuff& b) { return b.init(itemId); });
}

bool ItemBuff::init(const std::string& itemId) {
  if (!engine::Node::init()) return false;
  // Must come before the layout is loaded, because loadLayoutInto passes this node's own clock on
  // to the loaded children.
  adoptLoaderClock(this);
  _widgets = loadLayoutInto(this, kLayout);
  _bar = ui::findWidget(_widgets, "timer_bar").asProgressBar();
  _timeEnd = ui::findWidget(_widgets, "timer_end").getNode();
  _itemImg = ui::findWidget(_widgets, "item_img").asSprite();
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  if (engine::Node* back = ui::findWidget(_widgets, "back_img").getNode()) setContentSize(back->getContentSize());
  if (_bar && _bar->getProgress()) _bar->getProgress()->setReverseDirection(true);
  setInfo(itemId);
  return true;
}

void ItemBuff::setInfo(const std::string& itemId) {
  _info = Config::getItemInfo(itemId);
  if (_bar && _bar->getProgress()) _bar->getProgress()->setPercentage(100.f);
  if (_itemImg) _itemImg->setDisplayFrame(gex::safeSpriteFrame(_info.icon1));
}

void ItemBuff::runTimeBuff(const std::string& itemId, float seconds) {
  setInfo(itemId);
  setVisible(true);
  // For 8 seconds this is 6: the ring drains to 25 percent in 6 seconds, then to 0 in the
  // remaining 2.
  const float warnAt = kWarnPart * seconds;
  if (_bar && _bar->getProgress()) {
    _bar->getProgress()->runAction(engine::Sequence::create(
        engine::ProgressFromTo::create(warnAt, 100.f, 25.f), engine::TintTo::create(0.f, 255, 0, 0),
        engine::ProgressFromTo::create(seconds - warnAt, 25.f, 0.f), engine::TintTo::create(0.f, 255, 255, 255)));
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::Hide::create()));
  if (_timeEnd) {
    _timeEnd->setVisible(false);
    _timeEnd->runAction(engine::Sequence::create(engine::DelayTime::create(warnAt), engine::Show::create()));
  }
}
