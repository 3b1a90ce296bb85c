// SPDX-License-Identifier: GPL-3.0-or-later
// The records of a round attempt, apart from the character's own (play/player.h) and the
// view's (play/camera.h). They live here, in world/round_records.cpp; ResetActors and the
// round setup (play/round_setup.cpp) fill them at every attempt, and each record then belongs
// to one subsystem, named below with the fields others may write. Everyone else reads.
#pragma once

#include <cstdint>

#include "world/stage_table.h"

constexpr int ENEMY_SLOTS = 5;
constexpr int SHOT_SLOTS = 5;

// Filled by the round setup; the play frame (play/play_frame.cpp) lowers round_timer.
struct RoundState {
  int32_t round_timer;
  int32_t objective;
  int32_t warp_allowance;
  int32_t shot_allowance;
  // Indexed as TileMap is: [layer][row][column].
  float tile_center_x[LAYER_COUNT][MAP_ROWS][MAP_COLUMNS];
  float tile_center_y[LAYER_COUNT][MAP_ROWS][MAP_COLUMNS];
};
extern RoundState round_state;

// Belongs to the enemies (play/enemies.cpp). The spawn (play/enemy_kinds.cpp) fills a free
// slot: active, kind, look, layer, x and y. The enemy drawing (play/enemy_draw.cpp) sets
// visible; the warps (play/warps.cpp) write x, y, layer, in_warp and warp_pair_ready.
struct EnemyState {
  int32_t kind;  // a row of the kind table (play/enemy_kinds.h)
  int32_t look;  // which of the kind's looks it wears
  int32_t layer;
  float x, y;
  float dx, dy;
  float vertical_speed;
  uint8_t active;
  uint8_t dying;
  uint8_t airborne;
  uint8_t facing_right;
  uint8_t visible;
  uint8_t in_warp;
  uint8_t warp_pair_ready;
  uint8_t hemmed_in;
  uint8_t fell_out;
};
extern EnemyState enemies[ENEMY_SLOTS];

// Belongs to the enemy animation (play/enemy_draw.cpp); ResetActors clears the counters.
struct EnemyAnimationSet {
  int32_t step_counter[ENEMY_SLOTS];
  int32_t walk_counter[ENEMY_SLOTS];
  int32_t sprite_row[ENEMY_SLOTS];
  int32_t sprite_column[ENEMY_SLOTS];
};
extern EnemyAnimationSet EnemyAnimation;

// Belongs to the tools (play/tools.cpp); the round setup lays them out or parks them.
struct ToolState {
  float x, y;
  int32_t layer;
  uint8_t carried;
  uint8_t on_map;
};
extern ToolState warp_tool;
extern ToolState shot_tool;

// Belongs to the warps (play/warps.cpp); the round setup sets the charges.
struct WarpPoint {
  int32_t layer;
  float x, y;
  uint8_t exists;
  uint8_t visible;
  uint8_t placed = 0;  // 1 once placed in this round, wherever it lies
};
struct WarpPointState {
  WarpPoint point[2];  // A, B
  int32_t next_point;
  int32_t charges_left;
  uint8_t charges_limited;
  int32_t mouse_x, mouse_y;
};
extern WarpPointState warp_points;

// Belongs to the shots (play/shots.cpp); the round setup sets the charges, and the enemies
// (play/enemies.cpp) park a shot that hits (x, y, speed, active).
struct Shot {
  int32_t layer;
  float x, y;
  float speed;
  uint8_t facing_right;
  uint8_t active;
  uint8_t visible;
};
struct ShotState {
  Shot slot[SHOT_SLOTS];
  int32_t charges_left;
  uint8_t charges_limited;
};
extern ShotState shots;

void ResetActors();
// Enemies that count against the objective: active and not dying.
int CountRemainingEnemies();
