// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen stages as they are played, compiled in from their files so the built-in game
// can never fail to load one; the rows are copied into the packed records at compile time.
#include "world/stage_table.h"

namespace {

struct StageLayout {
  int8_t objective;
  int8_t warp_pairs;
  int8_t shot_charges;
  char rows[LAYER_COUNT][MAP_ROWS][MAP_COLUMNS + 1];
};

// A short row would leave zero bytes in a record, so every row must be full width and
// hold only tile characters.
constexpr bool IsWellFormed(const StageLayout& layout) {
  for (const auto& layer : layout.rows) {
    for (const auto& row : layer) {
      if (row[MAP_COLUMNS] != '\0') return false;
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        if (!IsTileCharacter(row[column])) return false;
      }
    }
  }
  return true;
}

constexpr StageRecord BuildRecord(const StageLayout& layout) {
  StageRecord record{};
  record.objective = layout.objective;
  record.warp_pairs = layout.warp_pairs;
  record.shot_charges = layout.shot_charges;
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        record.layers[layer * LAYER_CELLS + row * MAP_COLUMNS + column] =
            layout.rows[layer][row][column];
      }
    }
  }
  record.terminator = 0;
  return record;
}

// Objective (0 coins, 1 enemies, 2 both), warp pairs and shots (0 = unlimited), then the
// front layer and the back layer, from data/stages/01.stage ... 15.stage (the build writes
// them out through tools/stage_compile).
constexpr StageLayout kStageLayouts[STAGE_COUNT] = {
#include "world/stage_layouts.inc"
};

static_assert(IsWellFormed(kStageLayouts[0]) && IsWellFormed(kStageLayouts[1]) &&
              IsWellFormed(kStageLayouts[2]) && IsWellFormed(kStageLayouts[3]) &&
              IsWellFormed(kStageLayouts[4]) && IsWellFormed(kStageLayouts[5]) &&
              IsWellFormed(kStageLayouts[6]) && IsWellFormed(kStageLayouts[7]) &&
              IsWellFormed(kStageLayouts[8]) && IsWellFormed(kStageLayouts[9]) &&
              IsWellFormed(kStageLayouts[10]) && IsWellFormed(kStageLayouts[11]) &&
              IsWellFormed(kStageLayouts[12]) && IsWellFormed(kStageLayouts[13]) &&
              IsWellFormed(kStageLayouts[14]));

}  // namespace

constinit const StageRecord StageTable[STAGE_COUNT] = {
    BuildRecord(kStageLayouts[0]),  BuildRecord(kStageLayouts[1]),  BuildRecord(kStageLayouts[2]),
    BuildRecord(kStageLayouts[3]),  BuildRecord(kStageLayouts[4]),  BuildRecord(kStageLayouts[5]),
    BuildRecord(kStageLayouts[6]),  BuildRecord(kStageLayouts[7]),  BuildRecord(kStageLayouts[8]),
    BuildRecord(kStageLayouts[9]),  BuildRecord(kStageLayouts[10]), BuildRecord(kStageLayouts[11]),
    BuildRecord(kStageLayouts[12]), BuildRecord(kStageLayouts[13]), BuildRecord(kStageLayouts[14]),
};
