// SPDX-License-Identifier: GPL-3.0-or-later
// The enemies' update rules: walking, turning, falling, killing on contact and being
// defeated. All arithmetic stays in single precision so that positions match frame for frame.
#include "play/enemies.h"

#include "core/assets.h"
#include "core/scene_state.h"
#include "play/enemy_kinds.h"
#include "play/player.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

constexpr float SHOT_REACH = 16.0f;
constexpr float FALL_OUT_LINE = 500.0f;
constexpr float HEMMED_REACH = 30.0f;

bool InClosedRange(float v, float centre, float half) {
  return v >= centre - half && v <= centre + half;
}

// The enemy counterpart of PushOut: the other enemy's box is where it will be after its
// stored displacement of this frame.
int PushOutOfEnemy(float px, float py, float& dx, float& dy, int other) {
  const EnemyState& k = enemies[other];
  const float ox = k.x + k.dx;
  const float oy = k.y + k.dy;
  const float nx = px + dx;
  const float ny = py + dy;
  if (!InClosedRange(nx, ox, ENEMY_HALF_SIZE) || !InClosedRange(ny, oy, ENEMY_HALF_SIZE))
    return PUSH_NONE;
  if (dx > 0.0f) {
    dx = ox - ENEMY_HALF_SIZE - px - 1.0f;
    return PUSH_RIGHT;
  }
  if (dx < 0.0f) {
    dx = ox + ENEMY_HALF_SIZE - px + 1.0f;
    return PUSH_LEFT;
  }
  if (dy > 0.0f) {
    dy = oy - ENEMY_HALF_SIZE - py - 1.0f;
    return PUSH_DOWN;
  }
  if (dy < 0.0f) {
    dy = oy + ENEMY_HALF_SIZE - py + 1.0f;
    return PUSH_UP;
  }
  return PUSH_UP;
}

int PushOutAcross(float px, float py, float& dx, int layer) {
  float zero = 0.0f;
  return PushOut(px, py, dx, zero, layer);
}

int PushOutAlong(float px, float py, float& dy, int layer) {
  float zero = 0.0f;
  return PushOut(px, py, zero, dy, layer);
}

int PushOutOfEnemyAcross(float px, float py, float& dx, int other) {
  float zero = 0.0f;
  return PushOutOfEnemy(px, py, dx, zero, other);
}

int PushOutOfEnemyAlong(float px, float py, float& dy, int other) {
  float zero = 0.0f;
  return PushOutOfEnemy(px, py, zero, dy, other);
}

// Walls, ledges and other enemies shorten the move and turn the enemy; then it moves.
void CollideEnemy(int slot) {
  EnemyState& e = enemies[slot];
  const int layer = e.layer;
  const float left = e.x - ENEMY_HALF_SIZE;
  const float right = e.x + ENEMY_HALF_SIZE;
  const float top = e.y - ENEMY_HALF_SIZE;
  const float bottom = e.y + ENEMY_HALF_SIZE;

  if (e.airborne == 0 && IsWallAt(e.x - HEMMED_REACH, e.y, layer) &&
      IsWallAt(e.x + HEMMED_REACH, e.y, layer)) {
    e.hemmed_in = 1;
    e.dx = 0.0f;
  } else {
    e.hemmed_in = 0;
    if (PushOutAcross(right, bottom, e.dx, layer) == PUSH_RIGHT) e.facing_right = 0;
    if (PushOutAcross(right, top, e.dx, layer) == PUSH_RIGHT) e.facing_right = 0;
    if (PushOutAcross(left, bottom, e.dx, layer) == PUSH_LEFT) e.facing_right = 1;
    if (PushOutAcross(left, top, e.dx, layer) == PUSH_LEFT) e.facing_right = 1;

    // The probes sit dx beyond both sides, so walking left they fall inside the box.
    if (e.airborne == 0) {
      if (!IsWallAt(e.x - ENEMY_HALF_SIZE - e.dx, e.y + ENEMY_HALF_SIZE + 1.0f, layer))
        e.facing_right = 1;
      if (!IsWallAt(e.x + ENEMY_HALF_SIZE + e.dx, e.y + ENEMY_HALF_SIZE + 1.0f, layer))
        e.facing_right = 0;
    }
  }

  if (PushOutAlong(left, bottom, e.dy, layer) == PUSH_DOWN) e.vertical_speed = 0.0f;
  if (PushOutAlong(right, bottom, e.dy, layer) == PUSH_DOWN) e.vertical_speed = 0.0f;
  if (PushOutAlong(left, top, e.dy, layer) == PUSH_UP) e.vertical_speed = -e.vertical_speed;
  if (PushOutAlong(right, top, e.dy, layer) == PUSH_UP) e.vertical_speed = -e.vertical_speed;

  for (int k = 0; k < ENEMY_SLOTS; ++k) {
    if (k == slot) continue;
    const EnemyState& other = enemies[k];
    if (other.active != 1 || other.dying != 0 || other.layer != layer) continue;
    // A front corner entering the other box sends the two apart.
    if (PushOutOfEnemyAcross(right, bottom, e.dx, k) == PUSH_RIGHT && e.facing_right == 1) {
      e.facing_right = 0;
      enemies[k].facing_right = 1;
    }
    if (PushOutOfEnemyAcross(right, top, e.dx, k) == PUSH_RIGHT && e.facing_right == 1) {
      e.facing_right = 0;
      enemies[k].facing_right = 1;
    }
    if (PushOutOfEnemyAcross(left, bottom, e.dx, k) == PUSH_LEFT && e.facing_right == 0) {
      e.facing_right = 1;
      enemies[k].facing_right = 0;
    }
    if (PushOutOfEnemyAcross(left, top, e.dx, k) == PUSH_LEFT && e.facing_right == 0) {
      e.facing_right = 1;
      enemies[k].facing_right = 0;
    }
    if (PushOutOfEnemyAlong(left, bottom, e.dy, k) == PUSH_DOWN) e.vertical_speed = 0.0f;
    if (PushOutOfEnemyAlong(right, bottom, e.dy, k) == PUSH_DOWN) e.vertical_speed = 0.0f;
  }

  e.x += e.dx;
  e.y += e.dy;
}

