// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/editor.h"

#include "screens/editor_parts.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/assets.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "platform/file_io.h"
#include "platform/game_paths.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/enemy_kinds.h"
#include "play/map_draw.h"
#include "play/player.h"
#include "play/round_setup.h"
#include "screens/menu_cursor.h"
#include "screens/trial_proof.h"
#include "world/round_records.h"
#include "world/stage_edit.h"
#include "world/stage_packs.h"
#include "world/tile_map.h"

// The editor's whole state. EnterEditorScene resets it on a fresh entry but keeps it across a
// trial, so editing resumes as it was left.
EditorRecord Editor;

namespace editor {

// Number of frames a notice stays in the bar; UpdateEditorScene counts it down by one each frame.
constexpr int NOTICE_FRAMES = 150;

std::string SaveFolderPacks() {
  const GameFolders& folders = ChosenGameFolders();
  // An empty save folder falls back to the current folder ".", so the result is always an absolute
  // path ending in "/packs".
  return Absolute(folders.save.empty() ? std::string(".") : folders.save) + "/packs";
}

bool InSaveFolder(const char* folder) {
  // The trailing slash makes this a prefix match on whole folder names: ".../packs/mine" matches,
  // while ".../packs2/mine" and ".../packs" itself do not.
  const std::string packs = SaveFolderPacks() + "/";
  return std::strncmp(folder, packs.c_str(), packs.size()) == 0;
}

void ShowNotice(int notice) {
  // While notice_frames is above zero, DrawBar shows this notice in place of a rule break or the
  // cleared mark.
  Editor.notice = notice;
  Editor.notice_frames = NOTICE_FRAMES;
}

// Gives the list row under the pointer, or -1. It answers only on a frame when the pointer moved
// or a button was just pressed, so a still pointer does not fight the keyboard cursor. It shares
// the stored pointer position with UpdateMouse. Rows begin 6 pixels above top; with top 76 and
// height 33, y 100 gives (100-76+6)/33 = 0 and y 115 gives 45/33 = 1.
int PointedEntry(int top, int height, int count, int left, int right) {
  int x, y;
  KitReadMousePosition(&x, &y);
  const bool moved = x != Editor.mouse_x || y != Editor.mouse_y;
  Editor.mouse_x = x;
  Editor.mouse_y = y;
  if (!moved && MouseCounters.left != 1 && MouseCounters.right != 1) return -1;
  // Points above the first row are turned away here, because integer division would round their
  // small negative offsets to row 0.
  if (x < left || x >= right || y < top - 6) return -1;
  const int entry = (y - top + 6) / height;
  return entry < count ? entry : -1;
}

}  // namespace editor

