#pragma once

void DrawWalls();
void DrawWallCell(int column, int row);
void DrawCoinsAndGoal();
