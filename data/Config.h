// The game's static data: every table under "gres/dat/" read once at start-up
// into typed, read-only maps, the player record and its save flag. Lookups
// return copies; a missing key gives the table's default record.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/CoinLedger.h"
#include "data/ConfigTypes.h"
#include "data/UserInfo.h"

namespace engine {
class SpriteFrame;
}

class Config {
 public:
  Config() = delete;

  /// The whole start-up sequence: sheets, sounds, animations, armatures,
  /// every table, the player record, the fish animations; then empties the
  /// document cache.
  static void initLoading();
  /// Loads every table in dependency order (items first: fish drops and task
  /// rewards copy item records). Part of initLoading.
  static void loadTables();
  /// Loads the one table at `path` ("gres/dat/fish.dat") again, as loadTables
  /// does; false for a path that is no table.
  static bool loadTable(const std::string& path);
  /// Empties every table (the messages with them); the record is left alone.
  static void clearTables();

  // [SECTION] fish, shoals, paths
  static stFishInfo getFishInfo(int lv);
  static int getFishCount();
  static stShoalInfo getShoalInfo(int id);
  static stShoalInfo getSpShoalInfo(int id);
  static int getShoalCount();
  static int getSpShoalCount();
  static std::vector<stPathInfo> getPathInfo(const std::string& name);
  /// Frames prefix01.png, prefix02.png ... up to the first one missing (at most 99).
  static std::vector<engine::SpriteFrame*> getAniArray(const std::string& prefix);

  // [SECTION] weapons, bullets, combos, coins, levels
  static stWeaponInfo getWeaponInfo(int lv);
  static int getWeaponCount();
  static stBulletInfo getBulletInfo(int lv);
  static stComboInfo getComboInfo(int lv);
  static stUserLvInfo getUserLvInfo(int lv);
  static stLvUpInfo getLvUpInfo(int lv);
  /// Bonus of the largest coin amount not above `coins`; 0 below every entry.
  static int getCoinCath(int coins);

  // [SECTION] items, tasks, common values, messages, shop
  static stItemInfo getItemInfo(const std::string& id);
  static stTaskInfo getTaskInfo(int id);
  /// A missing id reads 0 and is remembered with 0.
  static int getCommon(const std::string& id);
  /// The message in the game's language (English where it has no text in
  /// it). A missing id reads "" and is remembered with "".
  static std::string getMess(const std::string& id);
  /// A text a table or layout gives: a message id shows that message in the
  /// game's language, any other text shows as written.
  static std::string getText(const std::string& text);
  /// Shows the game in `code` ("en", "es", "de", "zh", "ja"; anything else:
  /// English): the messages and the pictures with words in them. Screens
  /// built from then on show it.
  static void setLanguage(const std::string& code);
  /// The player's choice in the settings: shown, and stored for the next start.
  static void chooseLanguage(const std::string& code);
  static const std::string& getLanguage() { return _language; }
  static stShopInfo getShop(int id);
  /// First offer (ascending id) with a good of that item id.
  static stShopInfo getShopByItem(const std::string& id);
  /// Offers with shop_state 1, ascending id.
  static std::vector<stShopInfo> getShopShow();
  /// Grants every good of the offer; a missing id is remembered as an empty offer.
  static void addShopReward(int id);
  /// Grants the goods of the first offer (ascending id) with that payment point.
  static void addShopRewardByIndex(int pay);
  /// Whether the player could be given every good of `offer` whole: no coin
  /// or item count would pass the top of its range.
  static bool canAddShopReward(const stShopInfo& offer);
  /// Price text of a payment point: the host's "info" text when it has one,
  /// else the table's (getTablePayInfo).
  static std::string getPayInfo(int pay);
  /// The host's "info" text of a payment point, when its data block parsed,
  /// is an object and holds a text there.
  static std::optional<std::string> getHostPayInfo(int pay);
  /// The shop table's price of a payment point in whole units ("6", "0.99");
  /// "" without an offer or its pay_mess.
  static std::string getTablePayInfo(int pay);

  // [SECTION] player record
  /// Restores _userInfo from the stored record, or from the default record.
  static void readUserData();
  /// now = false only marks the record dirty; now = true writes it.
  static void saveUserData(bool now);

  static std::map<int, stFishInfo> _mapFishInfo;
  static std::map<int, stShoalInfo> _mapShoalInfo;
  static std::map<int, stShoalInfo> _mapSpShoalInfo;
  static std::map<std::string, std::vector<stPathInfo>> _mapPathInfo;
  static std::map<int, stWeaponInfo> _mapWeaponInfo;
  static std::map<int, stBulletInfo> _mapBulletInfo;
  static std::map<int, stComboInfo> _mapComboInfo;
  /// Coin amount -> catch bonus in thousandths.
  static std::map<int, int> _coinInfo;
  static std::map<int, stUserLvInfo> _mapUserLvInfo;
  static std::map<int, stLvUpInfo> _mapLvUpInfo;
  static std::map<std::string, stItemInfo> _mapItemInfo;
  static std::map<int, stTaskInfo> _mapTaskInfo;
  static std::map<std::string, int> _mapCommonInfo;
  /// Message id -> text in the game's language.
  static std::map<std::string, std::string> _mapMessInfo;
  /// Message id -> language code -> text, as mess.dat holds them ("des" is English).
  static std::map<std::string, std::map<std::string, std::string>> _mapMessTexts;
  static std::string _language;
  static std::map<int, stShopInfo> _mapShopInfo;
  static UserInfo _userInfo;
  /// The books of _userInfo's coins; every change of the coins goes through it.
  static CoinLedger _coinLedger;
  /// A change to _userInfo waits to be written by the play scene's next frame.
  static bool _userDirty;
};
