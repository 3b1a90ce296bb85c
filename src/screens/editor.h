// SPDX-License-Identifier: GPL-3.0-or-later
// The stage editor scene: a list of stages to open (a new one, a pack's, a built-in one as a
// copy), the two layers edited at play size with the mouse, the keys or a pad, a menu of
// what the keys cannot reach at once, the stage's settings, saving into a pack in the save
// folder, and trying the stage as free mode plays it and coming back.
#pragma once

#include <cstdint>

// A new pack's title: up to this many characters, in UTF-8 bytes with room to spare.
constexpr int PACK_TITLE_CHARACTERS = 24;
constexpr int PACK_TITLE_BYTES = PACK_TITLE_CHARACTERS * 3 + 1;

enum EditorMode : int32_t {
  EDITOR_MODE_OPEN = 0,  // choosing what to edit
  EDITOR_MODE_EDIT,      // painting
  EDITOR_MODE_MENU,      // the editor's menu
  EDITOR_MODE_SETTINGS,  // objective, warp pairs, shots
  EDITOR_MODE_LEAVE,     // unsaved changes: leave anyway?
  EDITOR_MODE_SAVE_TO,   // which of the player's packs a new stage goes into
  EDITOR_MODE_NAME,      // a new pack's title, typed on a grid of characters
};

enum EditorMenuEntry : int32_t {
  EDITOR_MENU_RESUME = 0,
  EDITOR_MENU_TRY_FROM_START,
  EDITOR_MENU_TRY_FROM_CURSOR,
  EDITOR_MENU_UNDO,
  EDITOR_MENU_REDO,
  EDITOR_MENU_FILL,
  EDITOR_MENU_COPY_LAYER,
  EDITOR_MENU_SETTINGS,
  EDITOR_MENU_SAVE,
  EDITOR_MENU_LEAVE,
  EDITOR_MENU_COUNT
};

struct EditorRecord {
  int32_t mode;  // an EditorMode
  int32_t list_cursor;
  int32_t menu_cursor;
  int32_t settings_cursor;
  int32_t leave_choice;
  int32_t cursor_row, cursor_column;
  int32_t scroll;     // pixels, 0..SCROLL_X_MAX
  int32_t repeat[4];  // held frames of Up, Down, Left, Right
  uint8_t filling;    // the next paint closes a rectangle from the anchor
  int32_t anchor_row, anchor_column;
  int32_t stroke;          // 0, or the mouse button painting (1 left, 2 right)
  uint8_t stroke_changed;  // the stroke has made its undo step
  int32_t mouse_x, mouse_y;
  int32_t notice;  // an EditorNotice shown in the bar
  int32_t notice_frames;
  uint8_t cleared;   // tried from the start and cleared since the last change
  uint8_t in_trial;  // a trial is under way; the scene comes back to this state
  uint8_t trial_from_start;
  char save_folder[512];  // the pack folder the stage is saved into, empty until chosen
  int32_t save_number;    // its NN.stage, 0 until chosen
  int32_t save_to_cursor;
  int32_t name_page;    // the grid of characters shown: Latin or kana
  int32_t name_cursor;  // a cell of the grid
  char name[PACK_TITLE_BYTES];
  int32_t name_length;  // in characters
};
extern EditorRecord Editor;

void EnterEditorScene();
bool UpdateEditorScene();
void DrawEditorScene();
