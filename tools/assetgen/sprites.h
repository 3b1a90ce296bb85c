// SPDX-License-Identifier: GPL-3.0-or-later
// Zelvane asset generator: the game's sprites and the sprite sheets (CHAR, Enemy, Map).
#pragma once
#include "image.h"

namespace ag {

// Sheet builders (the layouts the game draws from).
Image MakeCharSheet();   // 405 x 300
Image MakeEnemySheet();  // 270 x 300
Image MakeMapSheet();    // 256 x 160

// Single sprites, used by the sheets, the title picture and the tutorial pages.
void DrawCoin(Image& img, int x, int y, int frame = 0);  // 32 x 32 cell
void DrawGoal(Image& img, int x, int y);                 // 32 x 32 cell
void DrawWarpTool(Image& img, int x, int y);             // 32 x 32 cell
void DrawShotTool(Image& img, int x, int y);             // 32 x 32 cell
void DrawWarpPoint(Image& img, int x, int y);            // 32 x 32 cell
void DrawShot(Image& img, int x, int y, bool right);     // 32 x 32 cell

// Draws a little map (rows of stage characters: walls, coins, the goal; others stay blank)
// with the layer's wall pieces from the map sheet, at (x, y), using the game's own piece
// rules; cells are 32 px (scale 1).
void DrawMiniMap(Image& img, const Image& map_sheet, int x, int y, const char* const* rows,
                 int nrows, int layer, bool goal_open = true);

// Palette shared with the other pictures.
namespace pal {
constexpr Color kOutline(27, 20, 38);
constexpr Color kGold(255, 206, 64);
constexpr Color kGoldDark(201, 122, 28);
constexpr Color kWarpPink(236, 92, 255);
constexpr Color kWarpCyan(110, 236, 255);
}  // namespace pal

}  // namespace ag
