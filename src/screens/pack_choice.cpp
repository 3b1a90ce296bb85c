// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/pack_choice.h"

#include <cstdio>
#include <cstring>

#include "core/assets.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/save_data.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "platform/kit.h"
#include "screens/menu_cursor.h"
#include "screens/title_menu.h"
#include "world/stage_packs.h"

namespace {

// Rows of the list shown at once; past them the list scrolls so the cursor sits on the last shown
// row.
constexpr int VISIBLE_ROWS = 5;
constexpr int NOTE_CHARACTERS = 52;  // of the menu font across the panel

// Entry 0 is the built-in stages and entries 1 to Packs.count are the packs, so a pack's index is
// its entry minus one.
int EntryCount() {
  return Packs.count + 1;
}

// Starts "Game Start" on the opened pack from the main list with the cursor on Start: with save
// data the player is asked new or load, without it a new story begins at once.
void StartOnOpenPack() {
  progress.free_mode = 0;
  MenuState.screen = MENU_SCREEN_MAIN_LIST;
  MenuState.initialised = 1;
  MenuState.cursor = MAIN_ENTRY_START;
  MenuState.choice = 0;
  if (SaveDataExists()) {
    MenuState.mode = MAIN_MODE_NEW_OR_LOAD;
  } else {
    MenuState.mode = MAIN_MODE_LIST;
    StartNewStory();
  }
}

}  // namespace

bool PacksToChoose() {
  return Packs.count > 0;
}

void OpenPackChoice(PackChoicePurpose purpose) {
  PlaySoundOnce(SND_CHOICE);
  MenuState.screen = MENU_SCREEN_PACK_CHOICE;
  MenuState.mode = purpose;
  MenuState.cursor = OpenPack.pack + 1;  // the pack played last, else the built-in stages
  MenuState.initialised = 1;
}

void UpdatePackChoice() {
  UpdateCursor(MenuState.cursor, KEY_UP, KEY_DOWN, EntryCount());
  MenuView = {MENU_SCREEN_PACK_CHOICE, MenuState.mode, MenuState.cursor, 0};
  if (ActionPressed(KEY_OK)) {
    // Entry 0 gives pack -1, which stands for the built-in stages, as OpenPack.pack + 1 does in
    // OpenPackChoice.
    const int pack = MenuState.cursor - 1;
    const bool opened = OpenStagePack(pack);
    // For a start the pack must also have a playable round from round 0; for free mode it only has
    // to open. Either failure leaves the choice open.
    if (!opened || (MenuState.mode == PACK_FOR_START && PlayableRoundFrom(0) < 0)) {
      PlaySoundOnce(SND_CANCEL);  // nothing in it can be played
      return;
    }
    PlaySoundOnce(SND_CHOICE);
    if (MenuState.mode == PACK_FOR_START) {
      StartOnOpenPack();
    } else {
      MenuState.screen = MENU_SCREEN_FREE_MODE;
      MenuState.initialised = 0;
    }
    return;
  }
  if (ActionPressed(KEY_CANCEL)) {
    PlaySoundOnce(SND_CANCEL);
    MenuState.screen = MENU_SCREEN_MAIN_LIST;
    MenuState.initialised = 0;
  }
}

// Lays out at most three rows. Each row is cut at the last space within NOTE_CHARACTERS bytes of
// the rest, or hard at NOTE_CHARACTERS when there is none. The cut then steps back over UTF-8
// continuation bytes so no character is split. Spaces after a cut are skipped. For example, 70
// bytes with a space at byte 40 give a 40-byte row and then a 29-byte row.
void DrawPanelNote(int y, const char* text, uint32_t color) {
  const char* line = text;
  for (int row = 0; *line && row < 3; ++row) {
    const int left = static_cast<int>(std::strlen(line));
    int cut = left;
    if (left > NOTE_CHARACTERS) {
      cut = NOTE_CHARACTERS;
      while (cut > 0 && line[cut] != ' ') --cut;
      if (cut == 0) cut = NOTE_CHARACTERS;
      while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xc0) == 0x80) --cut;
    }
    // The cut never exceeds NOTE_CHARACTERS, so the row always fits with its terminator.
    char part[NOTE_CHARACTERS * 4 + 1];
    std::snprintf(part, sizeof part, "%.*s", cut, line);
    DrawMenuText(100, y + 22 * row, part, color);
    line += cut;
    while (*line == ' ') ++line;
  }
}

void DrawPackChoice() {
  DrawMenuPanel();
  const char* heading = MenuView.mode == PACK_FOR_START ? N_("どのステージで遊びますか")
                                                        : N_("フリーモードのステージ");
  DrawMenuText(120, 100, GameText(heading), White());
  // With the cursor at 7, the first row is 3, entries 3 to 7 are shown and the cursor is drawn on
  // the fifth row.
  const int first = MenuView.cursor < VISIBLE_ROWS ? 0 : MenuView.cursor - VISIBLE_ROWS + 1;
  for (int row = 0; row < VISIBLE_ROWS && first + row < EntryCount(); ++row) {
    const int entry = first + row;
    const char* name = entry == 0 ? GameText("標準の15ラウンド") : PackTitle(entry - 1);
    DrawMenuText(140, 140 + 34 * row, name, White());
  }
  DrawCursor(120, 140 + 34 * (MenuView.cursor - first));
  // The built-in entry has no details to show.
  if (MenuView.cursor < 1 || MenuView.cursor > Packs.count) return;
  const PackEntry& pack = Packs.packs[MenuView.cursor - 1];
  // A pack whose settings failed to read shows only that error, in red, instead of its author and
  // version.
  if (pack.ini_error[0]) {
    DrawPanelNote(320, pack.ini_error, KitMakeColor(255, 120, 120));
    return;
  }
  char line[160];
  if (pack.author[0]) {
    std::snprintf(line, sizeof line, GameText("作者：%s"), pack.author);
    DrawPanelNote(310, line, KitMakeColor(200, 200, 200));
  }
  if (pack.version[0]) {
    std::snprintf(line, sizeof line, GameText("バージョン：%s"), pack.version);
    DrawPanelNote(334, line, KitMakeColor(200, 200, 200));
  }
}
