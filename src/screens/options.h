// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen: the menu scene's sub-screen and the pause menu's own. Every choice
// takes effect at once and is written to zelvane.ini when the screen is left.
#pragma once

#include <cstdint>

// Its entries, in the order they stand.
enum OptionsEntry : int32_t {
  OPTIONS_ENTRY_DISPLAY = 0,
  OPTIONS_ENTRY_SCALE,
  OPTIONS_ENTRY_LANGUAGE,
  OPTIONS_ENTRY_MUSIC_VOLUME,
  OPTIONS_ENTRY_EFFECTS_VOLUME,
  OPTIONS_ENTRY_ASSIST,
  OPTIONS_ENTRY_TIMER,
  OPTIONS_ENTRY_SPEED,
  OPTIONS_ENTRY_LAYER_CUE,
  OPTIONS_ENTRY_BACK,
  OPTIONS_ENTRY_COUNT
};

// Opens the screen with its cursor on the first entry.
void OpenOptions();
// One frame: keys (Up and Down move, Left and Right change, OK changes or leaves on "戻る",
// Cancel leaves), the mouse (pointing moves, a left click changes or leaves, a right click
// leaves) or the pad through the keys, as sampled by the caller. true in the frame it is
// left.
bool UpdateOptions();
// The screen as its last update left it: on the menu's panel, or over_round in a framed box
// over the frozen round.
void DrawOptions(bool over_round);

// For tests: the entry a pointer at (x, y) is on, or -1.
int OptionsEntryAt(int x, int y);
