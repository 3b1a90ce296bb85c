// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of enemy is one row of EnemyKinds: the stage character that places it, its
// numbers, its looks in Enemy.ghp and its update rule. Placing, moving, animating and drawing
// an enemy all read its row, so a new kind is a new row (and, if it behaves differently, a
// new rule in play/enemies.cpp).
#pragma once

#include <cstdint>

#include "world/round_records.h"

struct EnemyKind {
  char tile;                 // its character in the stage text (world/stage_table.h)
  float walk_speed;          // pixels per frame along the ground, and drifting back when shot
  float fall_cap;            // the fastest it falls while alive
  float hit_leap;            // the vertical speed a shot gives it
  int32_t step_frames;       // each picture of the short cycles (airborne, hemmed in, miss)
  int32_t walk_frames;       // each picture of the walk
  int32_t first_look;        // its first band of Enemy.ghp (core/sheet_layout.h)
  int32_t look_count;        // its bands, worn in turn by enemies in placing order
  int32_t defeat_sound;      // a SoundSlot
  void (*update)(int slot);  // one frame of the enemy in that slot, live or dying
};

enum EnemyKindId : int32_t {
  ENEMY_KIND_WALKER = 0,
  ENEMY_KIND_COUNT,
};

extern const EnemyKind EnemyKinds[ENEMY_KIND_COUNT];

// The kind a stage character places, or -1 for a character that places none.
int EnemyKindForTile(char tile);
// The row of an enemy; a kind outside the table reads as the first row.
const EnemyKind& EnemyKindOf(const EnemyState& enemy);
// The band of Enemy.ghp the enemy is drawn from: its kind's first look plus its own.
int EnemyLookBand(const EnemyState& enemy);
// Places an enemy of the kind at the centre of the tile in the first free slot, wearing the
// next of its kind's looks. False when the kind is unknown or every slot is taken.
bool SpawnEnemy(int kind, int layer, int row, int column);
