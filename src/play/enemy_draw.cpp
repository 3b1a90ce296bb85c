// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy pictures: a row per facing, a column per state, from the band of Enemy.ghp that the
// enemy's kind and look name.
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/sheet_layout.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/enemies.h"
#include "play/enemy_kinds.h"
#include "play/player.h"
#include "world/round_records.h"

namespace {

// Two pictures of a cycle: the first while counter / frames is 0, the second while it is 1;
// at 2 the counter starts over and the second picture stays for that frame.
void TwoPictureCycle(int32_t& counter, int32_t frames, int32_t first, int32_t& column) {
  counter += 1;
  const int32_t q = counter / frames;
  if (q == 0) {
    column = first;
  } else if (q == 1) {
    column = first + 1;
  } else if (q == 2) {
    counter = 0;
  }
}

}  // namespace

void AnimateEnemies() {
  EnemyAnimationSet& a = EnemyAnimation;
  for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
    const EnemyState& e = enemies[slot];
    if (e.active != 1) continue;
    const EnemyKind& kind = EnemyKindOf(e);
    // The three short cycles share step_counter; walking keeps its own.
    if (scene == SCENE_MISS) {
      a.walk_counter[slot] = 0;
      TwoPictureCycle(a.step_counter[slot], kind.step_frames, ENEMY_MISS, a.sprite_column[slot]);
    } else if (e.hemmed_in == 1) {
      a.walk_counter[slot] = 0;
      TwoPictureCycle(a.step_counter[slot], kind.step_frames, ENEMY_HEMMED_IN,
                      a.sprite_column[slot]);
    } else if (e.dying == 1) {
      a.sprite_column[slot] = ENEMY_DYING;
    } else if (e.airborne == 1) {
      a.walk_counter[slot] = 0;
      TwoPictureCycle(a.step_counter[slot], kind.step_frames, ENEMY_AIRBORNE,
                      a.sprite_column[slot]);
    } else {
      a.step_counter[slot] = 0;
      TwoPictureCycle(a.walk_counter[slot], kind.walk_frames, ENEMY_WALK, a.sprite_column[slot]);
    }
    a.sprite_row[slot] = e.facing_right == 1 ? ENEMY_ROW_RIGHT : ENEMY_ROW_LEFT;
  }
}

void DrawEnemyInPose(int slot, int row, int column) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  const EnemyState& e = enemies[slot];
  const int dest_x = static_cast<int>(e.x - ENEMY_HALF_SIZE - camera.scroll_x);
  const int dest_y = static_cast<int>(e.y - ENEMY_HALF_SIZE);
  DrawSheetCell(dest_x, dest_y, EnemyCell(EnemyLookBand(e), row, column), ImageHandles.enemy);
}

static void DrawEnemyPicture(int slot) {
  DrawEnemyInPose(slot, EnemyAnimation.sprite_row[slot], EnemyAnimation.sprite_column[slot]);
}

void DrawEnemies() {
  for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
    EnemyState& e = enemies[slot];
    e.visible = (e.active == 1 && e.layer == player.layer) ? 1 : 0;
    if (e.visible == 0) continue;
    DrawEnemyPicture(slot);
  }
}

// Walkers of the other layer as dim, cool shapes; `visible` is left alone, it only counts
// what the player's own layer shows.
void DrawOtherLayerEnemies() {
  KitSetDrawBright(90, 100, 140);
  for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
    const EnemyState& e = enemies[slot];
    if (e.active == 1 && e.layer != player.layer) DrawEnemyPicture(slot);
  }
  KitSetDrawBright(255, 255, 255);
}
