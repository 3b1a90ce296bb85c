// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/tile_map.h"

#include "world/bodies.h"

char TileMap[LAYER_COUNT][MAP_ROWS][MAP_COLUMNS];

// Column or row of a coordinate: truncation toward zero twice, not floor division, so that
// -1 still reads index 0. Values too large for an int are refused as outside; the caller
// checks the index against the map.
static bool CheckedCellIndex(float v, int* index) {
  if (!(v > -1.0e6f && v < 1.0e6f)) return false;
  *index = static_cast<int>(v) / TILE_SIZE;
  return true;
}

static bool CellOf(float x, float y, int* column, int* row) {
  return CheckedCellIndex(x, column) && CheckedCellIndex(y, row) && *column >= 0 &&
         *column < MAP_COLUMNS && *row >= 0 && *row < MAP_ROWS;
}

int TileAt(float x, float y, int layer) {
  int column, row;
  if (layer < 0 || layer >= LAYER_COUNT || !CellOf(x, y, &column, &row)) return 0;
  return static_cast<unsigned char>(TileMap[layer][row][column]);
}

int PushOut(float px, float py, float& dx, float& dy, int layer) {
  const float nx = px + dx;
  const float ny = py + dy;
  if (TileAt(nx, ny, layer) != TILE_WALL) return PUSH_NONE;
  int column = 0, row = 0;  // a wall was found there, so the cell is inside the map
  CellOf(nx, ny, &column, &row);
  const float left = static_cast<float>(TILE_SIZE * column);
  const float right = left + TILE_SIZE;
  const float top = static_cast<float>(TILE_SIZE * row);
  const float bottom = top + TILE_SIZE;
  if (dx > 0) {
    dx = left - px - 1.0f;
    return PUSH_RIGHT;
  }
  if (dx < 0) {
    dx = right - px + 1.0f;
    return PUSH_LEFT;
  }
  if (dy > 0) {
    dy = top - py - 1.0f;
    return PUSH_DOWN;
  }
  if (dy < 0) {
    dy = bottom - py + 1.0f;
    return PUSH_UP;
  }
  return PUSH_UP;
}

int IsBlockedAt(float x, float y, int layer, int crouching) {
  const float half_width = crouching ? CROUCHED_HALF_WIDTH : STANDING_HALF_WIDTH;
  const float half_height = crouching ? CROUCHED_HALF_HEIGHT : STANDING_HALF_HEIGHT;
  const float points[5][2] = {
      {x, y}, {x, y - half_height}, {x, y + half_height}, {x - half_width, y}, {x + half_width, y}};
  for (const auto& p : points) {
    if (IsWallAt(p[0], p[1], layer)) return 1;
  }
  return 0;
}

int CountCoins() {
  int coins = 0;
  for (int layer = 0; layer < LAYER_COUNT; layer++) {
    for (int row = 0; row < MAP_ROWS; row++) {
      for (int column = 0; column < MAP_COLUMNS; column++) {
        if (TileMap[layer][row][column] == TILE_COIN) coins++;
      }
    }
  }
  return coins;
}
