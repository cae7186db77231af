// The per-frame ledger check: books that agree pass and are counted; a coin
// changed behind the books' back is named with its frame, and the check at
// the end of a run finds coins still owed.
#include "host/desktop/tools/LedgerWatch.h"

#include <gtest/gtest.h>

#include "data/Config.h"

namespace {

class LedgerWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::_userInfo = UserInfo();
    Config::_userInfo.setCoin(100);
    Config::_coinLedger.open(100);
  }
  void TearDown() override { Config::_coinLedger.open(0); }
};

TEST_F(LedgerWatchTest, AgreeingBooksPassAndACoinChangedBehindThemIsNamedWithItsFrame) {
  host::LedgerWatch watch;
  Config::_coinLedger.book(CoinReason::Shot, -10, Config::_userInfo);
  EXPECT_TRUE(watch.check(1));
  EXPECT_TRUE(watch.check(2));
  Config::_userInfo.setCoin(91);
  EXPECT_FALSE(watch.check(3));
  EXPECT_EQ(watch.message(), "coin ledger mismatch at frame 3: coins 91 but the books say 90 (opening 100 + credits 0 - debits 10)");
  EXPECT_EQ(watch.checks(), 3);
  EXPECT_NE(watch.summary().find("checks 3 opening 100 coins 91"), std::string::npos) << watch.summary();
  EXPECT_NE(watch.summary().find("shot -10"), std::string::npos) << watch.summary();
}

TEST_F(LedgerWatchTest, CoinsStillOwedOnceTheSeaIsGoneAreReportedAtTheEnd) {
  host::LedgerWatch watch;
  Config::_coinLedger.owe(25);  // won, but never credited
  EXPECT_FALSE(watch.checkAtEnd());
  EXPECT_EQ(watch.message(), "coin ledger mismatch at the end of the run: owed 25 but 0 flying");
  Config::_coinLedger.settle(25, Config::_userInfo);
  EXPECT_TRUE(watch.checkAtEnd());
}

}  // namespace
