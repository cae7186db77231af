// Player state: encoded numbers, the level-up rule and the list operations.
#include "data/UserInfo.h"

#include <climits>

#include "data/Config.h"
#include "gex/IntCode.h"

using gex::codeInt;
using gex::decodeInt;

namespace {
/// a + b without signed overflow: wraps like the 32-bit counters it serves.
int wrappingAdd(int a, int b) {
  // Unsigned addition is defined to wrap, where signed overflow would be undefined behaviour:
  // INT_MAX + 1 comes out as INT_MIN.
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// Scans from the front, so with duplicate entries the first one wins. The pointer aims into the
// vector and must not be used after an insertion or erasure.
template <typename Pred>
stLockInfo* findEntry(std::vector<stLockInfo>& list, Pred pred) {
  for (auto& e : list)
    if (pred(e)) return &e;
  return nullptr;
}
template <typename Pred>
const stLockInfo* findEntry(const std::vector<stLockInfo>& list, Pred pred) {
  for (const auto& e : list)
    if (pred(e)) return &e;
  return nullptr;
}

// The id of -1 is the sign of a miss; the other fields keep their defaults and tell the caller
// nothing.
stLockInfo missingEntry() {
  stLockInfo e;
  e.id = -1;
  return e;
}
}  // namespace

// The number members have no initialisers of their own, so a new encoded member must join this
// list or its getter would decode an indeterminate value.
UserInfo::UserInfo() {
  for (int* m : {&_lv, &_exp, &_coin, &_lvChance, &_buffChance, &_power, &_fastItem, &_fastLv,
                 &_pauseItem, &_pauseLv, &_aimItem, &_aimLv, &_vortexItem, &_laserItem, &_fzLv,
                 &_fzItem, &_superLv, &_totalCoin, &_totalItem, &_dailyGift, &_heldLv, &_heldExp})
    *m = codeInt(0);
}

UserInfo::~UserInfo() = default;

// [SECTION] numbers

int UserInfo::getLv() const { return decodeInt(_lv); }
void UserInfo::setLv(int lv) {
  const stUserLvInfo info = Config::getUserLvInfo(lv);
  // A refused level leaves both the level and its bonus as they were, so the two stay matched.
  if (info.lv <= 0) return;
  _lv = codeInt(lv);
  setLvChance(info.catch_);
}
int UserInfo::getExp() const { return decodeInt(_exp); }

// Kept apart from the level in play: no table lookup, no bonus and no level-up happens here.
void UserInfo::setHeldLevel(int lv, int exp) {
  _heldLv = codeInt(lv);
  _heldExp = codeInt(exp);
}
int UserInfo::getHeldLv() const { return decodeInt(_heldLv); }
int UserInfo::getHeldExp() const { return decodeInt(_heldExp); }

#define USERINFO_NUMBER(Name, member)                             \
  int UserInfo::get##Name() const { return decodeInt(member); }  \
  void UserInfo::set##Name(int v) { member = codeInt(v); }
USERINFO_NUMBER(Coin, _coin)
USERINFO_NUMBER(LvChance, _lvChance)
USERINFO_NUMBER(BuffChance, _buffChance)
USERINFO_NUMBER(Power, _power)
USERINFO_NUMBER(FastItem, _fastItem)
USERINFO_NUMBER(FastLv, _fastLv)
USERINFO_NUMBER(PauseItem, _pauseItem)
USERINFO_NUMBER(PauseLv, _pauseLv)
USERINFO_NUMBER(AimItem, _aimItem)
USERINFO_NUMBER(AimLv, _aimLv)
USERINFO_NUMBER(VortexItem, _vortexItem)
USERINFO_NUMBER(LaserItem, _laserItem)
USERINFO_NUMBER(FzLv, _fzLv)
USERINFO_NUMBER(FzItem, _fzItem)
USERINFO_NUMBER(SuperLv, _superLv)
USERINFO_NUMBER(TotalCoin, _totalCoin)
USERINFO_NUMBER(TotalItem, _totalItem)
USERINFO_NUMBER(DailyGift, _dailyGift)
#undef USERINFO_NUMBER

bool UserInfo::getNewbie() const { return _newbie; }
void UserInfo::setNewbie(bool v) { _newbie = v; }
bool UserInfo::getFrist() const { return _frist; }
void UserInfo::setFrist(bool v) { _frist = v; }

// Replaces the experience rather than adding to it. With thresholds of 100 and then 200, an exp of
// 350 becomes 250 one level up and 50 two levels up, and 2 is returned.
int UserInfo::setExp(int exp) {
  _exp = codeInt(exp);
  int gained = 0;
  // Each pass either moves up one existing level or stops, so the loop ends
  // after at most as many passes as the level table has records.
  for (;;) {
    const int threshold = Config::getUserLvInfo(getLv()).exp;
    const int current = getExp();
    // Reaching the threshold exactly is not enough; the level rises only once it is exceeded.
    if (current <= threshold) break;
    // Looks ahead before anything is spent: setLv ignores a level the table lacks, so the surplus
    // would be taken without a level gained.
    if (Config::getUserLvInfo(getLv() + 1).lv < 1) {
      _exp = codeInt(threshold);  // top level: the bar stays full
      break;
    }
    // Widened because a negative threshold could push the difference past INT_MAX; the store below
    // then caps it.
    const long long surplus = static_cast<long long>(current) - threshold;
    setLv(getLv() + 1);
    _exp = codeInt(surplus > INT_MAX ? INT_MAX : static_cast<int>(surplus));
    ++gained;
  }
  return gained;
}

// Worked out afresh on each call, so the coin part follows the current coin count.
int UserInfo::getAllChance() const {
  return wrappingAdd(wrappingAdd(getLvChance(), getBuffChance()), Config::getCoinCath(getCoin()));
}

const int* UserInfo::itemCounter(const std::string& id) const {
  if (id == "pause") return &_pauseItem;
  if (id == "fast") return &_fastItem;
  if (id == "aim") return &_aimItem;
  if (id == "fz") return &_fzItem;
  if (id == "vortex") return &_vortexItem;
  if (id == "laser") return &_laserItem;
  if (id == "coin") return &_coin;
  return nullptr;
}

void UserInfo::addItemNum(const std::string& id, int n) {
  // The sum is made on plain values and encoded again. Nothing stops it at zero: 2 plus -5 stores
  // -3. The const_cast is sound because this method is not const.
  if (int* counter = const_cast<int*>(itemCounter(id))) *counter = codeInt(wrappingAdd(decodeInt(*counter), n));
}

int UserInfo::getItemNum(const std::string& id) const {
  const int* counter = itemCounter(id);
  return counter ? decodeInt(*counter) : 0;
}

// [SECTION] shot multipliers

stLockInfo UserInfo::getPer(int i) const {
  if (i < 0 || i >= static_cast<int>(_pers.size())) return missingEntry();
  return _pers[static_cast<size_t>(i)];
}

// An empty list gives -1, which getPer answers with the missing entry. Locked entries count here,
// unlike in getMaxWeaponIndex.
int UserInfo::getMaxPerIndex() const { return static_cast<int>(_pers.size()) - 1; }

void UserInfo::addPer(int per) {
  if (stLockInfo* e = findEntry(_pers, [per](const stLockInfo& x) { return x.id == per; })) {
    e->lock = false;
    return;
  }
  stLockInfo e;
  e.id = per;
  // Appended, not sorted in, so indexes follow the order of adding.
  _pers.push_back(e);
}

void UserInfo::subPer(int per) {
  for (auto it = _pers.begin(); it != _pers.end(); ++it) {
    if (it->id == per) {
      _pers.erase(it);
      // Leaves at once, since erase invalidates the iterator. Entries behind the removed one move
      // down an index.
      return;
    }
  }
}

// [SECTION] weapons

stLockInfo UserInfo::getWeapon(int i) const {
  if (i < 0 || i >= static_cast<int>(_weapons.size())) return missingEntry();
  return _weapons[static_cast<size_t>(i)];
}

void UserInfo::setWeapon(int id) {
  if (stLockInfo* e = findEntry(_weapons, [id](const stLockInfo& x) { return x.id == id; }))
    e->lock = false;
}

int UserInfo::getMaxWeaponIndex() const {
  // Searches from the end and steps over locked entries: with only 0 and 2 of four unlocked, the
  // result is 2.
  for (int i = static_cast<int>(_weapons.size()) - 1; i >= 0; --i)
    if (!_weapons[static_cast<size_t>(i)].lock) return i;
  return -1;
}

// [SECTION] tasks and fish caught

int UserInfo::getTaskState(int id) const {
  const stLockInfo* e = findEntry(_tasks, [id](const stLockInfo& x) { return x.id == id; });
  // A task without an entry reads the same as one stored with state 0.
  return e ? e->state : 0;
}

void UserInfo::setTaskState(int id, int state) {
  if (stLockInfo* e = findEntry(_tasks, [id](const stLockInfo& x) { return x.id == id; })) {
    e->state = state;
    return;
  }
  stLockInfo e;
  e.id = id;
  e.state = state;
  _tasks.push_back(e);
}

int UserInfo::getTotalFish(int kind) const {
  const stLockInfo* e = findEntry(_fishs, [kind](const stLockInfo& x) { return x.id == kind; });
  return e ? e->state : 0;
}

int UserInfo::getTotalFish() const {
  int sum = 0;
  for (const auto& e : _fishs) sum = wrappingAdd(sum, e.state);
  return sum;
}

void UserInfo::addFishNum(int kind, int n) {
  if (stLockInfo* e = findEntry(_fishs, [kind](const stLockInfo& x) { return x.id == kind; })) {
    // To count a catch, the caller passes the new total: state 4 followed by a call with n = 1
    // leaves 1, not 5.
    e->state = n;
    return;
  }
  stLockInfo e;
  e.id = kind;
  e.state = n;
  _fishs.push_back(e);
}

// [SECTION] item locks

bool UserInfo::getIsItemLock(const std::string& id) const {
  // Items are matched by name; the numeric id plays no part in this list.
  const stLockInfo* e = findEntry(_items, [&id](const stLockInfo& x) { return x.name == id; });
  return e ? e->lock : true;
}

void UserInfo::addLockItems(const std::string& id) {
  if (stLockInfo* e = findEntry(_items, [&id](const stLockInfo& x) { return x.name == id; })) {
    e->lock = false;
    return;
  }
  stLockInfo e;
  e.name = id;
  _items.push_back(e);
}
