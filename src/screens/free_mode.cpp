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
#include "world/records.h"
#include "world/stage_file.h"
#include "world/stage_packs.h"
#include "play/run_timer.h"

namespace {

constexpr int ROWS = 7;                 // rounds per column
constexpr int PAGE_SIZE = STAGE_COUNT;  // a pack of more rounds is shown a page at a time
constexpr int RECORD_LINE_DY = 17;      // a round's best time, under its name
constexpr int RECORD_MARK_DX = 72;
constexpr int DETAILS_Y = 402;  // under the panel
constexpr int NOTICE_Y = 40;    // over the title's logo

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

// The round's record, or null when it was never played (or cannot be).
const RoundRecord* RecordOf(int round) {
  const StageRecord* stage = RoundStage(round);
  return stage ? FindRoundRecord(StageHash(*stage)) : nullptr;
}

// Under the round's name: its best time and a mark, ○ cleared, ◎ cleared perfectly.
void DrawRoundRecord(int round, int x, int y) {
  const RoundRecord* record = RecordOf(round);
  if (!record || record->best_frames <= 0) return;
  char time[24];
  FormatFrames(record->best_frames, time, sizeof time);
  DrawMenuText(x, y + RECORD_LINE_DY, time, KitMakeColor(180, 180, 180));
  if (record->perfect) {
    DrawMenuText(x + RECORD_MARK_DX, y + RECORD_LINE_DY, "◎", KitMakeColor(255, 220, 80));
  } else {
    DrawMenuText(x + RECORD_MARK_DX, y + RECORD_LINE_DY, "○", KitMakeColor(120, 220, 120));
  }
}

// Below the panel, for the round under the cursor: what the records hold besides the time.
void DrawRecordDetails(int round) {
  const RoundRecord* record = RecordOf(round);
  if (!record) return;
  char text[160];
  std::snprintf(text, sizeof text, GameText("クリア %d回　ミス %d回　コイン %d枚"), record->clears,
                record->misses, record->coins_taken);
  // On a box of its own: the title picture behind would show through the letters.
  const int x = CentredTextX(text, FontHandles.menu);
  DrawFramedBox(x - 10, DETAILS_Y - 5, KIT_SCREEN_WIDTH - x + 10, DETAILS_Y + 20, Black());
  DrawMenuText(x, DETAILS_Y, text, White());
}

// Once, after a damaged records file was set aside.
void DrawRecordsNotice() {
  const char* lines[2] = {GameText("記録のファイルが壊れていたため、Records.dat.bad として残し、"),
                          GameText("記録を新しく始めました")};
  int left = KIT_SCREEN_WIDTH;
  for (const char* line : lines) {
    const int x = CentredTextX(line, FontHandles.menu);
    if (x < left) left = x;
  }
  DrawFramedBox(left - 10, NOTICE_Y - 5, KIT_SCREEN_WIDTH - left + 10, NOTICE_Y + 38, Black());
  for (int i = 0; i < 2; ++i) {
    DrawMenuText(CentredTextX(lines[i], FontHandles.menu), NOTICE_Y + 18 * i, lines[i],
                 KitMakeColor(255, 160, 120));
  }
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
    records.set_aside = 0;  // the notice has been seen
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
    DrawRoundRecord(n, x, y);
  }
  if (records.set_aside) DrawRecordsNotice();
  if (count == 0) {
    DrawPanelNote(110, GameText("このパックにはステージがありません"), White());
    return;
  }
  const int local = MenuView.cursor - first;
  if (MenuView.cursor < count) DrawRecordDetails(MenuView.cursor);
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
