// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/round_setup.h"

#include <cstring>

#include "play/camera.h"
#include "play/enemy_kinds.h"
#include "play/player.h"
#include "core/scene_state.h"
#include "core/sheet_layout.h"
#include "world/round_records.h"
#include "world/stage_packs.h"
#include "world/tile_map.h"

StartOverride start_override;

static void ParkTool(ToolState& tool) {
  tool.carried = 0;
  tool.on_map = 0;
  tool.x = -30;
  tool.y = -30;
}

static void PlaceTool(ToolState& tool, float x, float y, int layer) {
  tool.x = x;
  tool.y = y;
  tool.layer = layer;
  tool.on_map = 1;
}

static void ResetTools() {
  ParkTool(warp_tool);
  ParkTool(shot_tool);
  warp_points.charges_limited = 0;
  warp_points.next_point = 0;
  shots.charges_limited = 0;
  // An allowance of 0 is unlimited: one charge that is never spent.
  if (round_state.warp_allowance == 0) {
    warp_points.charges_left = 1;
  } else {
    warp_points.charges_limited = 1;
    warp_points.charges_left = round_state.warp_allowance;
  }
  if (round_state.shot_allowance == 0) {
    shots.charges_left = 1;
  } else {
    shots.charges_limited = 1;
    shots.charges_left = round_state.shot_allowance;
  }
}

static void ResetPlayer() {
  player.vertical_speed = 0;
  // Centred on the start; the first frame's update keeps it inside the layer.
  camera.scroll_x = player.x - SCROLL_CENTRE_OFFSET;
  player.facing_right = 1;
  player.goal_open = 0;
  player.stuck_in_wall = 0;
  player.killed = 0;
  player.gave_up = 0;
  player.time_over = 0;
  player.hands_full = 0;
}

void PrepareRound() {
  // The round index comes from the save file and menus; never read outside the open rounds,
  // and a pack's stage that cannot be played gives way to the next that can.
  if (!RoundStage(progress.round)) {
    const int playable = PlayableRoundFrom(progress.round);
    progress.round = playable >= 0 ? playable : PlayableRoundFrom(0);
  }
  const StageRecord* found = RoundStage(progress.round);
  if (!found) {
    progress.round = 0;
    found = &StageTable[0];
  }
  const StageRecord& stage = *found;

  round_state.round_timer = 3600;
  play_once = 0;
  progress.saved_in_round = 0;
  std::memcpy(TileMap, stage.layers, sizeof TileMap);
  round_state.warp_allowance = 2 * stage.warp_pairs;
  round_state.shot_allowance = stage.shot_charges;
  round_state.objective = stage.objective;
  ResetActors();
  ResetTools();

  for (int layer = 0; layer < LAYER_COUNT; layer++) {
    for (int row = 0; row < MAP_ROWS; row++) {
      for (int column = 0; column < MAP_COLUMNS; column++) {
        const float cx = static_cast<float>(TILE_SIZE * column + TILE_SIZE / 2);
        const float cy = static_cast<float>(TILE_SIZE * row + TILE_SIZE / 2);
        round_state.tile_center_x[layer][row][column] = cx;
        round_state.tile_center_y[layer][row][column] = cy;
        const char tile = TileMap[layer][row][column];
        const int kind = EnemyKindForTile(tile);
        if (kind >= 0) {
          // Enemies take the slots in this scan order; a marker beyond the last slot goes.
          if (!SpawnEnemy(kind, layer, row, column)) TileMap[layer][row][column] = TILE_EMPTY;
          continue;
        }
        switch (tile) {
          case TILE_START:
            // The standing picture's top-left corner on the marker's.
            player.x = static_cast<float>(TILE_SIZE * column + CHAR_STANDING_W / 2);
            player.y = static_cast<float>(TILE_SIZE * row) + STANDING_HALF_HEIGHT;
            player.layer = layer;
            break;
          case TILE_WARP_TOOL:
            PlaceTool(warp_tool, cx, cy, layer);
            break;
          case TILE_SHOT_TOOL:
            PlaceTool(shot_tool, cx, cy, layer);
            break;
          default:
            break;
        }
      }
    }
  }
  if (start_override.active && start_override.layer >= 0 && start_override.layer < LAYER_COUNT) {
    player.x = static_cast<float>(TILE_SIZE * start_override.column + CHAR_STANDING_W / 2);
    player.y = static_cast<float>(TILE_SIZE * start_override.row) + STANDING_HALF_HEIGHT;
    player.layer = start_override.layer;
  }
  ResetPlayer();
}
