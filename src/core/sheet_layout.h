// SPDX-License-Identifier: GPL-3.0-or-later
// Where every picture lies in the sprite sheets Map, CHAR, Enemy and Num. The game draws from
// these cells, the asset generator paints into them, and the stage renderer and the picture
// tests read them: a cell moved here moves everywhere at once. Plain constants, no SDL.
#pragma once

struct SheetRect {
  int x, y, w, h;
};

// ---- Map.ghp: wall pieces of both layers, coin, goal, tools, warp point, shots, HUD icons.

constexpr int MAP_SHEET_WIDTH = 256;
constexpr int MAP_SHEET_HEIGHT = 160;
constexpr int MAP_CELL = 32;
// Each layer's wall pieces fill a band of 64 rows, the front layer's first.
constexpr int WALL_LAYER_BAND = 64;

// The nine wall pieces in drawing order; the edges and corners are drawn over the block.
enum WallPiece : int {
  WALL_BLOCK = 0,
  WALL_OPEN_ABOVE,
  WALL_OPEN_BELOW,
  WALL_OPEN_LEFT,
  WALL_OPEN_RIGHT,
  WALL_OPEN_BELOW_RIGHT,
  WALL_OPEN_BELOW_LEFT,
  WALL_OPEN_ABOVE_RIGHT,
  WALL_OPEN_ABOVE_LEFT,
};
constexpr int WALL_PIECE_COUNT = 9;

inline constexpr int WALL_PIECE_CELL[WALL_PIECE_COUNT][2] = {
    {0, 0}, {32, 0}, {64, 0}, {32, 32}, {64, 32}, {96, 0}, {128, 0}, {96, 32}, {128, 32}};

constexpr SheetRect WallPieceRect(int layer, int piece) {
  return {WALL_PIECE_CELL[piece][0], WALL_LAYER_BAND * layer + WALL_PIECE_CELL[piece][1], MAP_CELL,
          MAP_CELL};
}