namespace {

using namespace editor;

// What the open list holds: a new stage, a pack's stage (edited in place when the pack is
// in the save folder, else copied), or a built-in round (copied).
constexpr int OPEN_ENTRY_SLOTS = 256;
struct OpenEntry {
  // NEW_STAGE is -3, which keeps it apart from pack indexes, which count from 0.
  int32_t pack;    // an index of Packs, BUILT_IN_PACK, or -3 for a new stage
  int32_t stage;   // the pack's stage index, or the built-in round
  int32_t number;  // its NN.stage
  // 1 when the pack's folder lies under the save folder's packs, so saving writes back into that
  // pack under the same number.
  uint8_t in_place;
};
constexpr int NEW_STAGE = -3;
// Filled by ListOpenEntries; AddOpenEntry drops any entry past the 256th.
OpenEntry open_entries[OPEN_ENTRY_SLOTS];
int open_entry_count;

// The same top and row height place the drawn menu rows and the rows PointedEntry reads, so the
// pointer lines up with the text.
constexpr int MENU_TOP = 76;
constexpr int MENU_ROW = 33;
constexpr int SETTINGS_TOP = 156;
constexpr int SETTINGS_ROW = 40;
constexpr int BAR_HEIGHT = 24;
// The palette is a strip 26 pixels high at the bottom of the screen, with one 78-pixel cell per
// tool, so x / PALETTE_WIDTH gives the tool index.
constexpr int PALETTE_TOP = KIT_SCREEN_HEIGHT - 26;
constexpr int PALETTE_WIDTH = 78;

// Indexed by StageEdit.tool. The strings are marked with N_ and translated by GameText only when
// drawn.
const char* const kToolNames[EDIT_TOOL_COUNT] = {
    N_("カベ"),   N_("コイン"), N_("てき"),     N_("スタート"),
    N_("ゴール"), N_("ワープ"), N_("ショット"), N_("けす"),
};
// Indexed by menu entry; ChooseMenuEntry switches on the same index, and the last entry falls to
// its default case.
const char* const kMenuLabels[EDITOR_MENU_COUNT] = {
    N_("続ける"),
    N_("テストプレイ（スタートから）"),
    N_("テストプレイ（カーソルから）"),
    N_("元に戻す"),
    N_("やり直す"),
    N_("範囲を塗る"),
    N_("反対の層へ写す"),
    N_("ステージ設定"),
    N_("保存"),
    N_("エディタを出る"),
};
// Indexed by the stage's objective value, which UpdateSettings keeps within 0 to OBJECTIVE_BOTH.
const char* const kObjectiveNames[3] = {N_("コイン"), N_("てき"), N_("両方")};

void AddOpenEntry(int pack, int stage, int number, bool in_place) {
  if (open_entry_count >= OPEN_ENTRY_SLOTS) return;
  open_entries[open_entry_count++] = {pack, stage, number, static_cast<uint8_t>(in_place)};
}

// Every stage the editor can open; the packs are read once here, at the list.
void ListOpenEntries() {
  // The order is a new stage, then each pack's playable stages, then every built-in round. A pack
  // that fails to open is skipped. Each OpenStagePack call replaces OpenPack, so the entries are
  // read from it at once, and the last call leaves the built-in pack open again.
  open_entry_count = 0;
  AddOpenEntry(NEW_STAGE, 0, 0, false);
  for (int pack = 0; pack < Packs.count; ++pack) {
    if (!OpenStagePack(pack)) continue;
    const bool in_place = InSaveFolder(Packs.packs[pack].folder);
    for (int stage = 0; stage < OpenPack.stage_count; ++stage) {
      if (OpenPack.stages[stage].playable) {
        AddOpenEntry(pack, stage, OpenPack.stages[stage].number, in_place);
      }
    }
  }
  for (int round = 0; round < STAGE_COUNT; ++round) AddOpenEntry(BUILT_IN_PACK, round, 0, false);
  OpenStagePack(BUILT_IN_PACK);
}

int ListFirstShown() {
  // Once the cursor passes the first page, the list scrolls so that the cursor sits on the last
  // shown row: cursor LIST_ROWS + 2 shows from entry 3.
  return Editor.list_cursor < LIST_ROWS ? 0 : Editor.list_cursor - LIST_ROWS + 1;
}

void KeepCursorInView() {
  // Keeps two tiles of room left of the cursor's cell, and the cell plus two tiles to its right,
  // then clamps the scroll to 0 through SCROLL_X_MAX. At column 10, the scroll must lie between 13
  // tiles minus the screen width and 8 tiles.
  const int left = Editor.cursor_column * TILE_SIZE;
  if (left - TILE_SIZE * 2 < Editor.scroll) Editor.scroll = left - TILE_SIZE * 2;
  if (left + TILE_SIZE * 3 > Editor.scroll + KIT_SCREEN_WIDTH) {
    Editor.scroll = left + TILE_SIZE * 3 - KIT_SCREEN_WIDTH;
  }
  if (Editor.scroll < 0) Editor.scroll = 0;
  if (Editor.scroll > SCROLL_X_MAX) Editor.scroll = SCROLL_X_MAX;
}

void StartEditing(const char* save_folder, int save_number) {
  // An empty save_folder means the stage belongs to no pack yet; the Save menu entry then asks
  // which pack to save into.
  std::snprintf(Editor.save_folder, sizeof Editor.save_folder, "%s", save_folder);
  Editor.save_number = save_number;
  Editor.mode = EDITOR_MODE_EDIT;
  Editor.cursor_row = MAP_ROWS / 2;
  Editor.cursor_column = MAP_COLUMNS / 2;
  Editor.scroll = 0;
  Editor.filling = 0;
  Editor.stroke = 0;
  Editor.cleared = 0;
  // The pointer counts as moved only once it leaves where it stood when editing began.
  KitReadMousePosition(&Editor.mouse_x, &Editor.mouse_y);
  KeepCursorInView();
}

void OpenChosenEntry() {
  // The pack is read again here, so the stage index is checked against its current stage count.
  // Each path ends with the built-in pack open in OpenPack. Only in-place entries keep the pack
  // folder and number; every other entry starts with an empty folder.
  const OpenEntry entry = open_entries[Editor.list_cursor];
  if (entry.pack == NEW_STAGE) {
    NewEditStage();
  } else if (entry.pack == BUILT_IN_PACK) {
    // A built-in round comes with default stage info.
    OpenEditStage(StageTable[entry.stage], StageInfo{});
  } else if (OpenStagePack(entry.pack) && entry.stage < OpenPack.stage_count) {
    OpenEditStage(OpenPack.records[entry.stage], OpenPack.stages[entry.stage].info);
    if (entry.in_place) {
      StartEditing(Packs.packs[entry.pack].folder, entry.number);
      OpenStagePack(BUILT_IN_PACK);
      return;
    }
  }
  OpenStagePack(BUILT_IN_PACK);
  StartEditing("", 0);  // saving asks which of the player's packs it goes into
}

void TryStage(bool from_start) {
  // A stage that breaks the rules cannot be tried; the bar then names the rule and the map frames
  // the cell.
  if (!StageEdit.rules_kept) {
    PlaySoundOnce(SND_CANCEL);
    ShowNotice(NOTICE_RULES_BROKEN);
    return;
  }
  PlaySoundOnce(SND_CHOICE);
  OpenLooseStage(StageEdit.stage, StageEdit.info);
  // The trial is round 0 with one life in free mode, which hides the lives counter in the HUD.
  progress.round = 0;
  progress.lives = 1;
  progress.free_mode = 1;
  // The first field is 0 to start from the stage's start or 1 to start at the cursor's layer, row
  // and column.
  start_override = {static_cast<uint8_t>(from_start ? 0 : 1), StageEdit.layer, Editor.cursor_row,
                    Editor.cursor_column};
  // A trial from the start is played from a seed of the stage's own, so its proof replays.
  if (from_start) {
    KitSetSeed(ProofSeed(StageEdit.stage));
    StartTrialProof(StageEdit.stage);
  }
  // These flags make EnterEditorScene, on return, restore the editor instead of resetting it. It
  // counts the trial as a clear only when editor_trial is 2 and the proof is complete.
  editor_trial = 1;
  Editor.in_trial = 1;
  Editor.trial_from_start = from_start ? 1 : 0;
  Editor.mode = EDITOR_MODE_EDIT;
  scene = SCENE_PLAY;
}

void LeaveEditor() {
  PlaySoundOnce(SND_CANCEL);
  // Packs are read afresh before the menu lists them.
  RefreshPacks();  // a pack may have been made or changed
  scene = SCENE_MENU;
}

// A step of the undo history starts with the first cell a stroke or key really changes.
void Paint(int row, int column, int tool, bool new_step) {
  // Painting a cell with the tile it already holds changes nothing: no undo step is opened, and
  // the cleared mark stays.
  if (EditTileAt(StageEdit.layer, row, column) == EditToolTiles[tool]) return;
  if (new_step) BeginEditStep();
  PaintEditCell(row, column, tool);
  Editor.cleared = 0;
}

void PaintAtCursor(int tool) {
  // In fill mode this press is the second corner. The rectangle from the anchor to the cursor is
  // filled as one undo step, and fill mode ends.
  if (Editor.filling) {
    Editor.filling = 0;
    BeginEditStep();
    FillEditRect(Editor.anchor_row, Editor.anchor_column, Editor.cursor_row, Editor.cursor_column,
                 tool);
    Editor.cleared = 0;
    PlaySoundOnce(SND_WARP_SET);
    return;
  }
  Paint(Editor.cursor_row, Editor.cursor_column, tool, true);
}

// Key repeat for each direction: a move on the first held frame, then after 15 frames a move on
// every 4th frame (16, 20, 24...). Letting go resets that direction's count.
bool DirectionStep(int index, int slot) {
  if (!ActionHeld(slot)) {
    Editor.repeat[index] = 0;
    return false;
  }
  const int held = ++Editor.repeat[index];
  return held == 1 || (held > 15 && held % 4 == 0);
}

void UpdateMouse() {
  int x, y;
  KitReadMousePosition(&x, &y);
  const bool moved = x != Editor.mouse_x || y != Editor.mouse_y;
  Editor.mouse_x = x;
  Editor.mouse_y = y;
  // Bit 1 is the left button and bit 2 the right.
  const int buttons = (MouseCounters.left ? 1 : 0) | (MouseCounters.right ? 2 : 0);
  if (buttons == 0) {
    // With both buttons up, any drag stroke ends.
    Editor.stroke = 0;
  }
  // The bar opens the menu, the palette takes the tool; elsewhere the pointer is the cursor.
  if (y < BAR_HEIGHT && Editor.cursor_row != 0) {
    if (MouseCounters.left == 1) {
      PlaySoundOnce(SND_OPTION);
      Editor.mode = EDITOR_MODE_MENU;
      Editor.menu_cursor = 0;
      Editor.stroke = 0;
    }
    return;
  }
  if (y >= PALETTE_TOP && Editor.cursor_row != MAP_ROWS - 1) {
    // A click past the last tool's cell changes nothing.
    if (MouseCounters.left == 1 && x / PALETTE_WIDTH < EDIT_TOOL_COUNT) {
      StageEdit.tool = x / PALETTE_WIDTH;
      PlaySoundOnce(SND_CURSOR);
    }
    return;
  }
  // Dragging against a side of the screen scrolls the stage on.
  if (buttons && x < 8 && Editor.scroll > 0) Editor.scroll -= 8;
  if (buttons && x >= KIT_SCREEN_WIDTH - 8 && Editor.scroll < SCROLL_X_MAX) Editor.scroll += 8;
  if (Editor.scroll < 0) Editor.scroll = 0;
  if (Editor.scroll > SCROLL_X_MAX) Editor.scroll = SCROLL_X_MAX;
  if (moved || buttons) {
    // The pointer sets the cell from its screen position plus the scroll, clamped to the map's
    // last column and row.
    Editor.cursor_column = (x + Editor.scroll) / TILE_SIZE;
    Editor.cursor_row = y / TILE_SIZE;
    if (Editor.cursor_column >= MAP_COLUMNS) Editor.cursor_column = MAP_COLUMNS - 1;
    if (Editor.cursor_row >= MAP_ROWS) Editor.cursor_row = MAP_ROWS - 1;
  }
  // A fresh press (counter 1) starts a stroke: left paints with the chosen tool and right erases.
  // In fill mode a left press finishes the fill instead, and no drag follows.
  if (MouseCounters.left == 1 || MouseCounters.right == 1) {
    Editor.stroke = MouseCounters.left == 1 ? 1 : 2;
    Editor.stroke_changed = 0;
    if (Editor.stroke == 1 && Editor.filling) {
      PaintAtCursor(StageEdit.tool);
      Editor.stroke = 0;
      return;
    }
  }
  if (Editor.stroke != 0) {
    const int tool = Editor.stroke == 1 ? StageEdit.tool : EDIT_TOOL_ERASE;
    const bool changes =
        EditTileAt(StageEdit.layer, Editor.cursor_row, Editor.cursor_column) != EditToolTiles[tool];
    if (changes) {
      // Only the stroke's first real change opens an undo step, so a whole drag undoes at once.
      Paint(Editor.cursor_row, Editor.cursor_column, tool, !Editor.stroke_changed);
      Editor.stroke_changed = 1;
    }
  }
}

void UpdateEditing() {
  const int slots[4] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
  const int moves[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    if (!DirectionStep(i, slots[i])) continue;
    const int row = Editor.cursor_row + moves[i][0];
    const int column = Editor.cursor_column + moves[i][1];
    if (row >= 0 && row < MAP_ROWS && column >= 0 && column < MAP_COLUMNS) {
      Editor.cursor_row = row;
      Editor.cursor_column = column;
      KeepCursorInView();
    }
  }
  // Both keys go through PaintAtCursor, so either one can finish a pending fill; the erase key
  // fills with the erase tool.
  if (ActionPressed(KEY_OK)) PaintAtCursor(StageEdit.tool);
  if (ActionPressed(KEY_ITEM_USE)) PaintAtCursor(EDIT_TOOL_ERASE);
  if (ActionPressed(KEY_MAP_CHANGE)) {
    // Layers are 0 and 1, so this flips between them.
    StageEdit.layer = 1 - StageEdit.layer;
    PlaySoundOnce(SND_CHANGE);
  }
  if (ActionPressed(KEY_GIVE_UP)) {
    // The give-up key cycles through the tools, wrapping after the last.
    StageEdit.tool = (StageEdit.tool + 1) % EDIT_TOOL_COUNT;
    PlaySoundOnce(SND_CURSOR);
  }
  // The mouse is read after the keys, so a moved pointer or a held button overrides a keyboard
  // cursor move in the same frame.
  UpdateMouse();
  if (ActionPressed(KEY_OPTION) || ActionPressed(KEY_CANCEL)) {
    PlaySoundOnce(SND_OPTION);
    Editor.mode = EDITOR_MODE_MENU;
    Editor.menu_cursor = 0;
    // The stroke is cleared so that a drag does not carry on when the menu closes.
    Editor.stroke = 0;
  }
}

void ChooseMenuEntry(int entry) {
  switch (entry) {
    case EDITOR_MENU_RESUME:
      PlaySoundOnce(SND_CHOICE);
      Editor.mode = EDITOR_MODE_EDIT;
      break;
    case EDITOR_MENU_TRY_FROM_START:
    case EDITOR_MENU_TRY_FROM_CURSOR:
      TryStage(entry == EDITOR_MENU_TRY_FROM_START);
      break;
    case EDITOR_MENU_UNDO:
    case EDITOR_MENU_REDO:
      // A false result plays the cancel sound and leaves the cleared mark alone.
      if (entry == EDITOR_MENU_UNDO ? UndoEdit() : RedoEdit()) {
        PlaySoundOnce(SND_CHOICE);
        Editor.cleared = 0;
      } else {
        PlaySoundOnce(SND_CANCEL);
      }
      break;
    case EDITOR_MENU_FILL:
      PlaySoundOnce(SND_CHOICE);
      Editor.filling = 1;
      // The cursor becomes the first corner; the next paint, by key or left click, gives the
      // other.
      Editor.anchor_row = Editor.cursor_row;
      Editor.anchor_column = Editor.cursor_column;
      ShowNotice(NOTICE_FILL_FIRST_CORNER);
      Editor.mode = EDITOR_MODE_EDIT;
      break;
    case EDITOR_MENU_COPY_LAYER:
      PlaySoundOnce(SND_CHOICE);
      // Copying to the other layer is one undo step.
      BeginEditStep();
      CopyEditLayer();
      Editor.cleared = 0;
      Editor.mode = EDITOR_MODE_EDIT;
      break;
    case EDITOR_MENU_SETTINGS:
      PlaySoundOnce(SND_CHOICE);
      Editor.mode = EDITOR_MODE_SETTINGS;
      Editor.settings_cursor = 0;
      break;
    case EDITOR_MENU_SAVE:
      // A stage with a save folder (opened in place, or saved once already) is saved straight
      // away. Otherwise the player first picks one of their own packs.
      if (Editor.save_folder[0]) {
        SaveStage();
      } else {
        PlaySoundOnce(SND_CHOICE);
        ListOwnPacks();
        Editor.save_to_cursor = 0;
        Editor.mode = EDITOR_MODE_SAVE_TO;
      }
      break;
    default:
      if (StageEdit.changed) {
        PlaySoundOnce(SND_CHOICE);
        Editor.mode = EDITOR_MODE_LEAVE;
        // Answer index 1 is "いいえ"; UpdateLeavePrompt leaves only on answer 0.
        Editor.leave_choice = 1;  // "いいえ" first: a slip keeps the work
      } else {
        LeaveEditor();
      }
      break;
  }
}

void UpdateMenu() {
  // Hovering moves the cursor and a left click chooses at once. Cancel, option or a right click
  // goes back to editing.
  UpdateCursor(Editor.menu_cursor, KEY_UP, KEY_DOWN, EDITOR_MENU_COUNT);
  const int pointed = PointedEntry(MENU_TOP, MENU_ROW, EDITOR_MENU_COUNT, 160, 480);
  if (pointed >= 0) Editor.menu_cursor = pointed;
  if (pointed >= 0 && MouseCounters.left == 1) {
    ChooseMenuEntry(pointed);
    return;
  }
  if (ActionPressed(KEY_CANCEL) || ActionPressed(KEY_OPTION) || MouseCounters.right == 1) {
    PlaySoundOnce(SND_CANCEL);
    Editor.mode = EDITOR_MODE_EDIT;
    return;
  }
  if (ActionPressed(KEY_OK)) ChooseMenuEntry(Editor.menu_cursor);
}

// Four rows: the objective, warp pairs, shot charges, then 戻る. Keys and clicks add up to one step
// per frame.
void UpdateSettings() {
  constexpr int ROWS = 4;
  UpdateCursor(Editor.settings_cursor, KEY_UP, KEY_DOWN, ROWS);
  // The pointer: a left click steps a value on, a right click back; on 戻る it closes.
  const int pointed = PointedEntry(SETTINGS_TOP, SETTINGS_ROW, ROWS, 160, 480);
  if (pointed >= 0) Editor.settings_cursor = pointed;
  const bool clicked_back = pointed == 3 && MouseCounters.left == 1;
  const int click = pointed >= 0 && pointed < 3
                        ? (MouseCounters.left == 1 ? 1 : 0) - (MouseCounters.right == 1 ? 1 : 0)
                        : 0;
  const int step = (ActionPressed(KEY_RIGHT) ? 1 : 0) - (ActionPressed(KEY_LEFT) ? 1 : 0) + click;
  if (step != 0 && Editor.settings_cursor < 3) {
    int values[3] = {StageEdit.stage.objective, StageEdit.stage.warp_pairs,
                     StageEdit.stage.shot_charges};
    const int limits[3] = {OBJECTIVE_BOTH, STAGE_MAX_WARP_PAIRS, STAGE_MAX_SHOTS};
    int& value = values[Editor.settings_cursor];
    // Wraps within 0 to limit. With limit 5, value 0 and step -1 gives (0-1+6)%6 = 5, and value 5
    // and step +1 gives 12%6 = 0. Adding limit+1 keeps the left side from going negative for steps
    // down to -(limit+1).
    value =
        (value + step + limits[Editor.settings_cursor] + 1) % (limits[Editor.settings_cursor] + 1);
    // Each settings change is its own undo step and clears the cleared mark.
    BeginEditStep();
    SetEditSettings(values[0], values[1], values[2]);
    Editor.cleared = 0;
    PlaySoundOnce(SND_CURSOR);
  }
  if (ActionPressed(KEY_CANCEL) || (ActionPressed(KEY_OK) && Editor.settings_cursor == 3) ||
      clicked_back) {
    PlaySoundOnce(SND_CANCEL);
    Editor.mode = EDITOR_MODE_MENU;
  }
}

void UpdateLeavePrompt() {
  // Cancel goes back to the menu without an answer; answering "いいえ" goes back with the cancel
  // sound.
  const PromptStep step =
      UpdateYesNoPrompt(Editor.leave_choice, KEY_LEFT, KEY_RIGHT, PROMPT_CANCEL_CLOSES);
  if (step.cancelled) {
    Editor.mode = EDITOR_MODE_MENU;
  } else if (step.answered) {
    if (Editor.leave_choice == 0) {
      LeaveEditor();
    } else {
      PlaySoundOnce(SND_CANCEL);
      Editor.mode = EDITOR_MODE_MENU;
    }
  }
}

void UpdateOpenList() {
  UpdateCursor(Editor.list_cursor, KEY_UP, KEY_DOWN, open_entry_count);
  const int first = ListFirstShown();
  // Pointer rows count from the first shown entry and stop at the rows actually drawn.
  const int shown = open_entry_count - first < LIST_ROWS ? open_entry_count - first : LIST_ROWS;
  const int pointed = PointedEntry(LIST_TOP, LIST_ROW, shown, 120, 540);
  if (pointed >= 0) Editor.list_cursor = first + pointed;
  if (ActionPressed(KEY_OK) || (pointed >= 0 && MouseCounters.left == 1)) {
    PlaySoundOnce(SND_CHOICE);
    OpenChosenEntry();
  } else if (ActionPressed(KEY_CANCEL) || MouseCounters.right == 1) {
    // Cancel or a right click on the list leaves the editor.
    LeaveEditor();
  }
}

// The edited stage as the round's map and enemy slots, so the game's own drawing shows it.
// Set up again only when the tiles changed since (a trial in between plays on that map).
StageRecord shown_stage;
// Set false by EnterEditorScene, so the first draw after a trial rebuilds the round from the
// edited stage.
bool shown_stage_current = false;

void ShowStageAsRound() {
  // The map is copied, and enemies spawned from its enemy tiles, only when the layers differ from
  // the last copy, so enemies are not respawned every frame.
  if (!shown_stage_current ||
      std::memcmp(shown_stage.layers, StageEdit.stage.layers, sizeof shown_stage.layers) != 0) {
    std::memcpy(TileMap, StageEdit.stage.layers, sizeof TileMap);
    // Actors are reset before the enemy tiles spawn afresh, so nothing from a trial or an earlier
    // copy stays.
    ResetActors();
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
      for (int row = 0; row < MAP_ROWS; ++row) {
        for (int column = 0; column < MAP_COLUMNS; ++column) {
          const int kind = EnemyKindForTile(TileMap[layer][row][column]);
          if (kind >= 0) SpawnEnemy(kind, layer, row, column);
        }
      }
    }
    shown_stage = StageEdit.stage;
    shown_stage_current = true;
  }
  player.layer = StageEdit.layer;
  player.goal_open = 1;
  // The game's drawing reads the camera scroll, so it follows the editor's scroll.
  camera.scroll_x = static_cast<float>(Editor.scroll);
}

