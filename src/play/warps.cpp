// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/warps.h"

#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/sheet_layout.h"
#include "world/round_records.h"
#include "world/tile_map.h"

// Column or row of a stage coordinate as TileAt finds it, kept inside the map so that it
// can index the centre tables. Only called for probes that found a wall, which lie inside.
static int ClampedCellIndex(float v, int count) {
  int index = static_cast<int>(v) / TILE_SIZE;
  if (index < 0) index = 0;
  if (index >= count) index = count - 1;
  return index;
}

static float ColumnCentre(int layer, float x) {
  return round_state.tile_center_x[layer][0][ClampedCellIndex(x, MAP_COLUMNS)];
}

static float RowCentre(int layer, float y) {
  return round_state.tile_center_y[layer][ClampedCellIndex(y, MAP_ROWS)][0];
}

static bool InPointBox(const WarpPoint& point, float x, float y, int32_t layer) {
  return layer == point.layer && InReachBox(point.x, point.y, x, y);
}

// Nudges the character into the space at its arrival: crouched under a low ceiling, off a
// floor or ceiling it overlaps, and out of side walls while crouched.
static void FitCharacter(float& x, float& y, int32_t layer) {
  const float sw = STANDING_HALF_WIDTH, sh = STANDING_HALF_HEIGHT;
  const float cw = CROUCHED_HALF_WIDTH, ch = CROUCHED_HALF_HEIGHT;
  const bool head_left = IsWallAt(x - sw, y - sh, layer);
  const bool head_right = IsWallAt(x + sw, y - sh, layer);
  const bool foot_left = IsWallAt(x - sw, y + sh, layer);
  const bool foot_right = IsWallAt(x + sw, y + sh, layer);
  const bool left_upper = IsWallAt(x - cw, y - ch, layer);
  const bool right_upper = IsWallAt(x + cw, y - ch, layer);
  const bool left_lower = IsWallAt(x - cw, y + ch, layer);
  const bool right_lower = IsWallAt(x + cw, y + ch, layer);
  const bool head = head_left || head_right;
  const bool foot = foot_left || foot_right;
  const bool left = left_upper || left_lower;
  const bool right = right_upper || right_lower;

  if (head_left && head_right && foot_left && foot_right && left_upper && right_upper &&
      left_lower && right_lower) {
    player.killed = 1;
    scene = SCENE_MISS;
  }
  if (!foot) player.crouching = 0;
  if (head && foot) {
    player.crouching = 1;
    player.vertical_speed = 0;
  }
  if (left && right) player.crouching = 0;
  if (player.crouching == 0 && foot) y -= 6.5f;
  if (player.crouching == 0 && head) y += 6.5f;
  if (player.crouching == 1 && left) x += 6.5f;
  if (player.crouching == 1 && right) x -= 6.5f;
}

static void TryTeleport(float& x, float& y, int32_t& layer, int is_enemy, uint8_t& in_warp,
                        uint8_t& warp_pair_ready, int from) {
  const WarpPoint& source = warp_points.point[from];
  const WarpPoint& target = warp_points.point[1 - from];
  if (in_warp == 1 || warp_pair_ready != 1 || !InPointBox(source, x, y, layer)) return;
  layer = target.layer;
  x = target.x;
  y = target.y;
  if (is_enemy == 0) {
    BringIntoView(target.x);
    FitCharacter(x, y, layer);
  }
  in_warp = 1;
  PlaySoundOnce(SND_WARP);
}

static void CheckWarps(float& x, float& y, int32_t& layer, int is_enemy, uint8_t& in_warp,
                       uint8_t& warp_pair_ready) {
  // B is only ever placed after A, so B existing means the pair is complete.
  warp_pair_ready = warp_points.point[1].exists;
  TryTeleport(x, y, layer, is_enemy, in_warp, warp_pair_ready, 0);
  TryTeleport(x, y, layer, is_enemy, in_warp, warp_pair_ready, 1);
  // The guard stays up until the body has left both boxes.
  in_warp =
      InPointBox(warp_points.point[0], x, y, layer) || InPointBox(warp_points.point[1], x, y, layer)
          ? 1
          : 0;
}

void CheckWarpsForPlayer() {
  CheckWarps(player.x, player.y, player.layer, 0, player.in_warp, player.warp_pair_ready);
}

void CheckWarpsForEnemy(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  EnemyState& enemy = enemies[slot];
  CheckWarps(enemy.x, enemy.y, enemy.layer, 1, enemy.in_warp, enemy.warp_pair_ready);
}

