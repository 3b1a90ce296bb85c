// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen stages, compiled in.
#pragma once

#include <cstdint>

#include "core/scene_state.h"

constexpr int LAYER_COUNT = 2;
constexpr int MAP_ROWS = 15;
constexpr int MAP_COLUMNS = 35;
constexpr int LAYER_CELLS = MAP_ROWS * MAP_COLUMNS;  // 525
// Tiles are square, in stage pixels.
constexpr int TILE_SIZE = 32;

// The tile characters. Walls are the only solid tiles; the markers are read once by the round
// setup and stay in the map as they were.
constexpr char TILE_EMPTY = ' ';
constexpr char TILE_WALL = '#';
constexpr char TILE_COIN = '*';
constexpr char TILE_GOAL = '@';
constexpr char TILE_START = 'P';
constexpr char TILE_ENEMY = 'E';
constexpr char TILE_WARP_TOOL = 'W';
constexpr char TILE_SHOT_TOOL = 'S';
// Every character a stage may hold; an enemy kind's character must be one of them.
inline constexpr char TILE_CHARACTERS[] = {TILE_EMPTY, TILE_WALL,  TILE_COIN,      TILE_GOAL,
                                           TILE_START, TILE_ENEMY, TILE_WARP_TOOL, TILE_SHOT_TOOL};
constexpr bool IsTileCharacter(char c) {
  for (const char tile : TILE_CHARACTERS) {
    if (c == tile) return true;
  }
  return false;
}

// What opens the goal. Any other code asks for both, as OBJECTIVE_BOTH does.
enum Objective : int {
  OBJECTIVE_COINS = 0,
  OBJECTIVE_ENEMIES = 1,
  OBJECTIVE_BOTH = 2,
};

struct StageRecord {
  int8_t objective;                        // an Objective
  int8_t warp_pairs;                       // 0 unlimited
  int8_t shot_charges;                     // 0 unlimited
  char layers[LAYER_COUNT * LAYER_CELLS];  // layer * 525 + row * 35 + column
  char terminator;
};
static_assert(sizeof(StageRecord) == 1054);

extern const StageRecord StageTable[STAGE_COUNT];