void DrawCellFrame(int row, int column, uint32_t color) {
  const int x = column * TILE_SIZE - Editor.scroll;
  const int y = row * TILE_SIZE;
  // A second box one pixel inside the first gives a thicker frame around the cell.
  KitDrawBox(x, y, x + TILE_SIZE, y + TILE_SIZE, color, 0);
  KitDrawBox(x + 1, y + 1, x + TILE_SIZE - 1, y + TILE_SIZE - 1, color, 0);
}

void DrawGrid() {
  const uint32_t line = KitMakeColor(70, 70, 100);
  // Uses <= so the far edges of the map get a line too; lines off the screen are skipped.
  for (int column = 0; column <= MAP_COLUMNS; ++column) {
    const int x = column * TILE_SIZE - Editor.scroll;
    if (x >= 0 && x < KIT_SCREEN_WIDTH) KitDrawBox(x, 0, x + 1, KIT_SCREEN_HEIGHT, line, 1);
  }
  for (int row = 0; row <= MAP_ROWS; ++row) {
    const int y = row * TILE_SIZE;
    if (y < KIT_SCREEN_HEIGHT) KitDrawBox(0, y, KIT_SCREEN_WIDTH, y + 1, line, 1);
  }
}

const char* RuleText(int rule) {
  switch (rule) {
    case RULE_NO_START:
      return GameText("スタートがありません");
    case RULE_NO_GOAL:
      return GameText("ゴールがありません");
    case RULE_TOO_MANY_ENEMIES:
      return GameText("てきは５体までです");
    // The default covers the rule for things that may be placed only once, and any other rule.
    default:
      return GameText("ひとつしか置けないものが二つあります");
  }
}