// Moves a fresh point off the walls its box reaches into. Every probe is taken around the
// click point; a later test of the same coordinate overrides an earlier one.
static void MoveOffWalls(WarpPoint& point, float cx, float cy, int layer) {
  const float left = cx - REACH_BEFORE, right = cx + REACH_AFTER;
  const float top = cy - REACH_BEFORE, bottom = cy + REACH_AFTER;
  if (IsWallAt(left, top, layer)) {
    if (!IsWallAt(cx, top, layer)) point.x = ColumnCentre(layer, left) + 32;
    if (!IsWallAt(left, cy, layer)) point.y = RowCentre(layer, top) + 32;
  }
  if (IsWallAt(right, top, layer)) {
    if (!IsWallAt(cx, top, layer)) point.x = ColumnCentre(layer, right) - 33;
    if (!IsWallAt(right, cy, layer)) point.y = RowCentre(layer, top) + 32;
  }
  if (IsWallAt(left, bottom, layer)) {
    if (!IsWallAt(cx, bottom, layer)) point.x = ColumnCentre(layer, left) + 32;
    if (!IsWallAt(left, cy, layer)) point.y = RowCentre(layer, bottom) - 33;
  }
  if (IsWallAt(right, bottom, layer)) {
    if (!IsWallAt(cx, bottom, layer)) point.x = ColumnCentre(layer, right) - 33;
    if (!IsWallAt(right, cy, layer)) point.y = RowCentre(layer, bottom) - 33;
  }
}

static void PlaceWarpPoint() {
  // Only clicks with the pointer inside the window place a point.
  const int mouse_x = warp_points.mouse_x;
  const int mouse_y = warp_points.mouse_y;
  if (mouse_x < 0 || mouse_x >= KIT_SCREEN_WIDTH || mouse_y < 0 || mouse_y >= KIT_SCREEN_HEIGHT)
    return;
  const int layer = player.layer;
  if (layer < 0 || layer >= LAYER_COUNT) return;
  const float cx = static_cast<float>(mouse_x) + camera.scroll_x;
  const float cy = static_cast<float>(mouse_y);
  if (IsWallAt(cx, cy, layer)) {
    PlaySoundOnce(SND_CANCEL);  // refused: a click is never silent
    return;
  }

  const int n = warp_points.next_point == 0 ? 0 : 1;
  WarpPoint& point = warp_points.point[n];
  point.x = cx;
  point.y = cy;
  MoveOffWalls(point, cx, cy, layer);
  point.exists = 1;
  point.placed = 1;
  point.layer = layer;
  warp_points.next_point = 1 - n;

  // A body already standing in either box of a new or changed pair goes at once.
  if (warp_points.point[0].exists == 1 && warp_points.point[1].exists == 1) {
    player.in_warp = 0;
    CheckWarpsForPlayer();
    for (int slot = 0; slot < ENEMY_SLOTS; slot++) {
      enemies[slot].in_warp = 0;
      if (enemies[slot].active == 1) CheckWarpsForEnemy(slot);
    }
  }
  PlaySoundOnce(SND_WARP_SET);
  if (warp_points.charges_limited == 1) warp_points.charges_left--;
}

void UpdateWarpMouse() {
  int mouse_x = 0, mouse_y = 0;
  KitReadMousePosition(&mouse_x, &mouse_y);
  warp_points.mouse_x = mouse_x;
  warp_points.mouse_y = mouse_y;
  if (warp_tool.carried == 1 && MouseCounters.left == 1) {
    if (warp_points.charges_left > 0) {
      PlaceWarpPoint();
    } else {
      PlaySoundOnce(SND_CANCEL);  // out of charges
    }
  }
  if (MouseCounters.right == 1) {
    // A point once placed this round sounds at every removal, placed or not.
    for (const WarpPoint& point : warp_points.point) {
      if (point.placed == 1 || point.exists == 1) PlaySoundOnce(SND_WARP_DEL);
    }
    TakeWarpPointsAway();
  }
}

void TakeWarpPointsAway() {
  warp_points.next_point = 0;
  // Wherever a point lies, also on or above the top edge; positions stay.
  for (WarpPoint& point : warp_points.point) point.exists = 0;
}

// Screen pixel of a stage coordinate, truncated toward zero; far-off values stay far off.
static int ScreenPixel(float v) {
  if (!(v > -1.0e6f)) return -1000000;
  if (!(v < 1.0e6f)) return 1000000;
  return static_cast<int>(v);
}

void DrawWarpPoints() {
  for (WarpPoint& point : warp_points.point) {
    point.visible = point.exists == 1 && point.layer == player.layer ? 1 : 0;
    if (point.visible != 1) continue;
    DrawSheetCell(ScreenPixel(point.x - 16 - camera.scroll_x), ScreenPixel(point.y - 16),
                  MAP_WARP_POINT, ImageHandles.map);
  }
}
