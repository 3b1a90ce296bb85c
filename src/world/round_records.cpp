// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/round_records.h"

#include "platform/kit.h"

RoundState round_state;
EnemyState enemies[ENEMY_SLOTS];
EnemyAnimationSet EnemyAnimation;
ToolState warp_tool;
ToolState shot_tool;
WarpPointState warp_points;
ShotState shots;

void ResetActors() {
  for (int i = 0; i < ENEMY_SLOTS; i++) {
    // Two starts in three walk right.
    enemies[i].facing_right = KitRandom(2) == 0 ? 0 : 1;
    // Each enemy has only its flags, fall speed and animation counters cleared; kind, look, layer
    // and position are left for the spawn to fill.
    enemies[i].active = 0;
    enemies[i].dying = 0;
    enemies[i].fell_out = 0;
    enemies[i].vertical_speed = 0;
    EnemyAnimation.step_counter[i] = 0;
    EnemyAnimation.walk_counter[i] = 0;
  }
  for (WarpPoint& point : warp_points.point) {
    point.x = 0;
    point.y = 0;
    point.exists = 0;
    point.placed = 0;
  }
  for (Shot& shot : shots.slot) {
    shot.x = 0;
    shot.y = 0;
    shot.active = 0;
  }
}

// Dying enemies are left out, so the count can reach 0 while a death is still playing.
int CountRemainingEnemies() {
  int remaining = 0;
  for (const EnemyState& enemy : enemies) {
    if (enemy.active == 1 && enemy.dying == 0) remaining++;
  }
  return remaining;
}