// A wall cell's eight neighbours as (row, column) steps; bit n of an open-neighbour set is
// neighbour n, the one that edge or corner piece n + 1 faces.
inline constexpr int WALL_NEIGHBOUR_STEP[8][2] = {{-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                                  {1, 1},  {1, -1}, {-1, 1}, {-1, -1}};

// The pieces of a wall cell, bit n for piece n: the block always, and each edge or corner
// whose neighbour is open. A corner looks at its diagonal alone, not at the sides beside it.
constexpr unsigned WallPiecesFor(unsigned open_neighbours) {
  return 1u | (open_neighbours & 0xffu) << 1;
}

// The open-neighbour set of a cell; is_wall(row, column) must answer for cells outside the
// map too (the game and the generator both count the outside as open).
template <typename IsWall>
constexpr unsigned OpenNeighbours(int row, int column, IsWall is_wall) {
  unsigned open = 0;
  for (int n = 0; n < 8; n++) {
    if (!is_wall(row + WALL_NEIGHBOUR_STEP[n][0], column + WALL_NEIGHBOUR_STEP[n][1])) {
      open |= 1u << n;
    }
  }
  return open;
}

constexpr SheetRect MAP_COIN = {160, 0, 32, 32};
constexpr SheetRect MAP_GOAL = {192, 0, 32, 32};
constexpr SheetRect MAP_WARP_POINT = {224, 0, 32, 32};
constexpr SheetRect MAP_WARP_TOOL = {160, 32, 32, 32};
constexpr SheetRect MAP_SHOT_TOOL = {192, 32, 32, 32};
constexpr SheetRect MAP_SHOT_RIGHT = {160, 64, 32, 32};
constexpr SheetRect MAP_SHOT_LEFT = {192, 64, 32, 32};
// HUD icons: a picture and an "x" before the count.
constexpr SheetRect HUD_LIVES_ICON = {0, 128, 48, 32};
constexpr SheetRect HUD_WARP_ICON = {48, 128, 48, 32};
constexpr SheetRect HUD_SHOT_ICON = {96, 128, 48, 32};

// ---- CHAR.ghp: the character standing and crouched, facing right (row 0) and left (row 1).

constexpr int CHAR_SHEET_WIDTH = 405;
constexpr int CHAR_SHEET_HEIGHT = 300;
constexpr int CHAR_STANDING_W = 30;
constexpr int CHAR_STANDING_H = 45;
constexpr int CHAR_STANDING_SHOT_W = 45;
constexpr int CHAR_CROUCHED_W = 45;
constexpr int CHAR_CROUCHED_H = 30;
constexpr int CHAR_CROUCHED_SHOT_W = 60;
// The crouched rows lie below the two standing rows.
constexpr int CHAR_CROUCHED_BAND = 90;
// Every row again, this much lower, with the shot tool in hand.
constexpr int CHAR_TOOL_BAND = 150;
// The air shooting frame starts this far right of its column.
constexpr int CHAR_AIR_SHOT_SHIFT = 15;

enum CharColumn : int {
  CHAR_STILL = 0,       // crouched: first half of the slide
  CHAR_STEP = 1,        // crouched: second half of the slide
  CHAR_OTHER_STEP = 2,  // crouched: the shooting frame
  CHAR_RISING = 3,
  CHAR_FALLING = 4,
  CHAR_MISS = 5,
  CHAR_DOWN = 6,         // give up or time over
  CHAR_GROUND_SHOT = 7,  // standing only
  CHAR_AIR_SHOT = 8,     // standing only
};
constexpr int CHAR_COLUMNS = 9;
constexpr int CHAR_ROW_RIGHT = 0;
constexpr int CHAR_ROW_LEFT = 1;
constexpr int CHAR_CROUCHED_SHOT = CHAR_OTHER_STEP;

// The source rectangle of one frame. row is CHAR_ROW_RIGHT or CHAR_ROW_LEFT, band 0 or
// CHAR_TOOL_BAND, extra_x the air shot's shift; a shooting frame keeps its column's left edge
// and is wider.
constexpr SheetRect CharCell(bool crouched, bool shooting, int column, int extra_x, int row,
                             int band) {
  if (!crouched) {
    return {CHAR_STANDING_W * column + (shooting ? extra_x : 0), CHAR_STANDING_H * row + band,
            shooting ? CHAR_STANDING_SHOT_W : CHAR_STANDING_W, CHAR_STANDING_H};
  }
  return {CHAR_CROUCHED_W * column, CHAR_CROUCHED_H * row + band + CHAR_CROUCHED_BAND,
          shooting ? CHAR_CROUCHED_SHOT_W : CHAR_CROUCHED_W, CHAR_CROUCHED_H};
}

// ---- Enemy.ghp: a band of two rows per look, facing left (row 0) and right (row 1). A kind
// of enemy (play/enemy_kinds.h) owns one or more looks in a row.

constexpr int ENEMY_CELL = 30;
constexpr int ENEMY_BAND = 2 * ENEMY_CELL;

// The looks, top to bottom; a new one goes before ENEMY_LOOK_COUNT and the sheet grows.
enum EnemyLook : int {
  ENEMY_LOOK_SLIME = 0,
  ENEMY_LOOK_BEETLE,
  ENEMY_LOOK_MUSHROOM,
  ENEMY_LOOK_SPIKY,
  ENEMY_LOOK_BOT,
  ENEMY_LOOK_COUNT,
};

// Each state has two pictures side by side, except dying.
enum EnemyColumn : int {
  ENEMY_WALK = 0,
  ENEMY_AIRBORNE = 2,
  ENEMY_DYING = 4,
  ENEMY_HEMMED_IN = 5,
  ENEMY_MISS = 7,  // while the character misses
};
constexpr int ENEMY_COLUMNS = 9;
constexpr int ENEMY_ROW_LEFT = 0;
constexpr int ENEMY_ROW_RIGHT = 1;

constexpr int ENEMY_SHEET_WIDTH = ENEMY_CELL * ENEMY_COLUMNS;      // 270
constexpr int ENEMY_SHEET_HEIGHT = ENEMY_BAND * ENEMY_LOOK_COUNT;  // 300

constexpr SheetRect EnemyCell(int look, int row, int column) {
  return {ENEMY_CELL * column, ENEMY_BAND * look + ENEMY_CELL * row, ENEMY_CELL, ENEMY_CELL};
}

// ---- Num.ghp: large digits (32x32) above small ones (16x32).

constexpr int NUM_SHEET_WIDTH = 320;
constexpr int NUM_SHEET_HEIGHT = 64;

constexpr SheetRect LargeDigitCell(int digit) {
  return {32 * digit, 0, 32, 32};
}
constexpr SheetRect SmallDigitCell(int digit) {
  return {16 * digit, 32, 16, 32};
}
