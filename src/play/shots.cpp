// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/shots.h"

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "play/camera.h"
#include "play/player.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/sheet_layout.h"
#include "world/round_records.h"
#include "world/tile_map.h"

static void ParkShot(Shot& shot) {
  shot.x = 0;
  shot.y = 0;
  shot.speed = 0;
  shot.active = 0;
}

// Fires into the first free slot; false when none is free or nothing may be fired.
static bool FireShot() {
  if (shot_tool.carried != 1 || shots.charges_left <= 0 || !ActionPressed(KEY_ITEM_USE)) {
    return false;
  }
  for (Shot& shot : shots.slot) {
    if (shot.active != 0) continue;
    shot.active = 1;
    shot.layer = player.layer;
    shot.y = player.crouching == 1 ? player.y + 5 : player.y;
    if (player.facing_right == 1) {
      shot.facing_right = 1;
      shot.x = player.x + 24;
    } else {
      shot.facing_right = 0;
      shot.x = player.x - 24;
    }
    // An unlimited round keeps its single charge.
    if (shots.charges_limited == 1) shots.charges_left--;
    PlaySoundOnce(SND_SHOT);
    return true;
  }
  return false;
}

void UpdateShots() {
  // Nothing flies in the frame a shot is fired.
  if (FireShot()) return;
  for (Shot& shot : shots.slot) {
    if (shot.active != 1) continue;
    shot.speed = 0;
    shot.speed += shot.facing_right == 1 ? 15.0f : -15.0f;
    shot.x += shot.speed;
    // The stage area reaches 20 pixels past either side of the layer.
    if (shot.x < -20 || shot.x > 1140 || IsWallAt(shot.x, shot.y - 10, shot.layer) ||
        IsWallAt(shot.x, shot.y + 10, shot.layer)) {
      ParkShot(shot);
    }
  }
}

void DrawShots() {
  for (Shot& shot : shots.slot) {
    shot.visible = shot.active == 1 && shot.layer == player.layer ? 1 : 0;
    if (shot.visible != 1) continue;
    DrawSheetCell(static_cast<int>(shot.x - 16 - camera.scroll_x), static_cast<int>(shot.y - 16),
                  shot.facing_right == 1 ? MAP_SHOT_RIGHT : MAP_SHOT_LEFT, ImageHandles.map);
  }
}
