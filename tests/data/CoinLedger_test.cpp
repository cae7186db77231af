// The coin books: each reason changes the coins and is booked with its sign,
// owed coins become a catch credit when settled, the count stays within an
// int, a change made behind the books' back is reported, and the shop's
// grants and the record's reading reach the books.
#include "data/CoinLedger.h"

#include <gtest/gtest.h>

#include <climits>

#include "DataFixture.h"
#include "data/Config.h"
#include "data/UserInfo.h"

namespace {

TEST(CoinLedgerTest, EachReasonChangesTheCoinsAndIsBookedUnderItsName) {
  const struct {
    CoinReason reason;
    const char* name;
    int amount;
  } cases[] = {
      {CoinReason::Shot, "shot", -30},         {CoinReason::Catch, "catch", 120},
      {CoinReason::Purchase, "purchase", 5000}, {CoinReason::Gift, "gift", 300},
      {CoinReason::Upgrade, "upgrade", -800},
  };
  UserInfo user;
  user.setCoin(1000);
  CoinLedger books;
  books.open(1000);
  long long credits = 0, debits = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(CoinLedger::reasonName(c.reason), c.name);
    const int before = user.getCoin();
    EXPECT_EQ(books.book(c.reason, c.amount, user), c.amount);
    EXPECT_EQ(user.getCoin(), before + c.amount);
    EXPECT_EQ(books.total(c.reason), c.amount);
    (c.amount > 0 ? credits : debits) += c.amount > 0 ? c.amount : -c.amount;
    EXPECT_EQ(books.check(user, 0), "");
  }
  EXPECT_EQ(books.credits(), credits);
  EXPECT_EQ(books.debits(), debits);
  EXPECT_EQ(books.expected(), 1000 + credits - debits);
  EXPECT_EQ(books.bookings(), static_cast<long long>(std::size(cases)));
}

TEST(CoinLedgerTest, OwedCoinsAreCreditedAsACatchWhenSettled) {
  UserInfo user;
  user.setCoin(50);
  CoinLedger books;
  books.open(50);
  books.owe(40);
  books.owe(0);  // nothing won, nothing owed
  EXPECT_EQ(books.owed(), 40);
  EXPECT_EQ(user.getCoin(), 50) << "owed, not yet the counter's";
  EXPECT_EQ(books.check(user, 40), "");
  EXPECT_EQ(books.settle(25, user), 25);
  EXPECT_EQ(books.check(user, 15), "");
  EXPECT_EQ(books.settle(15, user), 15);
  EXPECT_EQ(user.getCoin(), 90);
  EXPECT_EQ(books.total(CoinReason::Catch), 40);
  EXPECT_EQ(books.owed(), 0);
  EXPECT_EQ(books.check(user, 0), "");
}

TEST(CoinLedgerTest, TheCountStopsAtTheIntLimitAndOnlyWhatWasAddedIsBooked) {
  UserInfo user;
  user.setCoin(INT_MAX - 10);
  CoinLedger books;
  books.open(INT_MAX - 10);
  EXPECT_EQ(books.book(CoinReason::Purchase, 50000, user), 10);
  EXPECT_EQ(user.getCoin(), INT_MAX);
  EXPECT_EQ(books.check(user, 0), "");
}

TEST(CoinLedgerTest, AChangeBehindTheBooksBackOrAStrayFlyingCoinIsReported) {
  UserInfo user;
  user.setCoin(500);
  CoinLedger books;
  books.open(500);
  books.book(CoinReason::Shot, -20, user);
  user.setCoin(user.getCoin() + 7);  // a coin invented outside the books
  EXPECT_EQ(books.check(user, 0), "coins 487 but the books say 480 (opening 500 + credits 0 - debits 20)");
  user.setCoin(480);
  books.owe(30);
  EXPECT_EQ(books.check(user, 10), "owed 30 but 10 flying") << "coins lost in the air";
  user.setCoin(1);
  EXPECT_EQ(books.check(user, 30), "coins 1 but the books say 480 (opening 500 + credits 0 - debits 20)");
  books.open(1);
  EXPECT_EQ(books.check(user, 0), "") << "opening again starts clean";
  EXPECT_EQ(books.bookings(), 0);
}

class CoinLedgerRecordTest : public DataFixture {};

TEST_F(CoinLedgerRecordTest, TheBooksOpenAtTheRecordReadAndShopGrantsAreBooked) {
  Config::loadTables();
  Config::readUserData();  // the fixture's default record
  const int start = Config::_userInfo.getCoin();
  EXPECT_EQ(Config::_coinLedger.opening(), start);
  EXPECT_EQ(Config::_coinLedger.bookings(), 0);

  Config::addShopReward(4);  // 1000 coins and two time stops, paid for
  EXPECT_EQ(Config::_coinLedger.total(CoinReason::Purchase), 1000);
  EXPECT_EQ(Config::_userInfo.getCoin(), start + 1000);

  Config::_mapShopInfo[11].price = 0;  // the same chest given away
  Config::addShopReward(11);
  EXPECT_EQ(Config::_coinLedger.total(CoinReason::Gift), 50000);
  Config::addShopReward(2);  // no coins in it: nothing booked
  EXPECT_EQ(Config::_coinLedger.bookings(), 2);
  EXPECT_EQ(Config::_coinLedger.check(Config::_userInfo, 0), "");
}

}  // namespace
