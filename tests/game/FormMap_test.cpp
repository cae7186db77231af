// The play scene as a whole: a simulated minute of play (a seeded sea, a
// driven clock, taps and a held finger through the touch dispatcher) always
// ends in the same state. The state is pinned as a hash of the coins,
// experience, combo, every fish (state, kind, place) and every bullet; when a
// game rule changes on purpose, the hash changes in the same commit, with the
// reason written below.
//
// Hash history:
//   first pin: the play scene's spawning, shots, nets and catches.
#include "game/FormMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "PlayTestEnv.h"
#include "game/Bullet.h"
#include "game/Fish.h"

namespace {

constexpr uint64_t kMinuteHash = 0x27246d0b8e80ac34ull;

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

class FormMapTest : public play_test::PlayTest {
 protected:
  /// Everything the minute should have come to, as text.
  std::string state() const {
    std::ostringstream out;
    const UserInfo& user = Config::_userInfo;
    out << "coins " << user.getCoin() << " exp " << user.getExp() << " lv " << user.getLv() << " power "
        << user.getPower() << " total " << user.getTotalCoin() << "\n";
    out << "combo " << form()->getComboLv() << "/" << form()->getComboNum() << "/" << form()->getComboPower()
        << " map " << form()->getMapIndex() << " per " << form()->getShotPer() << "\n";
    for (const auto& fish : form()->getFishes()) {
      out << "fish " << fish->getState() << " " << fish->getInfo().lv << " " << std::lround(fish->getPositionX())
          << " " << std::lround(fish->getPositionY()) << "\n";
    }
    for (const auto& bullet : form()->getBullets()) {
      out << "bullet " << bullet->getState() << " " << bullet->getInfo().lv << " "
          << std::lround(bullet->getPositionX()) << " " << std::lround(bullet->getPositionY()) << " "
          << std::lround(bullet->getRotation()) << "\n";
    }
    return out.str();
  }
  engine::Touch* _held = nullptr;
};

TEST_F(FormMapTest, AMinuteOfPlayAlwaysEndsTheSame) {
  const uint32_t s = 20260101;
  SCOPED_TRACE("seed " + std::to_string(s));
  seed(s);
  Config::_userInfo.setCoin(20000);
  ASSERT_NE(enterPlay(), nullptr);
  const engine::Vec2 taps[] = {{480, 300}, {300, 350}, {650, 280}, {200, 250},
                               {760, 380}, {480, 450}, {380, 200}, {580, 220}};
  int tap = 0;
  for (int f = 1; f <= 3600; ++f) {
    if (f % 30 == 0 && (f < 1500 || f > 1700)) {
      const engine::Vec2& p = taps[tap++ % 8];
      this->tap(p.x, p.y);
    }
    frame();
    if (f == 1500) _held = touchDown(480.f, 300.f);
    if (f > 1500 && f <= 1700) touchMove(_held, 480.f + (f - 1500), 300.f);
    if (f == 1700) touchUp(_held);
  }
  const std::string end = state();
  const uint64_t hash = fnv1a(end);
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(hash));
  EXPECT_EQ(hash, kMinuteHash) << "hash " << hex << " of\n" << end;
  EXPECT_LT(Config::_userInfo.getCoin(), 20000) << "shots were paid";
  EXPECT_GT(Config::_userInfo.getTotalCoin(), 0) << "fish were caught";
}

}  // namespace
