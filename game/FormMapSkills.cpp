// The play scene's skills: time stop, rapid fire, aim, the side cannons, the
// vortex and the laser (each taking one item of its kind), the super mode of
// a full power bar, the buff badges, and items flying to their buttons.
//
// Index: [SECTION] Busy rule and buttons, [SECTION] Time stop,
//        [SECTION] Timed skills, [SECTION] Side cannons, [SECTION] Vortex,
//        [SECTION] Laser, [SECTION] Super mode, [SECTION] Items
#include <algorithm>

#include "data/Config.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "game/Bullet.h"
#include "game/DesignArea.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/PlayDepths.h"
#include "game/ItemBuff.h"
#include "game/SkillTimers.h"
#include "game/Weapon.h"
#include "gex/EditorMgr.h"
#include "gex/Helpers.h"
#include "gex/ProgressBar.h"
#include "ui/BoxNewbie.h"
#include "ui/DialogWidgets.h"
#include "ui/VortexNode.h"

namespace {
/// Seconds the vortex turns before it pays out.
constexpr float kVortexTime = 4.f;
/// Catch chance, in thousandths, that aim adds to every net of the player's cannon.
constexpr int kAimBonus = 500;
/// The item kinds with a skill button, its counter and its player count.
struct SkillButton {
  // Key of the player's count and lock, and what addItem compares with an item's id.
  const char* id;
  const char* button;
  const char* counter;
  const char* badge;  ///< the plate behind the count
};
// Each walk of this table matches by id or treats all rows alike, so the order of the rows carries
// no meaning.
const SkillButton kSkillButtons[] = {
    {"pause", "pause_btn", "pause_num_txt", "pause_num_back"},     {"fast", "fast_btn", "fast_num_txt", "fast_num_back"},
    {"aim", "aim_btn", "aim_num_txt", "aim_num_back"},             {"fz", "fz_btn", "fz_num_txt", "fz_num_back"},
    {"vortex", "vortex_btn", "vortex_num_txt", "vortex_num_back"}, {"laser", "laser_btn", "laser_num_txt", "laser_num_back"}};
}  // namespace

// [SECTION] Busy rule and buttons

bool FormMap::isSpTime() const { return _skills.isSpTime(); }

// Shared gate of the skill buttons: true means one item has been spent and the caller must start
// the effect. The guide is hidden first, so it goes even when the press is refused. The busy rule
// comes before the stock check, so a press during another skill neither costs an item nor opens
// the buy box.
bool FormMap::takeSkillItem(const std::string& id, bool busyRule) {
  if (_newbieItem == id && _newbie) _newbie->onHide();
  if (busyRule && isSpTime()) return false;
  // Holding 1 gives 0 and passes; holding 0 gives -1 and offers the buy box instead.
  if (Config::_userInfo.getItemNum(id) - 1 < 0) {
    showBuyBox(id);
    return false;
  }
  Config::_userInfo.addItemNum(id, -1);
  Config::saveUserData(false);
  updateItemNum();
  return true;
}

// Never below 1, so a level record holding 0 still multiplies a catch by 1.
int FormMap::getLevelPer() const {
  return std::max(1, Config::getUserLvInfo(Config::_userInfo.getLv()).per);
}

// Slot 0 serves time stop, rapid fire, aim and super mode; slot 1 is the side cannons' own,
// because they may run beside the others. A bad index or an absent badge is ignored, and the skill
// itself runs on without one.
void FormMap::runTimeBuff(const std::string& name, float time, int index) {
  if (index < 0 || index > 1 || !_buffs[index]) return;
  _buffs[index]->runTimeBuff(name, time);
}

// [SECTION] Time stop

void FormMap::onPauseItem(engine::Ref*) {
  if (!takeSkillItem("pause", true)) return;
  pauseAllFish();
  const float t = skillLevels(Config::_userInfo).pause;
  // The wait runs on the form, since pauseAllFish pauses the fish. It is separate from the frost's
  // timer, so the sea is freed even when the frost layout gives no node.
  runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::CallFunc::create([this] { onPauseEnd(); })));
  if (engine::Node* frost = addFrost("gres/ani/node_frozen_began.ani"))
    frost->runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::RemoveSelf::create()));
  runTimeBuff("pause", t, 0);
}

// Returns nullptr when the layout gives no node. How long the frost stays is left to the caller.
engine::Node* FormMap::addFrost(const char* file) {
  engine::Node* frost = gex::EditorMgr::sharedEditorMgr()->readUIFormFile(file);
  if (!frost) return nullptr;
  const engine::Size& size = _backNode->getContentSize();
  frost->setPosition(size.width * 0.5f, size.height * 0.5f);
  _backNode->addChild(adopt(frost), SEA_Z_FROST);
  return frost;
}