const char* NoticeText(int notice) {
  switch (notice) {
    case NOTICE_SAVED:
      return GameText("保存しました");
    case NOTICE_SAVE_FAILED:
      return GameText("保存できませんでした（ステージはそのままです）");
    case NOTICE_RULES_BROKEN:
      return GameText("ルールを守っていないステージは遊べません");
    case NOTICE_CLEARED:
      return GameText("クリアしました！");
    case NOTICE_FILL_FIRST_CORNER:
      return GameText("範囲のもう一つの角で塗ってください");
    // An unknown notice shows as an empty string.
    default:
      return "";
  }
}

void DrawBar() {
  // The bar shows the layer, the tool, the 1-based column and row, and " *" while there are
  // unsaved changes. On the right, a notice takes priority over a rule break, which takes priority
  // over the cleared mark.
  if (Editor.cursor_row == 0) return;  // out of the way of the top row
  DrawFramedBox(0, 0, KIT_SCREEN_WIDTH - 1, BAR_HEIGHT, Black());
  char text[160];
  std::snprintf(text, sizeof text, "%s  %s  %d,%d%s",
                GameText(StageEdit.layer == 0 ? N_("表の層") : N_("裏の層")),
                GameText(kToolNames[StageEdit.tool]), Editor.cursor_column + 1,
                Editor.cursor_row + 1, StageEdit.changed ? " *" : "");
  DrawMenuText(6, 4, text, White());
  if (Editor.notice_frames > 0) {
    DrawMenuText(250, 4, NoticeText(Editor.notice), KitMakeColor(255, 230, 120));
  } else if (!StageEdit.rules_kept) {
    DrawMenuText(250, 4, RuleText(StageEdit.rule_break.rule), KitMakeColor(255, 120, 120));
  } else if (Editor.cleared) {
    DrawMenuText(250, 4, GameText("クリア済み"), KitMakeColor(120, 255, 120));
  }
}

