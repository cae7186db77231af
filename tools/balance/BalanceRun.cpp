// The balance runs: a PlayDriver on the built content, the automatic player
// behind a switchboard for the bonuses, and the tallies read off the scene.
#include "tools/balance/BalanceRun.h"

#include <algorithm>
#include <sstream>

#include "app/PlayDriver.h"
#include "app/PlayTally.h"
#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "game/CatchRule.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/Weapon.h"
#include "host/desktop/platform/DesktopPlatform.h"
#include "ui/BoxNewbie.h"

namespace balance {

namespace {

// The driver gets this step and framesFor divides by it, so spans given in seconds and frames
// played agree only while both use the same value.
constexpr double kDt = 1.0 / 60.0;
/// After the span the finger lifts and the sea plays on this long, so that
/// the nets in flight open and their coins land.
constexpr double kDrainSeconds = 8.0;
/// The wallet stays between these (topped up or emptied, and the change left
/// out of the winnings), so that neither the coin-holding bonus nor an
/// overflow plays a part.
constexpr int kWallet = 1000000000;
// The low mark keeps shots affordable throughout. The high mark stays about 647 million under the
// largest 32-bit int, which leaves room for big wins between two checks.
constexpr int kWalletLow = 200000000;
constexpr int kWalletHigh = 1500000000;
/// Runs start a day apart on the clock (the sea reseeds from its seconds).
constexpr uint64_t kStartMillis = 1767225600ull * 1000u;
// The factor is 64 bits wide, so multiplying it by a 32-bit seed in driverOptions cannot wrap at
// 32 bits.
constexpr uint64_t kDayMillis = 86400ull * 1000u;
constexpr int kMaxSkillItems = 1000000;

// Reads the tables held by Config, so it has to run after the driver has started; with an empty
// table it answers 1.
int topLevel() {
  int top = 1;
  for (const auto& [lv, info] : Config::_mapUserLvInfo) top = std::max(top, lv);
  return top;
}

/// The multipliers and cannons a player of `level` has, as the level-ups give them.
void unlockUpTo(int level) {
  UserInfo& user = Config::_userInfo;
  // Levels are applied in rising order because a later level may drop a multiplier that an earlier
  // one opened. Level 1 is skipped: it is the starting state.
  for (int lv = 2; lv <= level; ++lv) {
    const stUserLvInfo info = Config::getUserLvInfo(lv);
    if (info.open_weapon != 0) user.setWeapon(info.open_weapon);
    if (info.open_per != 0) user.addPer(info.open_per);
    if (info.close_per != 0) user.subPer(info.close_per);
  }
}

/// The player's cannon and multiplier picked with the scene's own buttons.
bool selectBet(FormMap* form, int cannon, int per) {
  // Each loop presses at most once more than the list has entries. A cannon or multiplier that
  // never comes up therefore ends the loop, and the final comparison returns false.
  for (size_t i = 0; i <= Config::_userInfo.getWeapons().size() && form->getWeapon()->getInfo().lv != cannon; ++i)
    form->onAddWeapon(nullptr);
  for (size_t i = 0; i <= Config::_userInfo.getPers().size() && form->getShotPer() != per; ++i)
    form->onPerClick(nullptr);
  return form->getWeapon()->getInfo().lv == cannon && form->getShotPer() == per;
}

/// The automatic player, the wallet and the switches, before every frame.
class BalancePlayer : public app::PlayPlayer {
 public:
  // The settings are kept by reference and the result by pointer, so both must outlive this
  // player.
  BalancePlayer(const RunSettings& settings, RunResult* out) : _settings(settings), _out(out) { _aimer.setAvoidButtons(true); }

  void beforeFrame(app::PlayDriver& driver) override {
    FormMap* form = driver.form();
    if (!form) return;
    UserInfo& user = Config::_userInfo;
    const int coins = user.getCoin();
    // The top-up goes past the coin books: it is neither paid nor won.
    if (coins < kWalletLow || coins > kWalletHigh) user.setCoin(kWallet);
    if (!_settings.combo && form->getComboPower() > 0) form->setComboPower(0);
    if (!_settings.levelBonus && user.getLvChance() != 0) user.setLvChance(0);
    if (!_settings.super && user.getPower() > 0 && !form->getIsSuper()) {
      user.setPower(0);
      form->updatePower();
    }
    if (_firing) {
      if (_settings.aim && !form->getIsAim() && !form->isSpTime()) {
        user.setAimItem(kMaxSkillItems);
        form->onAimItem(nullptr);
      }
      if (_settings.sideCannons && !form->getIsFz()) {
        user.setFzItem(kMaxSkillItems);
        form->onFzItem(nullptr);
      }
      _aimer.beforeFrame(driver);
      if (!form->getIsSpWeapon() && !form->getIsSuper() &&
          (form->getWeapon()->getInfo().lv != _settings.cannon || form->getShotPer() != _settings.per)) {
        ++_out->betChanges;
        selectBet(form, _settings.cannon, _settings.per);
      }
    }
    _tally.observe(*form, driver.gameSeconds());
  }

