// SPDX-License-Identifier: GPL-3.0-or-later
// The stage being edited: its tiles and settings, the tool in hand, undo and redo, and the
// rules checked as it changes. Plain operations on one global record; the editor screen
// (screens/editor.cpp) turns input into them and draws what they leave.
#pragma once

#include <cstdint>

#include "world/stage_file.h"

constexpr int EDIT_HISTORY = 128;  // undo steps kept; the oldest goes first

enum EditTool : int32_t {
  EDIT_TOOL_WALL = 0,
  EDIT_TOOL_COIN,
  EDIT_TOOL_ENEMY,
  EDIT_TOOL_START,
  EDIT_TOOL_GOAL,
  EDIT_TOOL_WARP,
  EDIT_TOOL_SHOT,
  EDIT_TOOL_ERASE,
  EDIT_TOOL_COUNT
};
// The tile each tool paints.
extern const char EditToolTiles[EDIT_TOOL_COUNT];

struct StageEditRecord {
  StageRecord stage;
  StageInfo info;
  int32_t layer;  // the layer being edited
  int32_t tool;   // an EditTool
  // Undo: snapshots before each step, oldest first; redo: the steps undone, newest last.
  StageRecord undo[EDIT_HISTORY];
  int32_t undo_count;
  StageRecord redo[EDIT_HISTORY];
  int32_t redo_count;
  uint8_t changed;  // since it was opened or last saved
  uint8_t rules_kept;
  StageRuleBreak rule_break;  // when !rules_kept
};
extern StageEditRecord StageEdit;

// A new stage: walls all round both layers, a start at the left and a goal at the right of
// the front layer, coins to open the goal.
void NewEditStage();
// Starts editing a copy of a stage.
void OpenEditStage(const StageRecord& stage, const StageInfo& info);

// The tile of the edited stage at a cell, or '\0' outside it.
char EditTileAt(int layer, int row, int column);

// A step that can be undone begins here: one painted cell, a whole stroke of the mouse, a
// fill, a layer copy, a settings change. BeginEditStep before its first change.
void BeginEditStep();
// Paints the tool's tile at a cell of the edited layer (erase paints empty). A start, goal
// or tool placed where the stage allows only one moves there from where it was. False when
// nothing changed.
bool PaintEditCell(int row, int column, int tool);
// The rectangle between two cells, corners included, painted with the tool.
void FillEditRect(int row1, int column1, int row2, int column2, int tool);
// The edited layer copied over the other one.
void CopyEditLayer();
bool UndoEdit();
bool RedoEdit();
// The settings: objective 0..2, warp pairs and shots within the file's limits.
void SetEditSettings(int objective, int warp_pairs, int shots);
// Rechecks the rules (after any change).
void CheckEditRules();