// Used by both time stop and vortex. It covers the whole pool, idle fish included, and
// resumeAllFish walks the same pool to undo it.
void FormMap::pauseAllFish() {
  _skills.stopFish();
  for (const auto& fish : _fishes) fish->pause();
}

void FormMap::resumeAllFish() {
  _skills.freeFish();
  for (const auto& fish : _fishes) fish->resume();
}

void FormMap::onPauseEnd() {
  resumeAllFish();
  addFrost("gres/ani/node_frozen_end.ani");
  // Cleared before the gift is shown, so a later time stop does not give it again.
  if (_newbiePause) {
    _newbiePause = false;
    // The sea goes on behind this gift.
    showGift(15, false);
  }
}

// [SECTION] Timed skills

void FormMap::onFastItem(engine::Ref*) {
  if (!takeSkillItem("fast", true)) return;
  const float seconds = skillLevels(Config::_userInfo).fast;
  _skills.startFast(seconds);
  runTimeBuff("fast", seconds, 0);
}

void FormMap::onAimItem(engine::Ref*) {
  if (!takeSkillItem("aim", true)) return;
  const float seconds = skillLevels(Config::_userInfo).aim;
  _skills.startAim(seconds);
  // The bonus lives in the player's data, not in _skills, so it must be taken back by hand:
  // updateSkills sets it to 0 when aim ends.
  Config::_userInfo.setBuffChance(kAimBonus);
  runTimeBuff("aim", seconds, 0);
}

void FormMap::updateSkills(float dt) {
  // Only the first side cannon's firing interval is passed in; both cannons fire on that one beat.
  const SkillState::FrameEnds ends = _skills.update(dt, _fzWeapons[0]->getInfo().shoot);
  // Side cannons that show the laser stay for its shot; laserEnd hides them.
  if (ends.fz) showSideCannons(_fzWeapons[0]->getInfo().lv == kLaserCannon);
  if (ends.fzVolley) onFzWeaponShoot(dt);
  if (ends.aim) Config::_userInfo.setBuffChance(0);
  // startSuper leaves the power untouched; it is spent here, when the mode ends, and saved at
  // once.
  if (ends.super) {
    if (gex::ProgressBar* bar = ui::findWidget(_widgets, "power_bar").asProgressBar()) bar->setValue(0.f, false);
    Config::_userInfo.setPower(0);
    Config::saveUserData(false);
    updatePower();
  }
}

// [SECTION] Side cannons

void FormMap::onFzItem(engine::Ref*) {
  // Side cannons start whatever else runs, but only once at a time.
  if (_skills.isFz()) {
    // This early return skips takeSkillItem, which would otherwise hide the guide.
    if (_newbieItem == "fz" && _newbie) _newbie->onHide();
    return;
  }
  if (!takeSkillItem("fz", false)) return;
  const float seconds = static_cast<float>(Config::getCommon("fz_time"));
  _skills.startFz(seconds);
  runTimeBuff("fz", seconds, 1);
  showSideCannons(true);
}

void FormMap::showSideCannons(bool shown) {
  for (int i = 0; i < 2; ++i) {
    _fzWeapons[i]->setVisible(shown);
    if (engine::Node* seat = ui::findWidget(_widgets, "fz_seat" + std::to_string(i)).getNode()) seat->setVisible(shown);
  }
}

void FormMap::onFzWeaponShoot(float) {
  // The volley is skipped, not put off: the beat goes on in updateSkills while a special weapon is
  // out.
  if (_skills.isSpWeapon()) return;
  // One draw is mirrored for the pair: 75 leaves 30, so the cannons fire at 30 and -30.
  const float angle = static_cast<float>(engine::Random::shared().nextRand() % 45);
  const int per = skillLevels(Config::_userInfo).fzPer;
  const engine::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
  shoot(_fzWeapons[0].get(), angle, centre, 1, per);
  shoot(_fzWeapons[1].get(), -angle, centre, 1, per);
}

// [SECTION] Vortex

void FormMap::onVortexItem(engine::Ref*) {
  if (takeSkillItem("vortex", true)) startVortex();
}

// Only arms the shot and changes the cannon. The fish stop in runVortex, once the shot has been
// fired, and vortexEnd gives the cannon its previous level back.
void FormMap::startVortex() {
  _skills.armVortex();
  _weapon->setInfo(kVortexCannon);
  runChange(_weapon.get(), 1.f);
}

