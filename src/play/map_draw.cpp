// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/map_draw.h"

#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "core/assets.h"
#include "core/screen_parts.h"
#include "core/sheet_layout.h"
#include "play/enemies.h"
#include "world/round_records.h"
#include "world/tile_map.h"

static void DrawMapPiece(int column, int row, const SheetRect& piece) {
  const int screen_x = 32 * column - static_cast<int>(camera.scroll_x);
  DrawSheetCell(screen_x, 32 * row, piece, ImageHandles.map);
}

unsigned WallPieceMask(int layer, int column, int row) {
  // Outside the layer counts as open, for the sides and the diagonals alike.
  const auto is_wall = [layer](int r, int c) {
    return r >= 0 && r < MAP_ROWS && c >= 0 && c < MAP_COLUMNS && TileMap[layer][r][c] == TILE_WALL;
  };
  return WallPiecesFor(OpenNeighbours(row, column, is_wall));
}

int8_t show_other_layer = 0;

static void DrawLayerWallCell(int layer, int column, int row) {
  const unsigned mask = WallPieceMask(layer, column, row);
  for (int piece = 0; piece < WALL_PIECE_COUNT; piece++) {
    if (mask & (1u << piece)) {
      DrawMapPiece(column, row, WallPieceRect(layer, piece));
    }
  }
}

static void DrawLayerWalls(int layer) {
  for (int row = 0; row < MAP_ROWS; row++) {
    for (int column = 0; column < MAP_COLUMNS; column++) {
      if (TileMap[layer][row][column] == TILE_WALL) DrawLayerWallCell(layer, column, row);
    }
  }
}

int8_t show_layer_cue = 0;

// Dark grooves across every run of wall cells of a row: a texture, not a colour, that tells
// the back layer from the front in any vision and in grey.
static void DrawWallGrooves(int layer) {
  const uint32_t groove = KitMakeColor(16, 16, 28);
  const int scroll = static_cast<int>(camera.scroll_x);
  for (int row = 0; row < MAP_ROWS; row++) {
    for (int column = 0; column < MAP_COLUMNS;) {
      if (TileMap[layer][row][column] != TILE_WALL) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < MAP_COLUMNS && TileMap[layer][row][column] == TILE_WALL) ++column;
      for (int y = 32 * row + 2; y < 32 * row + 32; y += GROOVE_PITCH) {
        KitDrawBox(32 * first - scroll, y, 32 * column - scroll, y + GROOVE_HEIGHT, groove, 1);
      }
    }
  }
}

void DrawWalls() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  DrawLayerWalls(player.layer);
  if (show_layer_cue && player.layer == 1) DrawWallGrooves(player.layer);
}

// The other layer's walls in their own style, darkened so they read as lying behind.
void DrawOtherLayerWalls() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  KitSetDrawBright(OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT);
  DrawLayerWalls(1 - player.layer);
  KitSetDrawBright(255, 255, 255);
}

static void DrawLayerCoinsAndGoal(int layer) {
  for (int row = 0; row < MAP_ROWS; row++) {
    for (int column = 0; column < MAP_COLUMNS; column++) {
      const char tile = TileMap[layer][row][column];
      if (tile == TILE_COIN) DrawMapPiece(column, row, MAP_COIN);
      if (player.goal_open == 1 && tile == TILE_GOAL) DrawMapPiece(column, row, MAP_GOAL);
    }
  }
}

void DrawCoinsAndGoal() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  DrawLayerCoinsAndGoal(player.layer);
}

// The assist: the other layer's coins and open goal, dimmed like its walls.
void DrawOtherLayerCoinsAndGoal() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  KitSetDrawBright(OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT);
  DrawLayerCoinsAndGoal(1 - player.layer);
  KitSetDrawBright(255, 255, 255);
}

// The sprites the round would show at each marker, drawn by the game's own drawing: the
// character standing at the start, the tools where they lie, and the enemies the round setup
// placed, facing right in their first walking picture.
void DrawStageMarkers(int layer, int scroll) {
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int column = 0; column < MAP_COLUMNS; ++column) {
      const char tile = TileMap[layer][row][column];
      const float center_x = TILE_SIZE * column + TILE_SIZE / 2.0f;
      const float center_y = TILE_SIZE * row + TILE_SIZE / 2.0f;
      if (tile == TILE_START) {
        DrawSheetCell(TILE_SIZE * column - scroll, TILE_SIZE * row,
                      CharCell(false, false, CHAR_STILL, 0, CHAR_ROW_RIGHT, 0), ImageHandles.chr);
      } else if (tile == TILE_WARP_TOOL || tile == TILE_SHOT_TOOL) {
        DrawSheetCell(static_cast<int>(center_x - 16 - scroll), static_cast<int>(center_y - 16),
                      tile == TILE_WARP_TOOL ? MAP_WARP_TOOL : MAP_SHOT_TOOL, ImageHandles.map);
      }
    }
  }
  // An enemy's picture lies inside its tile; only the start's picture reaches into the tile
  // below, and the scan drew it first anyway, so the enemies may come last.
  for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
    if (enemies[slot].active == 1 && enemies[slot].layer == layer) {
      DrawEnemyInPose(slot, ENEMY_ROW_RIGHT, ENEMY_WALK);
    }
  }
}
