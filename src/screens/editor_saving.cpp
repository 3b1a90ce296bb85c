// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's saving: a stage and its proof into a pack of the save folder, which pack, and a
// new pack's title typed on a grid of characters.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/assets.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "platform/file_io.h"
#include "platform/game_paths.h"
#include "platform/kit.h"
#include "screens/editor.h"
#include "screens/editor_parts.h"
#include "screens/menu_cursor.h"
#include "screens/trial_proof.h"
#include "world/stage_edit.h"
#include "world/stage_packs.h"

namespace editor {

namespace {

constexpr long PROOF_TEXT_CAPACITY = 262144;

// The next free NN.stage of a folder (1 for an empty or missing one), or 0 when it is full.
int NextStageNumber(const char* folder) {
  // Static, so the 512-name table stays off the stack; the count passed to ListFolder matches its
  // rows. A missing or empty folder leaves the loop unrun and gives 1.
  static char names[512][FOLDER_NAME_CAPACITY];
  const int count = ListFolder(folder, false, names, 512);
  int highest = 0;
  for (int i = 0; i < count; ++i) {
    const int number = StageFileNumber(names[i]);
    if (number > highest) highest = number;
  }
  // The number follows the highest one found, so gaps are not refilled. With 01.stage and 03.stage
  // present, highest is 3 and the result is 4. Once highest reaches PACK_STAGE_SLOTS, 0 marks the
  // folder as full.
  return highest < PACK_STAGE_SLOTS ? highest + 1 : 0;
}

}  // namespace

bool WriteProof() {
  // With no clear since the last change, or no stage number yet, there is nothing to prove, and
  // that counts as success so SaveStage reports no failure.
  if (!Editor.cleared || Editor.save_number == 0) return true;
  static char text[PROOF_TEXT_CAPACITY];
  const long length = FormatTrialProof(text, sizeof text);
  // An empty or failed format fails the save instead of writing an empty proof.
  if (length <= 0) return false;
  char path[600];
  std::snprintf(path, sizeof path, "%s/%02d.clear", Editor.save_folder, Editor.save_number);
  return WriteFileAtomically(path, reinterpret_cast<const unsigned char*>(text), length);
}

bool SaveStage() {
  // A stage already saved keeps its NN, so saving again overwrites the same file; otherwise the
  // folder's next free number is taken.
  int number = Editor.save_number;
  if (number == 0) number = NextStageNumber(Editor.save_folder);
  char path[600];
  // A full folder gives 0 here, and the save fails without writing anything.
  bool ok = number > 0;
  char text[4096];
  // The stage is serialised before any check of the number, so both a full folder and a stage that
  // cannot be written end in the same failure branch.
  const long length = WriteStage(StageEdit.stage, StageEdit.info, text, sizeof text);
  if (ok && length > 0) {
    std::snprintf(path, sizeof path, "%s/%02d.stage", Editor.save_folder, number);
    ok = WriteFileAtomically(path, reinterpret_cast<const unsigned char*>(text), length);
  } else {
    ok = false;
  }
  if (!ok) {
    PlaySoundOnce(SND_CANCEL);
    ShowNotice(NOTICE_SAVE_FAILED);
    return false;
  }
  // The number is recorded only after the stage file is written, so a failed first save leaves
  // save_number at 0 and the next attempt picks a number again.
  Editor.save_number = number;
  // The stage counts as unchanged from here, even if writing the proof below then fails and the
  // bar shows the failure notice.
  StageEdit.changed = 0;
  if (!WriteProof()) {
    PlaySoundOnce(SND_CANCEL);
    ShowNotice(NOTICE_SAVE_FAILED);
    return false;
  }
  PlaySoundOnce(SND_CHOICE);
  ShowNotice(NOTICE_SAVED);
  return true;
}

namespace {

// Indexes into Packs.packs of the packs in the save folder, in Packs order; ListOwnPacks must
// refill it before UpdateSaveTo or DrawSaveTo read it.
int own_packs[PACK_SLOTS];
int own_pack_count;

}  // namespace

void ListOwnPacks() {
  own_pack_count = 0;
  for (int pack = 0; pack < Packs.count; ++pack) {
    if (InSaveFolder(Packs.packs[pack].folder)) own_packs[own_pack_count++] = pack;
  }
}

namespace {

// A new pack's folder: its title in lower-case letters, digits and dashes (so no name the
// player types becomes anything but one folder), made unique with a number.
bool MakePackFolder(const char* title, std::string* folder) {
  // Every other byte becomes one dash, and never a leading or doubled one. "My Pack!" gives my, a
  // dash, pack, a dash, and the trailing dash is then trimmed to "my-pack". Every byte of a kana
  // title is non-ASCII, so such a title alone trims to empty.
  std::string slug;
  for (const char* p = title; *p; ++p) {
    const char c = *p;
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      slug += c;
    } else if (c >= 'A' && c <= 'Z') {
      slug += static_cast<char>(c - 'A' + 'a');
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  // An empty slug still needs a folder name.
  if (slug.empty()) slug = "pack";
  const std::string base = SaveFolderPacks() + "/" + slug;
  // Tries base, then base-2 up to base-999; a candidate is free when it has no pack.ini and
  // ListFolder cannot list it. After 999 taken names the new pack fails.
  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (!GameFileExists((candidate + "/pack.ini").c_str()) &&
        ListFolder(candidate.c_str(), false, nullptr, 0) < 0) {
      *folder = candidate;
      return true;
    }
  }
  return false;
}

// The grid of characters a title is typed with: ten to a row, then 切替, けす and 決定.
constexpr int NAME_COLUMNS = 10;
// Seven rows of ten make 70 character cells; the three buttons follow as cells 70, 71 and 72.
constexpr int NAME_ROWS = 7;
constexpr int NAME_CELLS = NAME_COLUMNS * NAME_ROWS;
constexpr int NAME_SWITCH = NAME_CELLS;
constexpr int NAME_DELETE = NAME_CELLS + 1;
constexpr int NAME_DONE = NAME_CELLS + 2;
constexpr int NAME_TARGETS = NAME_CELLS + 3;
// The first index is Editor.name_page: 0 is the Latin page, 1 the kana page.
const char* const kNameGrid[2][NAME_CELLS] = {
    {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
     "S", "T", "U", "V", "W", "X", "Y", "Z", "-", "'", "!", "?", "a", "b", "c", "d", "e", "f",
     "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x",
     "y", "z", ".", ",", "&", " ", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
    {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ",
     "そ", "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ",
     "へ", "ほ", "ま", "み", "む", "め", "も", "や", "ゆ", "よ", "ら", "り", "る", "れ",
     "ろ", "わ", "を", "ん", "ー", "が", "ぎ", "ぐ", "げ", "ご", "ざ", "じ", "ず", "ぜ",
     "ぞ", "だ", "で", "ど", "ば", "び", "ぶ", "べ", "ぼ", "ぱ", "ぴ", "ぷ", "ぺ", "ぽ"},
};
constexpr int NAME_LEFT = 110;
constexpr int NAME_TOP = 150;
constexpr int NAME_CELL_W = 42;
constexpr int NAME_CELL_H = 30;
// The buttons' row starts below the grid: 150 + 7 × 30 + 8 = 368.
constexpr int NAME_BUTTONS_TOP = NAME_TOP + NAME_ROWS * NAME_CELL_H + 8;
constexpr int NAME_BUTTON_W = 140;

// Declared ahead because TypeNameCell calls it for the last button.
void CreatePackAndSave();

void TypeNameCell(int cell) {
  if (cell < NAME_CELLS) {
    const char* typed = kNameGrid[Editor.name_page][cell];
    const size_t used = std::strlen(Editor.name);
    // Both limits hold: 24 characters, and the bytes including the terminator. A Latin cell is one
    // byte and a kana cell is three, so 24 kana need 73 bytes, exactly PACK_TITLE_BYTES.
    if (Editor.name_length >= PACK_TITLE_CHARACTERS ||
        used + std::strlen(typed) >= sizeof Editor.name) {
      PlaySoundOnce(SND_CANCEL);
      return;
    }
    std::strcat(Editor.name, typed);
    Editor.name_length++;
    PlaySoundOnce(SND_CURSOR);
  } else if (cell == NAME_SWITCH) {
    // name_page flips between 0 and 1.
    Editor.name_page = 1 - Editor.name_page;
    PlaySoundOnce(SND_CHOICE);
  } else if (cell == NAME_DELETE) {
    size_t used = std::strlen(Editor.name);
    if (used == 0) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the character's lead byte. For "あ"
    // alone, used goes 3 → 2 → 1 → 0, and the loop stops at 0, so the whole character goes.
    do {
      --used;
    } while (used > 0 && (static_cast<unsigned char>(Editor.name[used]) & 0xc0) == 0x80);
    Editor.name[used] = '\0';
    Editor.name_length--;
    PlaySoundOnce(SND_CANCEL);
  } else {
    // Any other cell is NAME_DONE.
    CreatePackAndSave();
  }
}

void CreatePackAndSave() {
  std::string folder;
  // An empty title is refused, and the mode stays on the grid.
  if (Editor.name_length == 0 || !MakePackFolder(Editor.name, &folder)) {
    PlaySoundOnce(SND_CANCEL);
    return;
  }
  // A title typed in kana is the Japanese one as well.
  bool kana = false;
  // Only the kana page produces bytes with the high bit set, so one such byte marks the title as
  // kana.
  for (const char* p = Editor.name; *p; ++p) kana |= (static_cast<unsigned char>(*p) & 0x80) != 0;
  char ini[256];
  const int length =
      std::snprintf(ini, sizeof ini, "title = %s\n%s%s%sversion = 1\n", Editor.name,
                    kana ? "title_ja = " : "", kana ? Editor.name : "", kana ? "\n" : "");
  const std::string ini_path = folder + "/pack.ini";
  // A length of 256 or more means snprintf truncated the text, which fails like a failed write.
  if (length <= 0 || length >= static_cast<int>(sizeof ini) ||
      !WriteFileAtomically(ini_path.c_str(), reinterpret_cast<const unsigned char*>(ini), length)) {
    PlaySoundOnce(SND_CANCEL);
    ShowNotice(NOTICE_SAVE_FAILED);
    // On failure the title grid is left for the menu, and the notice shows there.
    Editor.mode = EDITOR_MODE_MENU;
    return;
  }
  std::snprintf(Editor.save_folder, sizeof Editor.save_folder, "%s", folder.c_str());
  // A 0 number makes SaveStage take the new folder's next free number.
  Editor.save_number = 0;
  // The mode is set before SaveStage so that its notice is shown over the menu.
  Editor.mode = EDITOR_MODE_MENU;
  SaveStage();
}

}  // namespace

void UpdateSaveTo() {
  // One row past the packs is the new-pack entry.
  const int count = own_pack_count + 1;
  UpdateCursor(Editor.save_to_cursor, KEY_UP, KEY_DOWN, count);
  // Rows are hit between x 120 and 540, at the same height as DrawSaveTo draws them.
  const int pointed = PointedEntry(LIST_TOP, LIST_ROW, count, 120, 540);
  if (pointed >= 0) Editor.save_to_cursor = pointed;
  if (ActionPressed(KEY_CANCEL) || MouseCounters.right == 1) {
    PlaySoundOnce(SND_CANCEL);
    Editor.mode = EDITOR_MODE_MENU;
    return;
  }
  // A left click counts only on an entry; OK acts on the cursor's row.
  if (!ActionPressed(KEY_OK) && !(pointed >= 0 && MouseCounters.left == 1)) return;
  if (Editor.save_to_cursor < own_pack_count) {
    const PackEntry& pack = Packs.packs[own_packs[Editor.save_to_cursor]];
    std::snprintf(Editor.save_folder, sizeof Editor.save_folder, "%s", pack.folder);
    // Choosing a pack always starts a new NN there, even for a stage that was already saved
    // elsewhere.
    Editor.save_number = 0;
    Editor.mode = EDITOR_MODE_MENU;
    SaveStage();
  } else {
    PlaySoundOnce(SND_CHOICE);
    // The title grid opens empty, on its first cell, and on whichever page was last shown.
    Editor.name[0] = '\0';
    Editor.name_length = 0;
    Editor.name_cursor = 0;
    Editor.mode = EDITOR_MODE_NAME;
  }
}

void UpdateName() {
  // The buttons count as an eighth row, with their index from 70 as the column.
  int row = Editor.name_cursor < NAME_CELLS ? Editor.name_cursor / NAME_COLUMNS : NAME_ROWS;
  int column = Editor.name_cursor < NAME_CELLS ? Editor.name_cursor % NAME_COLUMNS
                                               : Editor.name_cursor - NAME_CELLS;
  const int step_row = (ActionPressed(KEY_DOWN) ? 1 : 0) - (ActionPressed(KEY_UP) ? 1 : 0);
  const int step_column = (ActionPressed(KEY_RIGHT) ? 1 : 0) - (ActionPressed(KEY_LEFT) ? 1 : 0);
  if (step_row != 0 || step_column != 0) {
    // Rows wrap over all eight: Up from row 0 gives (0 − 1 + 8) % 8 = 7, the buttons.
    row = (row + step_row + NAME_ROWS + 1) % (NAME_ROWS + 1);
    const int width = row == NAME_ROWS ? NAME_TARGETS - NAME_CELLS : NAME_COLUMNS;
    // Only a vertical move clamps the column: from column 9 into the buttons it lands on 2, 決定.
    if (step_row != 0 && column >= width) column = width - 1;
    column = (column + step_column + width) % width;
    Editor.name_cursor = row == NAME_ROWS ? NAME_CELLS + column : row * NAME_COLUMNS + column;
    PlaySoundOnce(SND_CURSOR);
  }
  int x, y;
  KitReadMousePosition(&x, &y);
  int pointed = -1;
  if (x >= NAME_LEFT && y >= NAME_TOP && x < NAME_LEFT + NAME_COLUMNS * NAME_CELL_W &&
      y < NAME_TOP + NAME_ROWS * NAME_CELL_H) {
    pointed = (y - NAME_TOP) / NAME_CELL_H * NAME_COLUMNS + (x - NAME_LEFT) / NAME_CELL_W;
  } else if (x >= NAME_LEFT && y >= NAME_BUTTONS_TOP && y < NAME_BUTTONS_TOP + NAME_CELL_H &&
             x < NAME_LEFT + 3 * NAME_BUTTON_W) {
    // Buttons are 140 wide from x 110: x 260 gives 150 / 140 = 1, けす.
    pointed = NAME_CELLS + (x - NAME_LEFT) / NAME_BUTTON_W;
  }
  // A click both moves the cursor and types that cell, and then skips the keys for this frame.
  if (pointed >= 0 && MouseCounters.left == 1) {
    Editor.name_cursor = pointed;
    TypeNameCell(pointed);
    return;
  }
  if (ActionPressed(KEY_OK)) {
    TypeNameCell(Editor.name_cursor);
  } else if (ActionPressed(KEY_OPTION)) {
    if (Editor.name_cursor == NAME_DONE) {
      TypeNameCell(NAME_DONE);
    } else {
      Editor.name_cursor = NAME_DONE;  // Option jumps to 決定, a second press confirms
      PlaySoundOnce(SND_CURSOR);
    }
  } else if (ActionPressed(KEY_CANCEL) || MouseCounters.right == 1) {
    // Cancel deletes a character first, and returns to the pack list only when the title is empty.
    if (Editor.name_length > 0) {
      TypeNameCell(NAME_DELETE);
    } else {
      PlaySoundOnce(SND_CANCEL);
      Editor.mode = EDITOR_MODE_SAVE_TO;
    }
  }
}
void DrawSaveTo() {
  DrawFramedBox(100, 90, 540, 390, Black());
  DrawMenuText(120, 100, GameText("どのパックに保存しますか"), White());
  const int count = own_pack_count + 1;
  // Only the first LIST_ROWS entries are drawn.
  for (int i = 0; i < count && i < LIST_ROWS; ++i) {
    const char* label = i < own_pack_count ? PackTitle(own_packs[i]) : GameText("新しいパック");
    DrawMenuText(140, LIST_TOP + LIST_ROW * i, label, White());
  }
  DrawCursor(120, LIST_TOP + LIST_ROW * Editor.save_to_cursor);
}

void DrawName() {
  DrawFramedBox(90, 70, 550, 420, Black());
  DrawMenuText(110, 82, GameText("新しいパックの名前"), White());
  // Eight bytes are added as room for the trailing underscore that serves as the caret.
  char shown[PACK_TITLE_BYTES + 8];
  std::snprintf(shown, sizeof shown, "%s_", Editor.name);
  DrawFramedBox(110, 108, 530, 136, KitMakeColor(20, 20, 50));
  DrawMenuText(118, 113, shown, KitMakeColor(255, 230, 120));
  for (int cell = 0; cell < NAME_CELLS; ++cell) {
    const int x = NAME_LEFT + cell % NAME_COLUMNS * NAME_CELL_W;
    const int y = NAME_TOP + cell / NAME_COLUMNS * NAME_CELL_H;
    const char* label = kNameGrid[Editor.name_page][cell];
    // The space cell is drawn as "_" so it can be seen.
    DrawMenuText(x + 14, y + 6, label[0] == ' ' ? "_" : label, White());
  }
  // N_ only marks the labels; GameText looks them up when they are drawn.
  const char* const buttons[3] = {N_("かな／ABC"), N_("けす"), N_("決定")};
  for (int i = 0; i < 3; ++i) {
    DrawMenuText(NAME_LEFT + 14 + NAME_BUTTON_W * i, NAME_BUTTONS_TOP + 6, GameText(buttons[i]),
                 White());
  }
  int x, y, w;
  if (Editor.name_cursor < NAME_CELLS) {
    x = NAME_LEFT + Editor.name_cursor % NAME_COLUMNS * NAME_CELL_W;
    y = NAME_TOP + Editor.name_cursor / NAME_COLUMNS * NAME_CELL_H;
    w = NAME_CELL_W;
  } else {
    x = NAME_LEFT + (Editor.name_cursor - NAME_CELLS) * NAME_BUTTON_W;
    y = NAME_BUTTONS_TOP;
    // A button's highlight is 10 pixels narrower than its step, leaving a gap between the buttons.
    w = NAME_BUTTON_W - 10;
  }
  KitDrawBox(x + 2, y, x + w - 2, y + NAME_CELL_H - 2, KitMakeColor(255, 230, 60), 0);
}
}  // namespace editor