void FormMap::runVortex() {
  // Whatever vortex shot hit, none is armed any longer.
  _skills.fireVortex();
  pauseAllFish();
  engine::Random& random = engine::Random::shared();
  for (size_t i = 0; i < _fishes.size(); ++i) {
    Fish* fish = _fishes.at(i);
    if (!isSwimmingIn(fish, designQuad())) continue;
    // Pulled into the whirl; this move runs while the fish's own stands still.
    const float d = gex::range(fish->getPosition(), designCentre());
    // The fish end up scattered over x 400 to 559 and y 220 to 319 rather than on one point.
    const float x = 400.f + static_cast<float>(random.nextRand() % 160);
    const float y = 220.f + static_cast<float>(random.nextRand() % 100);
    // The time grows with the distance from the centre: 400 points take 1.4 seconds. Up to about
    // 1140 points, a fish arrives within the vortex's 4 seconds.
    fish->runAction(engine::EaseIn::create(engine::MoveTo::create(d * 0.0035f, engine::Vec2(x, y)), 2.f));
  }
  if (VortexNode* whirl = VortexNode::create()) {
    whirl->runAction(engine::Sequence::create(engine::DelayTime::create(kVortexTime),
                                              engine::CallFunc::create([this] { vortexEnd(); }),
                                              engine::RemoveSelf::create()));
    _backNode->addChild(adopt(whirl), SEA_Z_BULLET);
  } else {
    // Without the whirl the form keeps the time instead. vortexEnd has to run either way, or the
    // fish would stay paused and the cannon would keep its vortex look.
    runAction(engine::Sequence::create(engine::DelayTime::create(kVortexTime),
                                       engine::CallFunc::create([this] { vortexEnd(); })));
  }
  if (engine::Node* swirl = gex::EditorMgr::sharedEditorMgr()->readNodeFormFile("gres/ani/node_vortex.ani")) {
    swirl->setPosition(designCentre());
    _backNode->addChild(adopt(swirl), SEA_Z_NET);
  }
}

void FormMap::vortexEnd() {
  _skills.endVortex();
  resumeAllFish();
  _weapon->setInfo(_weapon->getPreLv());
  runChange(_weapon.get(), 1.f);
  // Everything in the whirl is caught, at the level's multiplier, no roll.
  const int per = getLevelPer();
  NetSums sums;
  // Walking by index stays valid even if a catch makes the pool grow, which would break an
  // iterator.
  for (size_t i = 0; i < _fishes.size(); ++i) {
    Fish* fish = _fishes.at(i);
    // Tested again at the end, so what counts is who is in the area now, not who was when the
    // whirl began.
    if (!isSwimmingIn(fish, designQuad())) continue;
    onFishCatch(fish, per, false);
    sums.add(fish->getInfo(), static_cast<float>(per));
  }
  // The catches are summed and paid out as one flight of coins. A sum of 0 coins skips the power
  // and experience as well.
  if (sums.coins > 0) {
    addCoin(designCentre(), sums.coins, 30, true);
    onCatchData(sums.power, sums.coins, sums.exp, sums.combo, true);
    showCoinSp(2, sums.coins, 0.5f);
  }
  // Outside the payout, so the gift comes even when the vortex caught nothing.
  if (_newbieVortex) {
    _newbieVortex = false;
    showGift(16, true);
  }
}

// [SECTION] Laser

void FormMap::onLaserItem(engine::Ref*) {
  // The laser borrows all three cannons, whether or not the side cannons are running; laserEnd
  // works out which stay visible.
  if (!takeSkillItem("laser", true)) return;
  _skills.armLaser();
  Weapon* cannons[] = {_weapon.get(), _fzWeapons[0].get(), _fzWeapons[1].get()};
  for (Weapon* cannon : cannons) {
    cannon->setInfo(kLaserCannon);
    cannon->setRotation(0.f);
    cannon->setVisible(true);
    runChange(cannon, 1.f);
  }
  showSideCannons(true);
}

void FormMap::runLaser() {
  const engine::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
  const int per = getLevelPer();
  Weapon* cannons[] = {_weapon.get(), _fzWeapons[0].get(), _fzWeapons[1].get()};
  for (Weapon* cannon : cannons) {
    engine::Vec2 p = cannon->getPosition();
    // Goes through world space so that each cannon's position is in the sea layer's terms,
    // whatever its parent.
    if (engine::Node* parent = cannon->getParent()) p = parent->convertToWorldSpace(p);
    p = _backNode->convertToNodeSpace(p);
    // Each angle is taken from that cannon's own place to the centre, so the three shots converge.
    // They share the last touch point and the level's multiplier.
    shoot(cannon, gex::angle(p, centre), _shot.touchPos(), 1, per);
  }
}

void FormMap::laserEnd() {
  _skills.endLaser();
  Weapon* cannons[] = {_weapon.get(), _fzWeapons[0].get(), _fzWeapons[1].get()};
  for (Weapon* cannon : cannons) {
    cannon->setInfo(cannon->getPreLv());
    runChange(cannon, 1.f);
  }
  for (const auto& side : _fzWeapons) side->setRotation(0.f);
  // Side cannons with time left stay out with their old look. If their time ran out during the
  // laser, updateSkills kept them visible and this hides them.
  showSideCannons(_skills.isFz() && _skills.fzTime() > 0.f);
  updatePower();
}

