// SPDX-License-Identifier: GPL-3.0-or-later
// The key configuration screen: the menu scene's sub-screen and the pause menu's own.
#pragma once

#include <cstdint>

// The screen's modes, for MenuState.mode while the menu's key configuration is up.
enum KeyConfigMode : int32_t {
  KEY_CONFIG_SELECTING = 0,
  KEY_CONFIG_WAITING = 1,
  KEY_CONFIG_SAVE_PROMPT = 2,
};
// Its rows: one per action, then these two.
constexpr int32_t KEY_CONFIG_ROW_DEFAULTS = 15;
constexpr int32_t KEY_CONFIG_ROW_SAVE_AND_LEAVE = 16;

// One frame of the menu scene's key configuration sub-screen; leaving returns the menu
// scene to its main list. Its picture is drawn from what the update recorded.
void UpdateMenuKeyConfig();
void DrawMenuKeyConfig();

// The pause menu's key configuration over the frozen round: opened, then one update and one
// draw per frame; the update returns true in the frame it is left, whose picture the pause
// menu then draws over.
void OpenPauseKeyConfig();
bool UpdatePauseKeyConfig();
void DrawPauseKeyConfig();
