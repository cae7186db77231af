/*
 * Picks a frame's coin sound, many outranking one in any order.
 */
#include "game/FrameSounds.h"

void FrameSounds::askCoins(int sprites) {
  if (sprites > kManyCoins) _coin = COIN_SOUND_MANY;
  else if (_coin != COIN_SOUND_MANY) _coin = COIN_SOUND_ONE;
}
