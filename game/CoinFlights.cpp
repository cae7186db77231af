/*
 * Hands out the flying and the pending coins, zeroing each count as it is taken.
 */
#include "game/CoinFlights.h"

int CoinFlights::landAll() {
  if (_flying <= 0) return 0;
  const int landed = _flying;
  _flying = 0;
  return landed;
}

int CoinFlights::takeDue() {
  if (_showTime >= 0.f) return 0;
  _showTime = kShowInterval;
  const int due = _pending;
  _pending = 0;
  return due;
}
