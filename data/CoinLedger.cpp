// The coin books: changes made and booked, owed coins, and the check.
#include "data/CoinLedger.h"

#include <climits>

#include "data/UserInfo.h"

// Coin changes pass through book, which clamps the new count, writes it to the user and records
// the change under its reason. settle sends landed coins through book as a catch, while owe
// touches only the owed sum. check compares these sums with the record and changes nothing.
const char* CoinLedger::reasonName(CoinReason reason) {
  switch (reason) {
    case CoinReason::Shot: return "shot";
    case CoinReason::Catch: return "catch";
    case CoinReason::Purchase: return "purchase";
    case CoinReason::Gift: return "gift";
    case CoinReason::Upgrade: return "upgrade";
  }
  return "?";
}

void CoinLedger::open(int coins) {
  *this = CoinLedger();
  _opening = coins;
}

int CoinLedger::book(CoinReason reason, int amount, UserInfo& user) {
  const long long before = user.getCoin();
  long long after = before + amount;
  // A count past the int range would wrap into a loss or a fortune.
  if (after > INT_MAX) after = INT_MAX;
  if (after < INT_MIN) after = INT_MIN;
  user.setCoin(static_cast<int>(after));
  // Books what the clamp let through: at INT_MAX - 10, an amount of 50 books and returns 10.
  const long long change = after - before;
  if (change >= 0) _credits += change;
  else _debits -= change;
  _totals[static_cast<size_t>(reason)] += change;
  ++_bookings;
  return static_cast<int>(change);
}

void CoinLedger::owe(int amount) {
  if (amount > 0) _owed += amount;
}

int CoinLedger::settle(int amount, UserInfo& user) {
  if (amount <= 0) return 0;
  // The owed sum drops by the full amount even if book clamps the credit; settling more than is
  // owed takes it below zero, which check reports.
  _owed -= amount;
  return book(CoinReason::Catch, amount, user);
}

std::string CoinLedger::check(const UserInfo& user, long long flying) const {
  std::string out;
  const long long coins = user.getCoin();
  if (coins != expected()) {
    out = "coins " + std::to_string(coins) + " but the books say " + std::to_string(expected()) + " (opening " +
          std::to_string(_opening) + " + credits " + std::to_string(_credits) + " - debits " +
          std::to_string(_debits) + ")";
  }
  if (_owed < 0 || _owed != flying) {
    if (!out.empty()) out += "; ";
    out += "owed " + std::to_string(_owed) + " but " + std::to_string(flying) + " flying";
  }
  return out;
}
