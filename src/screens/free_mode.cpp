#include "screens/free_mode.h"

#include <cstdio>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "screens/menu_cursor.h"
#include "screens/title_menu.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "world/stage_table.h"

constexpr int ROWS = 7;  // rounds per column
constexpr int LAST_ROUND = STAGE_COUNT - 1;

static void MoveCursor(int slot, int (*move)(int)) {
  if (!ActionPressed(slot)) return;
  PlaySoundOnce(SND_CURSOR);
  MenuState.cursor = move(MenuState.cursor);
}

void UpdateFreeModeSelect() {
  progress.free_mode = 1;
  if (MenuState.initialised == 0) {
    MenuState.cursor = 0;
    MenuState.initialised = 1;
  }
  // Every key moves from where the one before left the cursor, unwrapped: Up and Left
  // together on the first round jump left from -1. The wrap comes once, after them all.
  MoveCursor(KEY_UP, [](int c) { return c - 1; });
  MoveCursor(KEY_DOWN, [](int c) { return c + 1; });
  MoveCursor(KEY_LEFT, [](int c) { return c >= ROWS ? c - ROWS : LAST_ROUND; });
  MoveCursor(KEY_RIGHT, [](int c) { return c < LAST_ROUND ? c + ROWS : 0; });
  MenuState.cursor = WrapCursor(MenuState.cursor, STAGE_COUNT);
  MenuView = {MENU_SCREEN_FREE_MODE, 0, MenuState.cursor, 0};

  if (ActionPressed(KEY_OK)) {
    progress.round = MenuState.cursor;
    scene = SCENE_PLAY;
  }
  if (ActionPressed(KEY_CANCEL)) {
    PlaySoundOnce(SND_CANCEL);
    MenuState.screen = MENU_SCREEN_MAIN_LIST;
    MenuState.initialised = 0;
  }
}

void DrawFreeModeSelect() {
  DrawMenuPanel();
  for (int n = 0; n < STAGE_COUNT; n++) {
    char text[32];
    std::snprintf(text, sizeof text, GameText("ラウンド　%d"), n + 1);
    DrawMenuText(140 + 140 * (n / ROWS), 110 + 40 * (n % ROWS), text, White());
  }
  const int column = MenuView.cursor / ROWS;
  const int row = MenuView.cursor % ROWS;
  DrawCursor(120 + 140 * column, 110 + 40 * row);
}