// [SECTION] Super mode

void FormMap::startSuper() {
  const float seconds = skillLevels(Config::_userInfo).super;
  _skills.startSuper(seconds);
  runTimeBuff("super", seconds, 0);
  if (engine::Node* rays = gex::EditorMgr::sharedEditorMgr()->readUIFormFile("gres/ani/node_super.ani")) {
    // The rays last exactly as long as the mode, and the mode does not depend on them.
    rays->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
    _backNode->addChild(adopt(rays), SEA_Z_NET);
  }
  const gex::WidgetMap& banner = gex::EditorMgr::sharedEditorMgr()->loadUI(this, "gres/ani/ef_super.gui");
  // The banner has the stage to itself: bursts and level-ups wait for it.
  auto it = banner.find("ef_super");
  if (CelebrationQueue* stage = getCelebrations(); stage && it != banner.end()) stage->holdWhile(it->second.getNode());
}

// [SECTION] Items

void FormMap::addItem(const engine::Vec2& p, const stItemInfo& item, int n) {
  // Stays at the form's origin when the item has no skill button to fly to.
  engine::Vec2 target;
  for (const SkillButton& skill : kSkillButtons) {
    if (item.id != skill.id) continue;
    // With n at 0 the icon flies but the count is unchanged. Otherwise the item is booked and
    // saved before the flight, so leaving midway loses nothing.
    if (n != 0) {
      Config::_userInfo.addItemNum(item.id, n);
      Config::saveUserData(false);
    }
    if (engine::Node* button = widgetNode(skill.button)) {
      // The icon is a child of the form, so the button's position is converted from its own
      // parent's space to the form's.
      target = button->getParent() ? convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()))
                                   : button->getPosition();
    }
  }
  engine::Sprite* icon = engine::Sprite::createWithSpriteFrame(gex::safeSpriteFrame(item.icon));
  if (!icon) return;
  addChild(adopt(icon), FORM_Z_FLYING);
  engine::Random& random = engine::Random::shared();
  const float h = icon->getContentSize().height;
  auto jitter = [&random](float range) {
    // The floor of 1 keeps the remainder from dividing by 0 when the icon has no height.
    return static_cast<float>(random.nextRand() % std::max(1, static_cast<int>(range)));
  };
  // For an icon 50 high, the start lies between 50 left of p and 149 right of it.
  const float sx = p.x + jitter(4.f * h) - h;
  const engine::Vec2 s(sx, p.y + jitter(3.f * h) - h);
  icon->setPosition(s);
  icon->setScale(0.f);
  // A control point, not a place the icon reaches: with both controls here, a top 200 above the
  // start gives a toss 150 high.
  const engine::Vec2 top(s.x, s.y + 3.f * h + jitter(2.f * h));
  const float dx = target.x - s.x;
  // Swings the flight off the straight line: a target 200 to the right puts the bend 20 right of
  // and 40 below the start.
  const engine::Vec2 bend(s.x + dx / 10.f, s.y - dx / 5.f);
  // Tossed up and back to its start while growing, a short rest, then off to the button: 600
  // points take 0.9 seconds. The counter is refreshed on landing, before the icon removes itself.
  icon->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::BezierTo::create(0.5f, engine::BezierConfig{s, top, top}),
                            engine::ScaleTo::create(0.5f, 1.f)),
      engine::DelayTime::create(0.2f),
      engine::BezierTo::create(gex::range(s, target) * 0.0015f, engine::BezierConfig{target, bend, bend}),
      engine::CallFunc::create([this] { updateItemNum(); }), engine::RemoveSelf::create()));
}

// Shows the stored counts, so with two icons in the air the first landing already shows both
// items.
void FormMap::updateItemNum() {
  for (const SkillButton& skill : kSkillButtons)
    ui::setWidgetText(ui::findWidget(_widgets, skill.counter), std::to_string(Config::_userInfo.getItemNum(skill.id)));
}

void FormMap::updateItemState() {
  for (const SkillButton& skill : kSkillButtons) {
    // A locked skill shows neither its button nor its count, nor the
    // count's badge (an empty badge would look like a broken button).
    const bool unlocked = !Config::_userInfo.getIsItemLock(skill.id);
    // Each widget is looked up on its own, so a layout lacking one still updates the others.
    if (engine::Node* button = widgetNode(skill.button)) button->setVisible(unlocked);
    if (engine::Node* counter = widgetNode(skill.counter)) counter->setVisible(unlocked);
    if (engine::Node* badge = widgetNode(skill.badge)) badge->setVisible(unlocked);
  }
}
