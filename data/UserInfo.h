// The player's state: level and experience, coins, skill items and upgrade
// levels, catch bonuses, totals, flags and five small lists. Every number is
// kept in memory only in its encoded form (gex::codeInt); callers see plain
// values. The single instance is Config::_userInfo.
#pragma once

#include <string>
#include <vector>

#include "data/ConfigTypes.h"

// Nothing derives from it, so the destructor need not be virtual.
class UserInfo final {
 public:
  UserInfo();
  ~UserInfo();

  // [SECTION] numbers (stored encoded)
  virtual int getLv() const;
  /// Sets the level and its catch bonus; a level missing from the table is ignored.
  virtual void setLv(int lv);
  virtual int getExp() const;
  virtual int getCoin() const;
  virtual void setCoin(int v);
  virtual int getLvChance() const;
  virtual void setLvChance(int v);
  virtual int getBuffChance() const;
  virtual void setBuffChance(int v);
  virtual int getPower() const;
  virtual void setPower(int v);
  virtual int getFastItem() const;
  virtual void setFastItem(int v);
  virtual int getFastLv() const;
  virtual void setFastLv(int v);
  virtual int getPauseItem() const;
  virtual void setPauseItem(int v);
  virtual int getPauseLv() const;
  virtual void setPauseLv(int v);
  virtual int getAimItem() const;
  virtual void setAimItem(int v);
  virtual int getAimLv() const;
  virtual void setAimLv(int v);
  virtual int getVortexItem() const;
  virtual void setVortexItem(int v);
  virtual int getLaserItem() const;
  virtual void setLaserItem(int v);
  virtual int getFzLv() const;
  virtual void setFzLv(int v);
  virtual int getFzItem() const;
  virtual void setFzItem(int v);
  virtual int getSuperLv() const;
  virtual void setSuperLv(int v);
  virtual int getTotalCoin() const;
  virtual void setTotalCoin(int v);
  virtual int getTotalItem() const;
  virtual void setTotalItem(int v);
  virtual int getDailyGift() const;
  virtual void setDailyGift(int v);
  virtual bool getNewbie() const;
  virtual void setNewbie(bool v);
  virtual bool getFrist() const;
  virtual void setFrist(bool v);

  /// Stores the experience and levels up while it exceeds the threshold of the
  /// level reached, carrying the surplus; at the top level the bar stays full.
  /// Returns the number of levels gained.
  int setExp(int exp);

  /// Level bonus + buff bonus + coin-holding bonus, in thousandths.
  int getAllChance() const;
  /// Adds n (may be negative) to the counter of item `id` ("pause", "fast",
  /// "aim", "fz", "vortex", "laser", or "coin"); other ids change nothing.
  void addItemNum(const std::string& id, int n);
  /// The counter of item `id` as addItemNum names them; 0 for any other id.
  int getItemNum(const std::string& id) const;

  // [SECTION] shot multipliers
  const std::vector<stLockInfo>& getPers() const { return _pers; }
  void setPers(const std::vector<stLockInfo>& list) { _pers = list; }
  /// The i-th entry, or one with id -1 when out of range.
  stLockInfo getPer(int i) const;
  int getMaxPerIndex() const;
  /// Unlocks the multiplier, adding it when absent.
  void addPer(int per);
  /// Removes the first entry with that multiplier.
  void subPer(int per);

  // [SECTION] weapons
  const std::vector<stLockInfo>& getWeapons() const { return _weapons; }
  void setWeapons(const std::vector<stLockInfo>& list) { _weapons = list; }
  stLockInfo getWeapon(int i) const;
  /// Unlocks an existing weapon entry; an unknown id adds nothing.
  void setWeapon(int id);
  /// Highest unlocked index, -1 when none.
  int getMaxWeaponIndex() const;

  // [SECTION] tasks and fish caught
  const std::vector<stLockInfo>& getTasks() const { return _tasks; }
  void setTasks(const std::vector<stLockInfo>& list) { _tasks = list; }
  int getTaskState(int id) const;
  void setTaskState(int id, int state);
  const std::vector<stLockInfo>& getTotalFishs() const { return _fishs; }
  void setTotalFishs(const std::vector<stLockInfo>& list) { _fishs = list; }
  int getTotalFish(int kind) const;
  /// Sum of the states of all fish entries (kinds caught).
  int getTotalFish() const;
  /// Sets (not adds) the state of the kind's entry, appending it when absent.
  void addFishNum(int kind, int n);

  // [SECTION] item locks
  const std::vector<stLockInfo>& getLockItems() const { return _items; }
  void setLockItems(const std::vector<stLockInfo>& list) { _items = list; }
  /// True (locked) unless the item has an entry that is unlocked.
  bool getIsItemLock(const std::string& id) const;
  void addLockItems(const std::string& id);

  // [SECTION] the stored level
  /// The level and experience a stored record held that the level table
  /// could not take (a damaged, cut or missing table): the record is saved
  /// with these while the player's level stays below them, so such a table
  /// never lowers what is stored. Level 0: none.
  void setHeldLevel(int lv, int exp);
  int getHeldLv() const;
  int getHeldExp() const;

 private:
  // Encoded numbers: a getter returns gex::decodeInt of these.
  int _lv, _exp, _coin, _lvChance, _buffChance, _power;
  int _fastItem, _fastLv, _pauseItem, _pauseLv, _aimItem, _aimLv;
  int _vortexItem, _laserItem, _fzLv, _fzItem, _superLv;
  int _totalCoin, _totalItem, _dailyGift;
  int _heldLv, _heldExp;
  /// The encoded counter addItemNum and getItemNum name by item id, or nullptr.
  const int* itemCounter(const std::string& id) const;
  bool _newbie = false;
  bool _frist = false;
  std::vector<stLockInfo> _pers;
  std::vector<stLockInfo> _weapons;
  std::vector<stLockInfo> _tasks;
  std::vector<stLockInfo> _fishs;
  std::vector<stLockInfo> _items;
};
