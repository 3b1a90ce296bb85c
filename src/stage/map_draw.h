#pragma once

void DrawWalls();
void DrawWallCell(int column, int row);
void DrawCoinsAndGoal();

// Which of the nine wall pieces a wall cell gets, bit n for piece n in drawing order: full
// block, open above, below, left, right, corner open below right, below left, above right,
// above left.
constexpr int WALL_PIECE_COUNT = 9;
unsigned WallPieceMask(int layer, int column, int row);
