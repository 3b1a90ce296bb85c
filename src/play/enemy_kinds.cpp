// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/enemy_kinds.h"

#include "core/assets.h"
#include "core/sheet_layout.h"
#include "play/enemies.h"
#include "world/stage_table.h"

// The walkers wear the first five looks, one per slot.
constexpr int32_t WALKER_LOOKS = ENEMY_LOOK_BOT - ENEMY_LOOK_SLIME + 1;

constexpr EnemyKind EnemyKinds[ENEMY_KIND_COUNT] = {
    // ENEMY_KIND_WALKER
    {.tile = TILE_ENEMY,
     .walk_speed = 1.5f,
     .fall_cap = 9.0f,
     .hit_leap = -4.5f,
     .step_frames = 15,
     .walk_frames = 50,
     .first_look = ENEMY_LOOK_SLIME,
     .look_count = WALKER_LOOKS,
     .defeat_sound = SND_ENEMY_DEAD,
     .update = UpdateWalker},
};

// Every row needs looks inside the sheet and a stage character of its own that the stage text
// accepts. (That it has a rule is a test's: a sanitizer build cannot compare a function's
// address at compile time.)
consteval bool KindsAreSound() {
  for (int k = 0; k < ENEMY_KIND_COUNT; ++k) {
    const EnemyKind& kind = EnemyKinds[k];
    if (kind.look_count < 1 || kind.first_look < 0 ||
        kind.first_look + kind.look_count > ENEMY_LOOK_COUNT) {
      return false;
    }
    if (!IsTileCharacter(kind.tile) || kind.tile == TILE_EMPTY || kind.tile == TILE_WALL ||
        kind.tile == TILE_COIN || kind.tile == TILE_GOAL || kind.tile == TILE_START ||
        kind.tile == TILE_WARP_TOOL || kind.tile == TILE_SHOT_TOOL) {
      return false;
    }
    for (int other = 0; other < k; ++other) {
      if (EnemyKinds[other].tile == kind.tile) return false;
    }
  }
  return true;
}
static_assert(KindsAreSound());

int EnemyKindForTile(char tile) {
  for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
    if (EnemyKinds[kind].tile == tile) return kind;
  }
  return -1;
}

const EnemyKind& EnemyKindOf(const EnemyState& enemy) {
  return EnemyKinds[enemy.kind >= 0 && enemy.kind < ENEMY_KIND_COUNT ? enemy.kind : 0];
}

int EnemyLookBand(const EnemyState& enemy) {
  const EnemyKind& kind = EnemyKindOf(enemy);
  const int look = enemy.look >= 0 && enemy.look < kind.look_count ? enemy.look : 0;
  return kind.first_look + look;
}

bool SpawnEnemy(int kind, int layer, int row, int column) {
  if (kind < 0 || kind >= ENEMY_KIND_COUNT) return false;
  int same_kind = 0;
  for (EnemyState& e : enemies) {
    if (e.active == 1) {
      if (e.kind == kind) ++same_kind;
      continue;
    }
    e.active = 1;
    e.kind = kind;
    e.look = same_kind % EnemyKinds[kind].look_count;
    e.layer = layer;
    e.x = static_cast<float>(TILE_SIZE * column + TILE_SIZE / 2);
    e.y = static_cast<float>(TILE_SIZE * row + TILE_SIZE / 2);
    return true;
  }
  return false;
}
