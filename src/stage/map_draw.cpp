#include "stage/map_draw.h"

#include "kit/kit.h"
#include "player/player.h"
#include "shell/assets.h"
#include "stage/tile_map.h"

// Outside the layer counts as open, for the sides and the diagonals alike.
static bool IsOpen(int layer, int row, int column) {
  if (row < 0 || row >= MAP_ROWS || column < 0 || column >= MAP_COLUMNS) return true;
  return TileMap[layer][row][column] != '#';
}

static void DrawMapPiece(int column, int row, int sx, int sy) {
  const int screen_x = 32 * column - static_cast<int>(player.scroll_x);
  KitDrawImageRect(screen_x, 32 * row, sx, sy, 32, 32, ImageHandles.map, 1, 0);
}

void DrawWallCell(int column, int row) {
  const int layer = player.layer;
  const int base = 64 * layer;
  DrawMapPiece(column, row, 0, base);
  if (IsOpen(layer, row - 1, column)) DrawMapPiece(column, row, 32, base);
  if (IsOpen(layer, row + 1, column)) DrawMapPiece(column, row, 64, base);
  if (IsOpen(layer, row, column - 1)) DrawMapPiece(column, row, 32, base + 32);
  if (IsOpen(layer, row, column + 1)) DrawMapPiece(column, row, 64, base + 32);
  if (IsOpen(layer, row + 1, column + 1)) DrawMapPiece(column, row, 96, base);
  if (IsOpen(layer, row + 1, column - 1)) DrawMapPiece(column, row, 128, base);
  if (IsOpen(layer, row - 1, column + 1)) DrawMapPiece(column, row, 96, base + 32);
  if (IsOpen(layer, row - 1, column - 1)) DrawMapPiece(column, row, 128, base + 32);
}

void DrawWalls() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  for (int row = 0; row < MAP_ROWS; row++) {
    for (int column = 0; column < MAP_COLUMNS; column++) {
      if (TileMap[player.layer][row][column] == '#') DrawWallCell(column, row);
    }
  }
}

void DrawCoinsAndGoal() {
  if (player.layer < 0 || player.layer >= LAYER_COUNT) return;
  for (int row = 0; row < MAP_ROWS; row++) {
    for (int column = 0; column < MAP_COLUMNS; column++) {
      const char tile = TileMap[player.layer][row][column];
      if (tile == '*') DrawMapPiece(column, row, 160, 0);
      if (player.goal_open == 1 && tile == '@') DrawMapPiece(column, row, 192, 0);
    }
  }
}
