/*
 * Draws the current layer's tiles, scrolled sideways by the player's scroll. Each wall cell is
 * built from up to nine 32x32 pieces of the map image, chosen by which of its eight neighbours are
 * open. The other layer's walls can be drawn darkened behind it. Coins are always drawn, and the
 * goal only once it is open.
 */
#include "stage/map_draw.h"

#include "kit/kit.h"
#include "player/player.h"
#include "shell/assets.h"
#include "stage/tile_map.h"

// Outside the layer counts as open, for the sides and the diagonals alike.
static bool IsOpen(int layer, int row, int column) {
  // Treating outside as open gives the border walls their edge pieces.
  if (row < 0 || row >= MAP_ROWS || column < 0 || column >= MAP_COLUMNS) return true;
  return TileMap[layer][row][column] != '#';
}

static void DrawMapPiece(int column, int row, int sx, int sy) {
  // Only x follows the scroll; rows are drawn at fixed screen heights.
  const int screen_x = 32 * column - static_cast<int>(player.scroll_x);
  KitDrawImageRect(screen_x, 32 * row, sx, sy, 32, 32, ImageHandles.map, 1, 0);
}

// Pieces in drawing order: block, open above, below, left, right, then the corners open
// below right, below left, above right, above left.
static const int kPieceSource[WALL_PIECE_COUNT][2] = {
    {0, 0}, {32, 0}, {64, 0}, {32, 32}, {64, 32}, {96, 0}, {128, 0}, {96, 32}, {128, 32}};

unsigned WallPieceMask(int layer, int column, int row) {
  // Piece 0 is always set. A lone wall cell with all eight neighbours open gets 0x1FF, while one
  // walled in on every side gets just 0x1.
  const bool open[WALL_PIECE_COUNT] = {
      true,
      IsOpen(layer, row - 1, column),
      IsOpen(layer, row + 1, column),
      IsOpen(layer, row, column - 1),
      IsOpen(layer, row, column + 1),
      IsOpen(layer, row + 1, column + 1),
      IsOpen(layer, row + 1, column - 1),
      IsOpen(layer, row - 1, column + 1),
      IsOpen(layer, row - 1, column - 1),
  };
  unsigned mask = 0;
  for (int piece = 0; piece < WALL_PIECE_COUNT; piece++) {
    if (open[piece]) mask |= 1u << piece;
  }
  return mask;
}

int8_t show_other_layer = 0;

static void DrawLayerWallCell(int layer, int column, int row) {
  const unsigned mask = WallPieceMask(layer, column, row);
  for (int piece = 0; piece < WALL_PIECE_COUNT; piece++) {
    if (mask & (1u << piece)) {
      // Pieces are drawn in mask order, each over the last; layer 1's pieces sit 64 pixels lower
      // in the image.
      DrawMapPiece(column, row, kPieceSource[piece][0], 64 * layer + kPieceSource[piece][1]);
    }
  }
}

void DrawWallCell(int column, int row) {
  DrawLayerWallCell(player.layer, column, row);
}

static void DrawLayerWalls(int layer) {
  for (int row = 0; row < MAP_ROWS; row++) {
    for (int column = 0; column < MAP_COLUMNS; column++) {
      if (TileMap[layer][row][column] == '#') DrawLayerWallCell(layer, column, row);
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
  // 1 - layer names the other layer because LAYER_COUNT is 2. Brightness is restored to full
  // afterwards so that later drawing is not darkened.
  DrawLayerWalls(1 - player.layer);
  KitSetDrawBright(255, 255, 255);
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
