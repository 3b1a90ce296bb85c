/*
 * Runs one frame of the free-mode round picker. It flags progress as free mode, draws one label
 * per stage in columns of seven, and moves the cursor, playing the cursor sound on each move. On
 * OK it stores the round and sets the scene to play, and Cancel resets MenuState so the next entry
 * starts at slot 0.
 */
#include "menus/free_mode.h"

#include <cstdio>

#include "kit/kit.h"
#include "menus/key_bindings.h"
#include "menus/title_menu.h"
#include "shell/assets.h"
#include "shell/scene_state.h"
#include "shell/input.h"
#include "shell/screen_parts.h"
#include "shell/texts.h"
#include "stage/stage_table.h"

static void MoveCursor(int slot, int (*move)(int)) {
  if (!ActionPressed(slot)) return;
  PlaySoundOnce(SND_CURSOR);
  MenuState.cursor = move(MenuState.cursor);
}

void UpdateFreeModeSelect() {
  progress.free_mode = 1;
  DrawMenuPanel();
  if (MenuState.initialised == 0) {
    MenuState.cursor = 0;
    MenuState.initialised = 1;
  }
  MoveCursor(KEY_UP, [](int c) { return c - 1; });
  MoveCursor(KEY_DOWN, [](int c) { return c + 1; });
  // Left from the first column (0..6) jumps to slot 14 and right from slot 14 to 0; a step past
  // either end, such as right from 9 giving 16, is wrapped by the two clamps below.
  MoveCursor(KEY_LEFT, [](int c) { return c > 6 ? c - 7 : 14; });
  MoveCursor(KEY_RIGHT, [](int c) { return c < 14 ? c + 7 : 0; });
  if (MenuState.cursor > 14) MenuState.cursor = 0;
  if (MenuState.cursor < 0) MenuState.cursor = 14;

  for (int n = 0; n < STAGE_COUNT; n++) {
    char text[32];
    std::snprintf(text, sizeof text, GameText("ラウンド　%d"), n + 1);
    DrawMenuText(140 + 140 * (n / 7), 110 + 40 * (n % 7), text, White());
  }
  const int column = MenuState.cursor / 7;
  const int row = MenuState.cursor % 7;
  DrawCursor(120 + 140 * column, 110 + 40 * row);

  if (ActionPressed(KEY_OK)) {
    progress.round = MenuState.cursor;
    scene = SCENE_PLAY;
  }
  if (ActionPressed(KEY_CANCEL)) {
    PlaySoundOnce(SND_CANCEL);
    MenuState.screen = 0;
    MenuState.initialised = 0;
  }
}