  /// Counting starts now, from the scene as it is.
  void startCounting(app::PlayDriver& driver) { _tally.reset(*driver.form(), driver.gameSeconds()); }
  /// The tallies of the run, once its last coins have landed.
  void finish(const FormMap& form) {
    _tally.observeCoins(form);
    _out->paid = _tally.total().paid;
    _out->won = _tally.total().won;
    _out->supers = _tally.supers();
    for (const auto& [kind, n] : _tally.catches()) _out->catches[kind] = n;
  }

  void stopFiring(app::PlayDriver& driver) {
    _firing = false;
    driver.release();
  }

 private:
  const RunSettings& _settings;
  RunResult* _out;
  app::NearestFishPlayer _aimer;
  app::PlayTally _tally;
  bool _firing = true;
};

app::PlayDriver::Options driverOptions(const Content& content, uint32_t seed) {
  // The runs read the content through the desktop's backends.
  host::DesktopPlatform::installShared();
  app::PlayDriver::Options o;
  o.resDir = content.resDir;
  o.overlayDir = content.overlayDir;
  o.seed = seed;
  o.dt = static_cast<float>(kDt);
  o.startMillis = kStartMillis + kDayMillis * seed;
  return o;
}

// Copies the process-wide tally, leaving out chances that were never rolled. It covers one run
// only because playRun clears the tally just before firing.
void readRolls(std::map<int, RollCount>* out) {
  const RollTally& tally = rollTally();
  for (int chance = 0; chance < RollTally::kSlots; ++chance) {
    if (tally.rolls[chance] == 0) continue;
    (*out)[chance] = RollCount{tally.rolls[chance], tally.caught[chance]};
  }
}

// The half rounds to the nearest frame. 180 seconds must give 10800 frames, while plain truncation
// could lose one when the division lands just below.
long long framesFor(double seconds) { return static_cast<long long>(seconds / kDt + 0.5); }

/// Some part of a swimming fish is on the screen.
bool fishOnScreen(const FormMap& form) {
  const engine::Rect screen(0.f, 0.f, 960.f, 540.f);
  for (const Fish* fish : form.getFishes()) {
    const eFishState state = fish->getState();
    if ((state == FISH_STATE_MOVE || state == FISH_STATE_ATT) && fish->isVisible() &&
        fish->getBoundingBox().intersectsRect(screen))
      return true;
  }
  return false;
}

/// A new player follows the guide: when it points at a newly opened skill,
/// that button is pressed (with one item of its kind, as the guide's gift).
class GuidedPlayer : public app::PlayPlayer {
 public:
  GuidedPlayer() { _aimer.setAvoidButtons(true); }
  void beforeFrame(app::PlayDriver& driver) override {
    FormMap* form = driver.form();
    BoxNewbie* guide = form ? form->getNewbie() : nullptr;
    if (guide && guide->isVisible()) {
      // The guide's item is taken from the table row of the player's present level, so it is
      // looked up anew whenever the guide shows.
      const std::string item = Config::getUserLvInfo(Config::_userInfo.getLv()).open_item;
      static const struct {
        const char* id;
        void (FormMap::*press)(engine::Ref*);
      } kButtons[] = {{"pause", &FormMap::onPauseItem}, {"fast", &FormMap::onFastItem},
                      {"aim", &FormMap::onAimItem},     {"fz", &FormMap::onFzItem},
                      {"vortex", &FormMap::onVortexItem}, {"laser", &FormMap::onLaserItem}};
      driver.release();
      bool pressed = false;
      for (const auto& button : kButtons) {
        if (item != button.id) continue;
        Config::_userInfo.addItemNum(item, 1);
        (form->*button.press)(nullptr);
        pressed = true;
      }
      // Hides the guide when no button matched or the press left it open. Otherwise this branch
      // would return on every frame and the player would never fire again.
      if (!pressed || guide->isVisible()) guide->onHide();
      return;
    }
    _aimer.beforeFrame(driver);
  }

