// SPDX-License-Identifier: GPL-3.0-or-later
// The pause menu a round opens with the Option key, its save prompt and its key
// configuration: state of the play scene, run one frame at a time.
#pragma once

#include <cstdint>

// The pause menu's entries, in the order they stand.
enum PauseEntry : int32_t {
  PAUSE_ENTRY_CONTINUE = 0,
  PAUSE_ENTRY_SAVE,
  PAUSE_ENTRY_BACK_TO_MENU,
  PAUSE_ENTRY_KEY_CONFIG,
  PAUSE_ENTRY_OPTIONS,
  PAUSE_ENTRY_QUIT,
  PAUSE_ENTRY_COUNT
};

// Opens the menu over the round: holds every sound that plays and plays the menu's own.
void OpenPauseMenu();
// For tests: the menu open at its key configuration, as if chosen, with no sound held.
void OpenPauseMenuAtKeyConfig();
// Whether the key configuration is open.
bool PauseKeyConfigOpen();
// One frame of the open menu. false once it has closed in this frame: the round goes on, or
// "メニューに戻る" and "終了" have left a new scene code behind.
bool UpdatePauseMenu();
// What the menu's frames since the last draw showed, in order.
void DrawPauseMenu();