void DrawPalette() {
  // Hidden while the cursor is on the last row, matching the check in UpdateMouse.
  if (Editor.cursor_row == MAP_ROWS - 1) return;
  for (int tool = 0; tool < EDIT_TOOL_COUNT; ++tool) {
    const int x = tool * PALETTE_WIDTH + 4;
    const bool chosen = tool == StageEdit.tool;
    DrawFramedBox(x, PALETTE_TOP, x + PALETTE_WIDTH - 6, KIT_SCREEN_HEIGHT - 2,
                  chosen ? KitMakeColor(90, 70, 20) : Black());
    DrawMenuText(x + 4, PALETTE_TOP + 4, GameText(kToolNames[tool]),
                 chosen ? KitMakeColor(255, 230, 120) : White());
  }
}

void DrawEditing() {
  ShowStageAsRound();
  // The other layer's walls and markers are drawn dimmed underneath; brightness is reset before
  // the current layer is drawn over them.
  DrawOtherLayerWalls();
  KitSetDrawBright(OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT);
  DrawStageMarkers(1 - StageEdit.layer, Editor.scroll);
  KitSetDrawBright(255, 255, 255);
  DrawWalls();
  DrawCoinsAndGoal();
  DrawStageMarkers(StageEdit.layer, Editor.scroll);
  DrawGrid();
  // A broken rule with a row below 0 has no cell to frame.
  if (!StageEdit.rules_kept && StageEdit.rule_break.row >= 0) {
    DrawCellFrame(StageEdit.rule_break.row, StageEdit.rule_break.column, KitMakeColor(255, 60, 60));
  }
  if (Editor.filling) {
    // The smaller of the two rows is the top, and the sum minus the smaller is the bottom: anchor
    // 7 and cursor 3 give top 3 and bottom 7+3-3 = 7. Columns work the same way.
    const int top = Editor.anchor_row < Editor.cursor_row ? Editor.anchor_row : Editor.cursor_row;
    const int bottom = Editor.anchor_row + Editor.cursor_row - top;
    const int left =
        Editor.anchor_column < Editor.cursor_column ? Editor.anchor_column : Editor.cursor_column;
    const int right = Editor.anchor_column + Editor.cursor_column - left;
    KitDrawBox(left * TILE_SIZE - Editor.scroll, top * TILE_SIZE,
               (right + 1) * TILE_SIZE - Editor.scroll, (bottom + 1) * TILE_SIZE,
               KitMakeColor(120, 220, 255), 0);
  }
  DrawCellFrame(Editor.cursor_row, Editor.cursor_column, KitMakeColor(255, 230, 60));
  DrawBar();
  DrawPalette();
}