 private:
  app::NearestFishPlayer _aimer;
};

}  // namespace

RunResult playRun(const Content& content, const RunSettings& settings) {
  RunResult result;
  engine::AutoreleasePool::current();
  app::PlayDriver::Options o = driverOptions(content, settings.seed);
  o.level = 1;  // the seasoned set-up; the level is set below, once the tables are in
  o.coins = kWallet;
  app::PlayDriver driver(o);
  BalancePlayer player(settings, &result);
  if (!driver.start()) {
    result.error = "the play scene did not start (no content at " + content.resDir + "?)";
    return result;
  }
  const int level = settings.level > 0 ? settings.level : topLevel();
  UserInfo& user = Config::_userInfo;
  user.setLv(level);
  unlockUpTo(level);
  FormMap* form = driver.form();
  if (!selectBet(form, settings.cannon, settings.per)) {
    result.error = "cannon " + std::to_string(settings.cannon) + " x" + std::to_string(settings.per) +
                   " is not open at level " + std::to_string(level);
    return result;
  }
  rollTally().clear();
  player.startCounting(driver);
  driver.setPlayer(&player);
  driver.run(framesFor(settings.seconds));
  player.stopFiring(driver);
  driver.run(framesFor(kDrainSeconds));
  form = driver.form();
  if (!form) {
    result.error = "the play scene went away";
    return result;
  }
  result.seconds = settings.seconds;
  player.finish(*form);
  readRolls(&result.rolls);
  result.ok = true;
  driver.setPlayer(nullptr);
  return result;
}

LevelRunResult playLevels(const Content& content, uint32_t seed, double maxSeconds, bool untilFirstSkill) {
  LevelRunResult result;
  engine::AutoreleasePool::current();
  app::PlayDriver::Options o = driverOptions(content, seed);
  o.level = 1;
  o.coins = kWallet;
  app::PlayDriver driver(o);
  GuidedPlayer player;
  if (!driver.start()) {
    result.error = "the play scene did not start (no content at " + content.resDir + "?)";
    return result;
  }
  driver.setPlayer(&player);
  const int top = topLevel();
  UserInfo& user = Config::_userInfo;
  int level = user.getLv();
  result.reachedAt[level] = 0.0;
  const long long frames = framesFor(maxSeconds);
  for (long long f = 0; f < frames && level < top; ++f) {
    if (user.getCoin() < kWalletLow) user.setCoin(kWallet);
    driver.step();
    if (user.getLv() != level) {
      for (int lv = level + 1; lv <= user.getLv(); ++lv) {
        result.reachedAt[lv] = driver.gameSeconds();
        const std::string item = Config::getUserLvInfo(lv).open_item;
        if (result.firstSkillAt < 0.0 && !item.empty()) {
          result.firstSkillAt = driver.gameSeconds();
          result.firstSkill = item;
        }
      }
      level = user.getLv();
    }
    if (result.firstFishAt < 0.0 && driver.form() && fishOnScreen(*driver.form())) result.firstFishAt = driver.gameSeconds();
    if (untilFirstSkill && result.firstSkillAt >= 0.0) break;
  }
  result.seconds = driver.gameSeconds();
  result.ok = true;
  driver.setPlayer(nullptr);
  return result;
}

// [SECTION] Text form

std::string toText(const RunResult& r) {
  std::ostringstream out;
  // Seventeen significant digits are enough for a double to come back from text unchanged.
  out.precision(17);
  out << "run " << r.ok << ' ' << r.seconds << ' ' << r.paid << ' ' << r.won << ' ' << r.supers << ' ' << r.betChanges
      << '\n';
  for (const auto& [kind, n] : r.catches) out << "catch " << kind << ' ' << n << '\n';
  for (const auto& [chance, c] : r.rolls) out << "roll " << chance << ' ' << c.rolls << ' ' << c.caught << '\n';
  if (!r.error.empty()) out << "error " << r.error << '\n';
  return out.str();
}

// True only when the "run" line was read completely, so empty text from a dead worker gives false
// and leaves the result at its defaults. Unknown words are skipped.
bool fromText(const std::string& text, RunResult* r) {
  std::istringstream in(text);
  std::string word;
  bool seen = false;
  while (in >> word) {
    if (word == "run") {
      seen = static_cast<bool>(in >> r->ok >> r->seconds >> r->paid >> r->won >> r->supers >> r->betChanges);
    } else if (word == "catch") {
      int kind = 0;
      long long n = 0;
      if (in >> kind >> n) r->catches[kind] = n;
    } else if (word == "roll") {
      int chance = 0;
      RollCount c;
      if (in >> chance >> c.rolls >> c.caught) r->rolls[chance] = c;
    } else if (word == "error") {
      // The message is the rest of the line, spaces included, which is why it must not contain a
      // line break.
      std::getline(in >> std::ws, r->error);
    }
  }
  return seen;
}

std::string toText(const LevelRunResult& r) {
  std::ostringstream out;
  out.precision(17);
  out << "levels " << r.ok << ' ' << r.seconds << '\n';
  for (const auto& [lv, t] : r.reachedAt) out << "level " << lv << ' ' << t << '\n';
  if (r.firstSkillAt >= 0.0) out << "skill " << r.firstSkillAt << ' ' << r.firstSkill << '\n';
  if (r.firstFishAt >= 0.0) out << "fish " << r.firstFishAt << '\n';
  if (!r.error.empty()) out << "error " << r.error << '\n';
  return out.str();
}

bool fromText(const std::string& text, LevelRunResult* r) {
  std::istringstream in(text);
  std::string word;
  bool seen = false;
  while (in >> word) {
    if (word == "levels") {
      seen = static_cast<bool>(in >> r->ok >> r->seconds);
    } else if (word == "level") {
      int lv = 0;
      double t = 0.0;
      if (in >> lv >> t) r->reachedAt[lv] = t;
    } else if (word == "skill") {
      in >> r->firstSkillAt >> r->firstSkill;
    } else if (word == "fish") {
      in >> r->firstFishAt;
    } else if (word == "error") {
      std::getline(in >> std::ws, r->error);
    }
  }
  return seen;
}

}  // namespace balance
