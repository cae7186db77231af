// The books of the player's coins: every change of the coin count is made
// here and booked with its reason, so that at any moment the opening count
// plus the credits minus the debits is the count the record holds. Coins a
// catch has won that are still flying to the counter are owed, not yet
// credited. The single instance is Config::_coinLedger.
#pragma once

#include <array>
#include <string>

class UserInfo;

/// Why the coins changed.
enum class CoinReason {
  Shot,      ///< a shot's bet (debit)
  Catch,     ///< coins won by catching, credited when they land
  Purchase,  ///< coins bought with money
  Gift,      ///< coins of a free offer (daily gift, welcome gift ...)
  Upgrade,   ///< a skill upgrade's price (debit)
};

class CoinLedger {
 public:
  static constexpr int kReasonCount = 5;
  /// "shot", "catch", "purchase", "gift", "upgrade".
  static const char* reasonName(CoinReason reason);

  /// Starts the books again at `coins`: the record just read.
  void open(int coins);
  /// Changes `user`'s coins by `amount` (negative: paid) and books the change
  /// under `reason`. The count stays within an int; the change actually
  /// made is what is booked and returned.
  int book(CoinReason reason, int amount, UserInfo& user);
  /// Coins won that are flying to the counter: the player's, not yet credited.
  void owe(int amount);
  /// Credits `amount` of the owed coins (they landed, or the play scene is
  /// left before they do) as a catch.
  int settle(int amount, UserInfo& user);

  long long opening() const { return _opening; }
  long long credits() const { return _credits; }
  long long debits() const { return _debits; }
  long long owed() const { return _owed; }
  /// The net change booked under `reason` (credits positive, debits negative).
  long long total(CoinReason reason) const { return _totals[static_cast<size_t>(reason)]; }
  /// Number of bookings made since the books were opened.
  long long bookings() const { return _bookings; }
  /// opening + credits - debits: what the record must hold.
  long long expected() const { return _opening + _credits - _debits; }

  /// Empty when the books agree with `user`'s coins and the owed coins with
  /// `flying` (the coins in the air; pass owed() where nothing can be flying
  /// to the counter of a scene). Otherwise the difference, in words.
  std::string check(const UserInfo& user, long long flying) const;

 private:
  long long _opening = 0;
  long long _credits = 0;
  long long _debits = 0;
  long long _owed = 0;
  long long _bookings = 0;
  std::array<long long, kReasonCount> _totals{};
};
