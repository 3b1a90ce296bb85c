// The fifteen stages, compiled in.
#pragma once

#include <cstdint>

constexpr int LAYER_COUNT = 2;
constexpr int MAP_ROWS = 15;
constexpr int MAP_COLUMNS = 35;
constexpr int LAYER_CELLS = MAP_ROWS * MAP_COLUMNS;  // 525
constexpr int STAGE_COUNT = 15;

struct StageRecord {
  int8_t objective;     // 0 all coins, 1 all enemies, 2 both
  int8_t warp_pairs;    // 0 unlimited
  int8_t shot_charges;  // 0 unlimited
  char layers[LAYER_COUNT * LAYER_CELLS];  // layer * 525 + row * 35 + column
  char terminator;
};
static_assert(sizeof(StageRecord) == 1054);

extern const StageRecord StageTable[STAGE_COUNT];