void DrawMenu() {
  DrawFramedBox(150, 60, 490, 420, Black());
  for (int i = 0; i < EDITOR_MENU_COUNT; ++i) {
    // Each row is drawn at the same top and height that UpdateMenu passes to PointedEntry.
    DrawMenuText(190, MENU_TOP + MENU_ROW * i, GameText(kMenuLabels[i]), White());
  }
  DrawCursor(170, MENU_TOP + MENU_ROW * Editor.menu_cursor);
}

void DrawSettings() {
  DrawFramedBox(150, 140, 490, 320, Black());
  char line[96];
  std::snprintf(line, sizeof line, "%s  < %s >", GameText("目的"),
                GameText(kObjectiveNames[StageEdit.stage.objective]));
  DrawMenuText(190, SETTINGS_TOP, line, White());
  const int values[2] = {StageEdit.stage.warp_pairs, StageEdit.stage.shot_charges};
  const char* const labels[2] = {N_("ワープの組"), N_("ショット")};
  for (int i = 0; i < 2; ++i) {
    // A value of 0 for warp pairs or shot charges is shown as 無制限.
    if (values[i] == 0) {
      std::snprintf(line, sizeof line, "%s  < %s >", GameText(labels[i]), GameText("無制限"));
    } else {
      std::snprintf(line, sizeof line, "%s  < %d >", GameText(labels[i]), values[i]);
    }
    DrawMenuText(190, SETTINGS_TOP + SETTINGS_ROW * (i + 1), line, White());
  }
  DrawMenuText(190, SETTINGS_TOP + SETTINGS_ROW * 3, GameText("戻る"), White());
  DrawCursor(170, SETTINGS_TOP + SETTINGS_ROW * Editor.settings_cursor);
}

