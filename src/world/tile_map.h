// SPDX-License-Identifier: GPL-3.0-or-later
// The round's working map and every question the game asks about walls.
#pragma once

#include "world/stage_table.h"

extern char TileMap[LAYER_COUNT][MAP_ROWS][MAP_COLUMNS];

enum PushResult { PUSH_NONE = 0, PUSH_RIGHT = 1, PUSH_LEFT = 2, PUSH_DOWN = 3, PUSH_UP = 4 };

// The tile character under a point, or 0 outside the layer. Coordinates truncate toward
// zero, so points up to 32 pixels left of or above the layer still read column or row 0.
int TileAt(float x, float y, int layer);
// Whether the tile under a point is a wall, the only solid tile.
inline bool IsWallAt(float x, float y, int layer) {
  return TileAt(x, y, layer) == TILE_WALL;
}
// Shortens one axis of a move so that the probe point stops one pixel outside a wall.
int PushOut(float px, float py, float& dx, float& dy, int layer);
// Whether the character's box (standing or crouched) at (x, y) touches a wall at its
// centre or an edge middle.
int IsBlockedAt(float x, float y, int layer, int crouching);
// Coin tiles over both layers.
int CountCoins();
