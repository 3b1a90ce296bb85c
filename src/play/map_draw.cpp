// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/map_draw.h"

#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "core/assets.h"
#include "core/screen_parts.h"
#include "core/sheet_layout.h"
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

void DrawWalls() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  DrawLayerWalls(player.layer);
}

// The other layer's walls in their own style, darkened so they read as lying behind.
void DrawOtherLayerWalls() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  KitSetDrawBright(OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT);
  DrawLayerWalls(1 - player.layer);
  KitSetDrawBright(255, 255, 255);
}

void DrawCoinsAndGoal() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  for (int row = 0; row < MAP_ROWS; row++) {
    for (int column = 0; column < MAP_COLUMNS; column++) {
      const char tile = TileMap[player.layer][row][column];
      if (tile == TILE_COIN) DrawMapPiece(column, row, MAP_COIN);
      if (player.goal_open == 1 && tile == TILE_GOAL) DrawMapPiece(column, row, MAP_GOAL);
    }
  }
}