void DrawOpenList() {
  DrawMenuPanel();
  DrawMenuText(120, 100, GameText("どのステージを作りますか"), White());
  const int first = ListFirstShown();
  for (int row = 0; row < LIST_ROWS && first + row < open_entry_count; ++row) {
    const OpenEntry& entry = open_entries[first + row];
    char label[160];
    if (entry.pack == NEW_STAGE) {
      std::snprintf(label, sizeof label, "%s", GameText("新しいステージ"));
    } else if (entry.pack == BUILT_IN_PACK) {
      std::snprintf(label, sizeof label, GameText("ラウンド　%d（コピー）"), entry.stage + 1);
    } else {
      // Stages edited in place show no (コピー) mark, and their format string is not translated.
      std::snprintf(label, sizeof label,
                    entry.in_place ? "%s  %02d" : GameText("%s  %02d（コピー）"),
                    PackTitle(entry.pack), entry.number);
    }
    DrawMenuText(140, LIST_TOP + LIST_ROW * row, label, White());
  }
  // The cursor row is counted from the first shown entry.
  DrawCursor(120, LIST_TOP + LIST_ROW * (Editor.list_cursor - first));
}

}  // namespace

void EnterEditorScene() {
  // Cleared so that the next draw copies the edited stage back over whatever map the trial left.
  shown_stage_current = false;
  if (Editor.in_trial) {
    // Back from trying the stage: everything as it was left.
    if (editor_trial == 2 && Editor.trial_from_start && TrialProofComplete()) {
      Editor.cleared = 1;
      ShowNotice(NOTICE_CLEARED);
      // A stage saved as it stands gets its proof at once.
      if (!StageEdit.changed && !WriteProof()) ShowNotice(NOTICE_SAVE_FAILED);
    }
    Editor.in_trial = 0;
    editor_trial = 0;
    // Trial settings are undone: no start override, no free mode, and the built-in pack open
    // again.
    start_override = StartOverride{};
    progress.free_mode = 0;
    OpenStagePack(BUILT_IN_PACK);
    return;
  }
  // A fresh entry starts from a default record and builds the open list anew.
  Editor = EditorRecord{};
  ListOpenEntries();
}

