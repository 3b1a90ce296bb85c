// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "play/map_draw.h"
#include "world/tile_map.h"

namespace {

// Layer 0: a wall cell covering x 64..96, y 96..128 (column 2, row 3); everything else open.
void OneWallMap() {
  std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
  TileMap[0][3][2] = TILE_WALL;
}

TEST(TileAt, TruncatesTowardZeroAndAnswersZeroOutside) {
  std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
  TileMap[0][3][0] = 'A';
  TileMap[0][14][34] = 'B';
  struct Case {
    float x, y;
    int expected;
  } cases[] = {
      {-0.5f, 100, 'A'},      {-31.9f, 100, 'A'}, {-32, 100, 0}, {1120, 100, 0},
      {1119.9f, 479.9f, 'B'}, {10, 480, 0},       {10, -32, 0},  {10, -31.5f, TILE_EMPTY},
      {1e30f, 10, 0},         {10, -1e30f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TileAt(c.x, c.y, 0), c.expected) << c.x << "," << c.y;
  }
}

TEST(PushOut, StopsOnePixelShortOfTheWall) {
  OneWallMap();
  struct Case {
    float px, py, dx, dy;
    int result;
    float dx_after, dy_after;
  } cases[] = {
      {50, 100, 20, 0, PUSH_RIGHT, 13, 0},   // probe ends at 63
      {100, 100, -10, 0, PUSH_LEFT, -3, 0},  // probe ends at 97
      {70, 90, 0, 10, PUSH_DOWN, 0, 5},      // ends at 95, one above the top
      {70, 135, 0, -10, PUSH_UP, 0, -6},     // ends at 129, one below the bottom
      {70, 100, 0, 0, PUSH_UP, 0, 0},        // already inside, no move
      {50, 100, 10, 0, PUSH_NONE, 10, 0},    // stops short of the wall anyway
      {60, 90, 10, 10, PUSH_RIGHT, 3, 10},   // the horizontal correction wins
  };
  for (const Case& c : cases) {
    float dx = c.dx, dy = c.dy;
    EXPECT_EQ(PushOut(c.px, c.py, dx, dy, 0), c.result) << c.px << "," << c.py;
    EXPECT_EQ(dx, c.dx_after);
    EXPECT_EQ(dy, c.dy_after);
  }
  float dx = 20, dy = 0;
  EXPECT_EQ(PushOut(50, 100, dx, dy, 1), PUSH_NONE) << "the other layer has no wall";
}

TEST(IsBlockedAt, TestsCentreAndEdgeMiddlesNotCorners) {
  OneWallMap();
  // Crouched box (45 x 30) whose top-left corner reaches into the wall cell only.
  EXPECT_EQ(IsBlockedAt(96 + 22.5f - 2, 128 + 15 - 2, 0, 1), 0);
  // Its left edge middle inside the wall.
  EXPECT_EQ(IsBlockedAt(96 + 22.5f - 2, 112, 0, 1), 1);
  // Standing box: the top middle inside.
  EXPECT_EQ(IsBlockedAt(80, 128 + 22.5f - 1, 0, 0), 1);
  EXPECT_EQ(IsBlockedAt(80, 128 + 22.5f + 1, 0, 0), 0);
}

TEST(WallPieceMask, FollowsTheEightNeighbours) {
  std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
  // A lone wall, a 3x3 block, and a wall in the layer's top-left corner.
  TileMap[0][5][5] = TILE_WALL;
  for (int r = 8; r <= 10; r++) {
    for (int c = 20; c <= 22; c++) TileMap[0][r][c] = TILE_WALL;
  }
  TileMap[0][0][0] = TILE_WALL;
  TileMap[0][0][1] = TILE_WALL;
  TileMap[0][1][0] = TILE_WALL;
  TileMap[0][1][1] = TILE_WALL;
  struct Case {
    int column, row;
    unsigned mask;
  } cases[] = {
      {5, 5, 0x1ff},                                    // all nine pieces
      {21, 9, 0x001},                                   // inside the block: only the full block
      {20, 8, 0x1 | 0x2 | 0x8 | 0x40 | 0x80 | 0x100},   // top-left of the block
      {22, 10, 0x1 | 0x4 | 0x10 | 0x20 | 0x40 | 0x80},  // bottom-right of the block
      {0, 0, 0x1 | 0x2 | 0x8 | 0x40 | 0x80 | 0x100},    // outside the layer counts as open
      {1, 1, 0x1 | 0x4 | 0x10 | 0x20 | 0x40 | 0x80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WallPieceMask(0, c.column, c.row), c.mask) << c.column << "," << c.row;
  }
}

}  // namespace
