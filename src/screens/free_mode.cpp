// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/free_mode.h"

#include <cstdio>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "screens/menu_cursor.h"
#include "screens/pack_choice.h"
#include "screens/title_menu.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "world/stage_packs.h"

namespace {

constexpr int ROWS = 7;                 // rounds per column
constexpr int PAGE_SIZE = STAGE_COUNT;  // a pack of more rounds is shown a page at a time

int PageCount() {
  return (RoundCount() + PAGE_SIZE - 1) / PAGE_SIZE;
}

void MoveCursor(int slot, int (*move)(int, int), int last) {
  if (!ActionPressed(slot)) return;
  PlaySoundOnce(SND_CURSOR);
  MenuState.cursor = move(MenuState.cursor, last);
}

// Left from the first column and Right from the last turn the page; the cursor keeps its row
// where the other page has one.
bool TurnPage(int first, int entries) {
  if (PageCount() < 2) return false;
  const int local = MenuState.cursor - first;
  int page = first / PAGE_SIZE;
  if (ActionPressed(KEY_RIGHT) && local + ROWS >= entries) {
    page = (page + 1) % PageCount();
  } else if (ActionPressed(KEY_LEFT) && local < ROWS) {
    page = (page + PageCount() - 1) % PageCount();
  } else {
    return false;
  }
  PlaySoundOnce(SND_CURSOR);
  const int other_entries = RoundCount() - page * PAGE_SIZE;
  const int row = local % ROWS;
  MenuState.cursor = page * PAGE_SIZE + (row < other_entries ? row : other_entries - 1);
  return true;
}

}  // namespace

void UpdateFreeModeSelect() {
  progress.free_mode = 1;
  if (MenuState.initialised == 0) {
    MenuState.cursor = 0;
    MenuState.initialised = 1;
  }
  const int count = RoundCount();
  if (count > 0) {
    const int first = MenuState.cursor / PAGE_SIZE * PAGE_SIZE;
    const int entries = count - first < PAGE_SIZE ? count - first : PAGE_SIZE;
    if (!TurnPage(first, entries)) {
      // Every key moves from where the one before left the cursor, unwrapped: Up and Left
      // together on the first round jump left from -1. The wrap comes once, after them all.
      int local = MenuState.cursor - first;
      MenuState.cursor = local;
      MoveCursor(
          KEY_UP, [](int c, int) { return c - 1; }, entries - 1);
      MoveCursor(
          KEY_DOWN, [](int c, int) { return c + 1; }, entries - 1);
      MoveCursor(
          KEY_LEFT, [](int c, int last) { return c >= ROWS ? c - ROWS : last; }, entries - 1);
      MoveCursor(
          KEY_RIGHT, [](int c, int last) { return c < last ? c + ROWS : 0; }, entries - 1);
      local = WrapCursor(MenuState.cursor, entries);
      MenuState.cursor = first + local;
    }
  }
  MenuView = {MENU_SCREEN_FREE_MODE, 0, MenuState.cursor, 0};

  if (ActionPressed(KEY_OK)) {
    if (RoundStage(MenuState.cursor)) {
      progress.round = MenuState.cursor;
      scene = SCENE_PLAY;
    } else {
      PlaySoundOnce(SND_CANCEL);  // a stage of the pack that cannot be played
    }
  }
  if (ActionPressed(KEY_CANCEL)) {
    PlaySoundOnce(SND_CANCEL);
    MenuState.screen = PacksToChoose() ? MENU_SCREEN_PACK_CHOICE : MENU_SCREEN_MAIN_LIST;
    MenuState.mode = PACK_FOR_FREE_MODE;
    MenuState.cursor = OpenPack.pack + 1;
    MenuState.initialised = PacksToChoose() ? 1 : 0;
  }
}

void DrawFreeModeSelect() {
  DrawMenuPanel();
  const int count = RoundCount();
  const int first = MenuView.cursor / PAGE_SIZE * PAGE_SIZE;
  for (int n = first; n < count && n < first + PAGE_SIZE; n++) {
    char text[32];
    std::snprintf(text, sizeof text, GameText("ラウンド　%d"), n + 1);
    const uint32_t color = RoundStage(n) ? White() : KitMakeColor(128, 128, 128);
    const int x = 140 + 140 * ((n - first) / ROWS);
    const int y = 110 + 40 * ((n - first) % ROWS);
    DrawMenuText(x, y, text, color);
    // A pack's stage whose proof of a clear names it as it stands.
    if (OpenPack.pack >= 0 && OpenPack.stages[n].proven) {
      DrawMenuText(x + 100, y, "★", KitMakeColor(255, 220, 80));
    }
  }
  if (count == 0) {
    DrawPanelNote(110, GameText("このパックにはステージがありません"), White());
    return;
  }
  const int local = MenuView.cursor - first;
  DrawCursor(120 + 140 * (local / ROWS), 110 + 40 * (local % ROWS));
  if (PageCount() > 1) {
    char page[32];
    std::snprintf(page, sizeof page, "%d / %d", first / PAGE_SIZE + 1, PageCount());
    DrawMenuText(470, 100, page, White());
  }
  if (OpenPack.pack == BUILT_IN_PACK || MenuView.cursor >= count) return;
  const PackStage& stage = OpenPack.stages[MenuView.cursor];
  if (!stage.playable) {
    DrawPanelNote(330, stage.error, KitMakeColor(255, 120, 120));
  } else if (StageTitle(stage.info)[0]) {
    DrawPanelNote(330, StageTitle(stage.info), White());
  }
}
