// What draws over what in the play scene: the z-orders of the sea layer's
// children ("back_img") and of the play form's own children, in one list
// each, deepest first. Children of equal z-order draw in the order they came.
#pragma once

/// Children of the sea layer.
enum eSeaZ : int {
  SEA_Z_FLOOR = 0,             ///< the sea floor; a new one is added over the old as it fades in
  SEA_Z_FISH_DEEPEST = 1,      ///< fish swim one depth per sheet from here (a fish is born here)
  SEA_Z_FISH_SHALLOWEST = 7,   ///< ... up to here; later sheets share it
  SEA_Z_SPECIAL_FISH = 8,      ///< the special fish over every shoal
  SEA_Z_BULLET = 10,           ///< bullets, and the vortex's whirl among them
  SEA_Z_NET = 11,              ///< nets, the vortex's swirl, the super mode's rays
  SEA_Z_BOMB = 12,             ///< the bomb fish's blast
  SEA_Z_SKILL_MARK = 13,       ///< the lock-on's brackets and the laser's sparks
  SEA_Z_LIGHTNING_RING = 19,   ///< the rings where the chain lightning strikes
  SEA_Z_LIGHTNING_LINE = 20,   ///< the lines between them
  SEA_Z_FROST = 30,            ///< the time stop's ice over the whole sea
  SEA_Z_BUFF = 31,             ///< the timed-buff badges over everything in the sea
};

/// Children of the play form, over the sea and its console.
enum eFormZ : int {
  FORM_Z_FLYING = 20,         ///< coins and item icons flying to the console, the "+N" label
  FORM_Z_AMOUNT_HUGE = 22,    ///< amount labels: the bigger the amount, the deeper (10000 and more)
  FORM_Z_AMOUNT_LARGE = 23,   ///< 1000 to 9999
  FORM_Z_AMOUNT_MEDIUM = 24,  ///< 100 to 999
  FORM_Z_AMOUNT_SMALL = 25,   ///< 99 or less
  FORM_Z_COIN_BURST = 88,     ///< the coin burst of a rich catch
  FORM_Z_LEVEL_UP = 90,       ///< the level-up announcement
  FORM_Z_DIALOG = 100,        ///< the dialogs and the newbie guide, over everything
};
