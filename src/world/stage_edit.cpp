// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/stage_edit.h"

#include <cstring>

StageEditRecord StageEdit;

// Indexed by tool number: PaintEditCell and FillEditRect turn a tool into its tile through this
// table, and the last entry paints an empty cell.
const char EditToolTiles[EDIT_TOOL_COUNT] = {TILE_WALL, TILE_COIN,      TILE_ENEMY,     TILE_START,
                                             TILE_GOAL, TILE_WARP_TOOL, TILE_SHOT_TOOL, TILE_EMPTY};

namespace {

// Gives the flat index layer * 525 + row * 35 + column into the stage record. It checks no bounds,
// so callers test the layer and InStage first.
char& Cell(int layer, int row, int column) {
  return StageEdit.stage.layers[layer * LAYER_CELLS + row * MAP_COLUMNS + column];
}

bool InStage(int row, int column) {
  return row >= 0 && row < MAP_ROWS && column >= 0 && column < MAP_COLUMNS;
}

// Tiles a stage holds one of: placing one takes it away from wherever it was.
bool OnlyOne(char tile) {
  return tile == TILE_START || tile == TILE_WARP_TOOL || tile == TILE_SHOT_TOOL;
}

// Searches both layers, so placing a start on layer 1 leaves none behind on layer 0.
void ClearTile(char tile) {
  for (char& cell : StageEdit.stage.layers) {
    if (cell == tile) cell = TILE_EMPTY;
  }
}

// Clears the history and the changed flag for a freshly made or opened stage. It checks the rules
// at once so that rules_kept matches the new stage.
void StartEditing() {
  StageEdit.stage.terminator = 0;
  StageEdit.layer = 0;
  StageEdit.tool = EDIT_TOOL_WALL;
  StageEdit.undo_count = 0;
  StageEdit.redo_count = 0;
  StageEdit.changed = 0;
  CheckEditRules();
}

}  // namespace

// Both layers get a wall border. The start and goal sit on layer 0 just above the bottom row, at
// columns 2 and 32.
void NewEditStage() {
  StageEdit.stage = StageRecord{};
  StageEdit.info = StageInfo{};
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        const bool edge =
            row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1;
        Cell(layer, row, column) = edge ? TILE_WALL : TILE_EMPTY;
      }
    }
  }
  Cell(0, MAP_ROWS - 2, 2) = TILE_START;
  Cell(0, MAP_ROWS - 2, MAP_COLUMNS - 3) = TILE_GOAL;
  StageEdit.stage.objective = OBJECTIVE_COINS;
  StartEditing();
}

void OpenEditStage(const StageRecord& stage, const StageInfo& info) {
  StageEdit.stage = stage;
  StageEdit.info = info;
  StartEditing();
}

char EditTileAt(int layer, int row, int column) {
  if (layer < 0 || layer >= LAYER_COUNT || !InStage(row, column)) return '\0';
  return Cell(layer, row, column);
}

// Snapshots the stage before a change. When all EDIT_HISTORY slots are full, the oldest snapshot
// is shifted out, and any new step discards the redo stack.
void BeginEditStep() {
  if (StageEdit.undo_count == EDIT_HISTORY) {
    std::memmove(StageEdit.undo, StageEdit.undo + 1, sizeof(StageRecord) * (EDIT_HISTORY - 1));
    StageEdit.undo_count--;
  }
  StageEdit.undo[StageEdit.undo_count++] = StageEdit.stage;
  StageEdit.redo_count = 0;
}

bool PaintEditCell(int row, int column, int tool) {
  if (!InStage(row, column) || tool < 0 || tool >= EDIT_TOOL_COUNT) return false;
  const char tile = EditToolTiles[tool];
  char& cell = Cell(StageEdit.layer, row, column);
  // Painting a tile onto itself returns false and leaves changed as it was.
  if (cell == tile) return false;
  // Taking the single tile off both layers before placing it keeps the stage holding at most one.
  if (OnlyOne(tile)) ClearTile(tile);
  cell = tile;
  StageEdit.changed = 1;
  CheckEditRules();
  return true;
}

void FillEditRect(int row1, int column1, int row2, int column2, int tool) {
  if (tool < 0 || tool >= EDIT_TOOL_COUNT) return;
  // Corners may arrive in any order; they are sorted so the loops run from the top left to the
  // bottom right.
  const int top = row1 < row2 ? row1 : row2;
  const int bottom = row1 < row2 ? row2 : row1;
  const int left = column1 < column2 ? column1 : column2;
  const int right = column1 < column2 ? column2 : column1;
  // A start or tool fills one cell only: the last, where the rectangle was closed.
  if (OnlyOne(EditToolTiles[tool])) {
    // row2 and column2 are used unsorted because they are the closing corner.
    PaintEditCell(row2, column2, tool);
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) PaintEditCell(row, column, tool);
  }
}

void CopyEditLayer() {
  const int from = StageEdit.layer;
  const int to = 1 - from;
  for (int cell = 0; cell < LAYER_CELLS; ++cell) {
    char tile = StageEdit.stage.layers[from * LAYER_CELLS + cell];
    // The copy keeps one start and one of each tool: those stay on the layer they came from.
    if (OnlyOne(tile)) tile = TILE_EMPTY;
    // A destination cell holding a start or tool is kept, and such tiles in the source are copied
    // as empty, so neither count grows.
    if (OnlyOne(StageEdit.stage.layers[to * LAYER_CELLS + cell])) continue;
    StageEdit.stage.layers[to * LAYER_CELLS + cell] = tile;
  }
  StageEdit.changed = 1;
  CheckEditRules();
}

bool UndoEdit() {
  if (StageEdit.undo_count == 0) return false;
  // The current stage goes onto the other stack first, so an undo followed by a redo returns to it
  // exactly.
  StageEdit.redo[StageEdit.redo_count++] = StageEdit.stage;
  StageEdit.stage = StageEdit.undo[--StageEdit.undo_count];
  StageEdit.changed = 1;
  CheckEditRules();
  return true;
}

bool RedoEdit() {
  if (StageEdit.redo_count == 0) return false;
  StageEdit.undo[StageEdit.undo_count++] = StageEdit.stage;
  StageEdit.stage = StageEdit.redo[--StageEdit.redo_count];
  StageEdit.changed = 1;
  CheckEditRules();
  return true;
}

void SetEditSettings(int objective, int warp_pairs, int shots) {
  // Values are forced into 0..max before narrowing to int8_t; for example, a warp_pairs of -2
  // becomes 0.
  auto clamp = [](int value, int max) { return value < 0 ? 0 : value > max ? max : value; };
  StageEdit.stage.objective = static_cast<int8_t>(clamp(objective, OBJECTIVE_BOTH));
  StageEdit.stage.warp_pairs = static_cast<int8_t>(clamp(warp_pairs, STAGE_MAX_WARP_PAIRS));
  StageEdit.stage.shot_charges = static_cast<int8_t>(clamp(shots, STAGE_MAX_SHOTS));
  StageEdit.changed = 1;
}

void CheckEditRules() {
  StageEdit.rules_kept = CheckStageRules(StageEdit.stage, &StageEdit.rule_break) ? 1 : 0;
}
