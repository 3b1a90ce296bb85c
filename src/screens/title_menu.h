// SPDX-License-Identifier: GPL-3.0-or-later
// Title scene and the menu scene with its main list.
#pragma once

#include <cstdint>

// The menu scene's sub-screens, for MenuState.screen.
enum MenuScreen : int32_t {
  MENU_SCREEN_MAIN_LIST = 0,
  MENU_SCREEN_FREE_MODE = 1,
  MENU_SCREEN_KEY_CONFIG = 2,
  MENU_SCREEN_PACK_CHOICE = 3,
  MENU_SCREEN_OPTIONS = 4,
};
// The main list's entries, in the order they stand.
enum MainListEntry : int32_t {
  MAIN_ENTRY_START = 0,
  MAIN_ENTRY_FREE_MODE,
  MAIN_ENTRY_TUTORIAL,
  MAIN_ENTRY_KEY_CONFIG,
  MAIN_ENTRY_EDITOR,
  MAIN_ENTRY_OPTIONS,
  MAIN_ENTRY_QUIT,
  MAIN_ENTRY_COUNT
};
// The main list's modes, for MenuState.mode on the main list.
enum MainListMode : int32_t { MAIN_MODE_LIST = 0, MAIN_MODE_NEW_OR_LOAD = 1 };

// Written by the menu scene and its sub-screens (free mode, key configuration) only.
struct MenuStateRecord {
  int32_t screen;       // a MenuScreen
  int32_t initialised;  // 0 until the current sub-screen's first frame
  int32_t cursor;
  int32_t choice;
  int32_t mode;
};
extern MenuStateRecord MenuState;

// What a sub-screen's frame shows, recorded by its update for the menu scene's draw.
struct MenuViewRecord {
  int32_t screen;  // the sub-screen that ran this frame
  int32_t mode;
  int32_t cursor;
  int32_t choice;
};
extern MenuViewRecord MenuView;

// A new story on the open stages: round 1, three lives, into play.
void StartNewStory();

void EnterTitleScene();
bool UpdateTitleScene();
void DrawTitleScene();

void EnterMenuScene();
bool UpdateMenuScene();
void DrawMenuScene();