bool UpdateEditorScene() {
  // Input is sampled once per frame, before the notice countdown and the mode's update. The
  // default case is the leave prompt.
  SampleKeyboard(HeldCounters);
  SampleMouse();
  if (Editor.notice_frames > 0) --Editor.notice_frames;
  switch (Editor.mode) {
    case EDITOR_MODE_OPEN:
      UpdateOpenList();
      break;
    case EDITOR_MODE_EDIT:
      UpdateEditing();
      break;
    case EDITOR_MODE_MENU:
      UpdateMenu();
      break;
    case EDITOR_MODE_SETTINGS:
      UpdateSettings();
      break;
    case EDITOR_MODE_SAVE_TO:
      UpdateSaveTo();
      break;
    case EDITOR_MODE_NAME:
      UpdateName();
      break;
    default:
      UpdateLeavePrompt();
      break;
  }
  // Always true.
  return true;
}

void DrawEditorScene() {
  KitClearScreen();
  // The open list is drawn over the title picture; every other mode draws the editing view with
  // its own box on top.
  if (Editor.mode == EDITOR_MODE_OPEN) {
    KitDrawImage(0, 0, ImageHandles.title, 1);
    DrawOpenList();
    return;
  }
  DrawEditing();
  if (Editor.mode == EDITOR_MODE_MENU) DrawMenu();
  if (Editor.mode == EDITOR_MODE_SETTINGS) DrawSettings();
  if (Editor.mode == EDITOR_MODE_SAVE_TO) DrawSaveTo();
  if (Editor.mode == EDITOR_MODE_NAME) DrawName();
  if (Editor.mode == EDITOR_MODE_LEAVE) {
    DrawYesNoBox(150, 490, N_("保存していない変更があります。出ますか？"), Editor.leave_choice,
                 nullptr, White());
  }
}