void Defeat(EnemyState& e) {
  e.dying = 1;
  PlaySoundOnce(EnemyKindOf(e).defeat_sound);
}

void UpdateLiveWalker(int slot) {
  EnemyState& e = enemies[slot];
  const EnemyKind& kind = EnemyKindOf(e);
  e.dx = 0.0f;
  e.dy = 0.0f;

  e.vertical_speed += GRAVITY;
  if (e.vertical_speed > kind.fall_cap) e.vertical_speed = kind.fall_cap;

  // The character's position is already this frame's; the enemy's is still last frame's.
  if (player.layer == e.layer && InClosedRange(player.x, e.x, ENEMY_HALF_SIZE) &&
      InClosedRange(player.y, e.y, ENEMY_HALF_SIZE)) {
    player.killed = 1;
    scene = SCENE_MISS;
  }

  // Every shot on the enemy is spent, even when an earlier one already hit it.
  for (Shot& shot : shots.slot) {
    if (shot.active == 0 || shot.layer != e.layer) continue;
    if (!InClosedRange(e.x, shot.x, SHOT_REACH) || !InClosedRange(e.y, shot.y, SHOT_REACH)) {
      continue;
    }
    e.vertical_speed = kind.hit_leap;
    Defeat(e);
    shot.x = 0.0f;
    shot.y = 0.0f;
    shot.speed = 0.0f;
    shot.active = 0;
  }

  if (e.y > FALL_OUT_LINE) {
    e.fell_out = 1;
    Defeat(e);
  }

  e.dy += e.vertical_speed;

  const float feet_y = e.y + ENEMY_HALF_SIZE + 1.0f;
  e.airborne = (IsWallAt(e.x - ENEMY_HALF_SIZE, feet_y, e.layer) ||
                IsWallAt(e.x + ENEMY_HALF_SIZE, feet_y, e.layer))
                   ? 0
                   : 1;

  // Nobody walks once the character has been caught.
  if (e.airborne == 0 && scene != SCENE_MISS) {
    e.dx = e.facing_right == 1 ? kind.walk_speed : -kind.walk_speed;
  }

  CollideEnemy(slot);
}

// A shot enemy leaps and drifts backwards through everything until it is below the stage.
void UpdateDyingWalker(EnemyState& e) {
  const float walk_speed = EnemyKindOf(e).walk_speed;
  if (e.fell_out == 0) {
    e.dx = 0.0f;
    e.dy = 0.0f;
    e.vertical_speed += GRAVITY;
    e.dy = e.vertical_speed;
    e.dx = e.facing_right == 1 ? -walk_speed : walk_speed;
    e.x += e.dx;
    e.y += e.dy;
  }
  if (e.y > FALL_OUT_LINE) e.active = 0;
}

}  // namespace

// A walker defeated in its live step already drifts in the same frame.
void UpdateWalker(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  EnemyState& e = enemies[slot];
  if (e.dying == 0) UpdateLiveWalker(slot);
  if (e.dying == 1) UpdateDyingWalker(e);
}

void UpdateEnemies() {
  for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
    if (enemies[slot].active == 1) EnemyKindOf(enemies[slot]).update(slot);
  }
}
