// SPDX-License-Identifier: GPL-3.0-or-later
// Map.ghp: wall pieces of both layers, coin, goal, tools, warp point, shots, HUD icons.
#include <algorithm>
#include <cmath>
#include <string>

#include "hero.h"
#include "core/sheet_layout.h"
#include "sprites.h"
#include "text.h"
#include "world/stage_table.h"

namespace ag {

namespace {
const Color kClear(0, 0, 0, 0);

// Scrambles three integers into one 32-bit value that depends only on its arguments, so every
// tile's noise comes out the same on each run. The third argument acts as a salt that keeps the
// separate uses (brick tone, speckles, grass depth) from lining up with each other.
uint32_t Hash(int a, int b, int c) {
  uint32_t h = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ uint32_t(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// ---- front layer: sandstone bricks with a grass cap -----------------------------------------
const Color kBrick[3] = {Hex(0xd9894a), Hex(0xe49a58), Hex(0xcb7a40)};
const Color kMortar = Hex(0x7a3b22), kBrickLight = Hex(0xf6c486), kBrickShade = Hex(0xa85a2c);
const Color kFrontRim = Hex(0x3b1a12);
const Color kGrass = Hex(0x5ccf3c), kGrassLight = Hex(0xb6f06a), kGrassDark = Hex(0x2f8a2c),
            kGrassEdge = Hex(0x163d1a);

// Paints a seamless 32x32 running-bond brick tile at (ox, oy), replacing what was there. It has
// four courses 8 px high, bricks 16 px wide with mortar on their last row and column, and every
// odd course shifted by 8 px.
void FrontBlock(Image& m, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Worked example: x=10, y=12 gives row 1, shift 8, lx=(18)%16=2, ly=4 and bx=1, so it is a
      // plain body pixel of the second brick in that course.
      int row = y / 8;
      int shift = (row % 2) * 8;
      // Wrapping through 32 before dividing makes the half-brick cut off at the right edge share
      // its index, and so its tone, with the half at the left edge. This keeps tiles seamless side
      // by side.
      int bx = ((x + shift) % 32) / 16;
      int lx = (x + shift) % 16, ly = y % 8;
      Color c;
      // Mortar is tested first so the bevel shading below never touches the joints.
      if (ly == 7 || lx == 15) {
        c = kMortar;
      } else {
        // The tone is picked per brick, not per pixel, so each brick is one flat colour before the
        // bevels are applied.
        c = kBrick[Hash(bx, row, 1) % 3];
        // The else-if order decides corners: the lit top row wins over the shaded right column,
        // and the shaded bottom row wins over the lit left column.
        if (ly == 0)
          c = Mix(c, kBrickLight, 0.55);
        else if (ly == 6 || lx == 14)
          c = Mix(c, kBrickShade, 0.5);
        else if (lx == 0)
          c = Mix(c, kBrickLight, 0.3);
        // Roughly 1 pixel in 23 is darkened, and of the rest about 1 in 31 is lightened, using a
        // salt separate from the brick tone.
        uint32_t h = Hash(x, y, 7);
        if (h % 23 == 0)
          c = Mix(c, kBrickShade, 0.35);
        else if (h % 31 == 0)
          c = Mix(c, kBrickLight, 0.3);
      }
      m.Set(ox + x, oy + y, c);
    }
}

// Draws a grass cap 5 to 7 px deep per column. Columns with x%7==3 get 2 more, so x=3 hangs 7 to 9
// px. Rows 0 through depth are all written.
void FrontEdgeTop(Image& m, int ox, int oy) {
  for (int x = 0; x < 32; ++x) {
    int depth = 5 + int(Hash(x, 3, 9) % 3);
    if (x % 7 == 3) depth += 2;
    // Row 0 is always the dark edge and row 1 the light tip. Rows 2..depth-1 are grass whose last
    // row is dark, and row depth is the closing edge line.
    m.Set(ox + x, oy, kGrassEdge);
    m.Set(ox + x, oy + 1, kGrassLight);
    for (int y = 2; y < depth; ++y) m.Set(ox + x, oy + y, y == depth - 1 ? kGrassDark : kGrass);
    m.Set(ox + x, oy + depth, kGrassEdge);
    // Runs after the column is filled so that, in about a fifth of the columns, this highlight
    // overwrites row 2.
    if (Hash(x, 5, 2) % 5 == 0) m.Set(ox + x, oy + 2, kGrassLight);
  }
}

// Only the last three rows are written. Set stores the partial alphas as they are instead of
// blending them, so this piece stays translucent in the sheet.
void FrontEdgeBottom(Image& m, int ox, int oy) {
  for (int x = 0; x < 32; ++x) {
    m.Set(ox + x, oy + 31, kFrontRim);
    m.Set(ox + x, oy + 30, WithAlpha(kMortar, 230));
    m.Set(ox + x, oy + 29, WithAlpha(kBrickShade, 140));
  }
}

// Left edge: a dark rim column with a translucent highlight just inside it.
void FrontEdgeLeft(Image& m, int ox, int oy) {
  for (int y = 0; y < 32; ++y) {
    m.Set(ox, oy + y, kFrontRim);
    m.Set(ox + 1, oy + y, WithAlpha(kBrickLight, 170));
  }
}

// Right edge: rim, then two translucent shade columns that fade inward.
void FrontEdgeRight(Image& m, int ox, int oy) {
  for (int y = 0; y < 32; ++y) {
    m.Set(ox + 31, oy + y, kFrontRim);
    m.Set(ox + 30, oy + y, WithAlpha(kMortar, 200));
    m.Set(ox + 29, oy + y, WithAlpha(kBrickShade, 110));
  }
}

// Corner accents: cx, cy are 0 (left/top) or 1 (right/bottom).
void Corner(Image& m, int ox, int oy, int cx, int cy, Color rim, Color accent) {
  // Mirrors local coordinates so one L-shaped pattern serves all four corners. For example, cx=1,
  // cy=0 sends P(0,0) to (ox+31, oy).
  auto P = [&](int x, int y, Color c) { m.Set(ox + (cx ? 31 - x : x), oy + (cy ? 31 - y : y), c); };
  P(0, 0, rim);
  P(1, 0, rim);
  P(0, 1, rim);
  // The diagonal pixel inside the L gets the accent colour, and the two pixels at distance 2 get a
  // faded rim.
  P(1, 1, accent);
  P(2, 0, WithAlpha(rim, 160));
  P(0, 2, WithAlpha(rim, 160));
}

// ---- back layer: indigo crystal stone with a cyan glow -------------------------------------
const Color kStone = Hex(0x3a2f78), kStoneLight = Hex(0x6456b8), kStoneDark = Hex(0x1c1640),
            kStoneMid = Hex(0x2d245e);
const Color kGlow = Hex(0x7ff4ff), kGlowMid = Hex(0x35b4e8), kBackRim = Hex(0x0a0620);
const Color kRune = Hex(0x58d8f0);

// Paints the back-layer tile as four 16x16 panels. Each panel's last row and column are dark, its
// first ones light and its second-to-last mid. The interior gets facet stripes and speckles.
void BackBlock(Image& m, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int px = x % 16, py = y % 16;
      // The panel index is 0..3 and shifts the stripe phase per panel. Example: px=5, py=4,
      // panel=1 gives (5+4+3)%12=0, which is a facet pixel.
      int panel = (x / 16) + 2 * (y / 16);
      Color c = kStone;
      if (px == 15 || py == 15)
        c = kStoneDark;
      else if (px == 0 || py == 0)
        c = kStoneLight;
      else if (px == 14 || py == 14)
        c = kStoneMid;
      else {
        // Diagonal facets give the stone a crystal sheen.
        int d = (px + py + panel * 3) % 12;
        if (d == 0) c = Mix(kStone, kStoneLight, 0.45);
        uint32_t h = Hash(x, y, 11);
        // This can darken a facet pixel too, because it is applied after the facet test.
        if (h % 29 == 0) c = Mix(c, kStoneDark, 0.4);
      }
      m.Set(ox + x, oy + y, c);
    }
  // Small glowing runes on two panels.
  m.Set(ox + 6, oy + 6, kRune);
  m.Set(ox + 7, oy + 7, kRune);
  m.Set(ox + 8, oy + 6, kRune);
  // The second rune is stored at reduced alpha, since Set replaces rather than blends.
  m.Set(ox + 23, oy + 24, WithAlpha(kRune, 200));
  m.Set(ox + 24, oy + 23, WithAlpha(kRune, 200));
  m.Set(ox + 24, oy + 25, WithAlpha(kRune, 200));
}

// The glow fades down through rows 2..4 by falling alpha over a fully opaque rim and highlight.
void BackEdgeTop(Image& m, int ox, int oy) {
  for (int x = 0; x < 32; ++x) {
    m.Set(ox + x, oy, kBackRim);
    m.Set(ox + x, oy + 1, kGlow);
    m.Set(ox + x, oy + 2, kGlowMid);
    m.Set(ox + x, oy + 3, WithAlpha(kGlowMid, 120));
    m.Set(ox + x, oy + 4, WithAlpha(kGlowMid, 50));
  }
  // Crystal studs along the rim.
  for (int x = 5; x < 32; x += 11) {
    // Studs fall at x=5, 16 and 27, so the x+1 pixel never passes column 28.
    m.Set(ox + x, oy + 1, Color(255, 255, 255));
    m.Set(ox + x + 1, oy + 2, kGlow);
  }
}

// Bottom edge: rim, a solid band, then the same colour at low alpha above it.
void BackEdgeBottom(Image& m, int ox, int oy) {
  for (int x = 0; x < 32; ++x) {
    m.Set(ox + x, oy + 31, kBackRim);
    m.Set(ox + x, oy + 30, Hex(0x7a4ad0));
    m.Set(ox + x, oy + 29, WithAlpha(Hex(0x7a4ad0), 90));
  }
}

void BackEdgeLeft(Image& m, int ox, int oy) {
  for (int y = 0; y < 32; ++y) {
    m.Set(ox, oy + y, kBackRim);
    m.Set(ox + 1, oy + y, WithAlpha(kGlowMid, 230));
    m.Set(ox + 2, oy + y, WithAlpha(kGlowMid, 70));
  }
}

void BackEdgeRight(Image& m, int ox, int oy) {
  for (int y = 0; y < 32; ++y) {
    m.Set(ox + 31, oy + y, kBackRim);
    m.Set(ox + 30, oy + y, Hex(0x5a3aa8));
    m.Set(ox + 29, oy + y, WithAlpha(Hex(0x5a3aa8), 80));
  }
}

// The first loop stamps 3x3 outline squares centred on every pixel of both diagonals. The second
// loop draws the 1 px diagonals over them, leaving a dark border around a 7x7 x. SetRect replaces
// whatever was beneath.
void Cross(Image& img, int x, int y, Color c) {
  // A little "x" for the HUD icons.
  for (int i = 0; i < 7; ++i) {
    img.SetRect(x + i - 1, y + i - 1, 3, 3, pal::kOutline);
    img.SetRect(x + 6 - i - 1, y + i - 1, 3, 3, pal::kOutline);
  }
  for (int i = 0; i < 7; ++i) {
    img.Set(x + i, y + i, c);
    img.Set(x + 6 - i, y + i, c);
  }
}
}  // namespace

// Any nonzero frame gives the narrow face (rx 5.5) and frame 0 the wide one. Even then the
// innermost ellipse keeps rx 2. The coin is built on a scratch canvas so BlitAll blends it over
// the sheet instead of replacing it.
void DrawCoin(Image& img, int x, int y, int frame) {
  Image c(32, 32);
  double rx = frame == 0 ? 9.5 : 5.5;
  c.FillEllipse(16, 16, rx + 1, 11, pal::kOutline);
  c.FillEllipse(16, 16, rx, 10, pal::kGoldDark);
  c.FillEllipse(15.5, 15.5, rx - 1.5, 8.5, pal::kGold);
  c.FillEllipse(16.5, 16.5, rx - 3.5, 6.5, Hex(0xf0b030));
  // engraved star-ish mark
  c.SetRect(15, 11, 2, 10, Hex(0xffe89a));
  c.SetRect(15, 11, 2, 1, pal::kGoldDark);
  c.SetRect(13, 14, 6, 1, Hex(0xffe89a));
  c.SetRect(15, 21, 2, 1, pal::kGoldDark);
  // shine
  c.FillEllipse(12, 11, 1.6, 2.4, Hex(0xfffbe0));
  c.Set(22, 8, Color(255, 255, 255));
  c.Set(23, 7, Color(255, 255, 220, 180));
  c.Set(21, 7, Color(255, 255, 220, 180));
  img.BlitAll(c, x, y);
}

void DrawGoal(Image& img, int x, int y) {
  Image c(32, 32);
  // Arched gate of gold with a glowing opening.
  c.FillRoundRect(4, 1, 24, 31, 11, pal::kOutline);
  c.FillRoundRect(5, 2, 22, 30, 10, pal::kGoldDark);
  c.FillRoundRect(6, 3, 20, 29, 9, pal::kGold);
  c.FillRoundRect(9, 6, 14, 26, 7, pal::kOutline);
  // FillRoundRect takes one colour, so the opening is first filled into a scratch mask. Its alpha
  // then selects which pixels get a per-row gradient. Example: j=19 gives t=0.5, the midpoint of
  // the two colours; j<=7 gives the first colour.
  Image inner(32, 32);
  inner.FillRoundRect(10, 7, 12, 25, 6, Color(255, 255, 255));
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i)
      if (inner.Get(i, j).a)
        c.Set(i, j, Mix(Hex(0xffffff), Hex(0xffa040), std::clamp((j - 7) / 24.0, 0.0, 1.0)));
  // swirl sparkles
  c.Set(14, 12, Color(255, 255, 255));
  c.Set(18, 16, Color(255, 255, 255));
  c.Set(13, 20, Color(255, 250, 200));
  c.Set(17, 24, Color(255, 240, 180));
  // star on top
  c.FillPoly({{16, 0},
              {17.5, 3},
              {21, 3.5},
              {18.2, 5.5},
              {19, 9},
              {16, 7},
              {13, 9},
              {13.8, 5.5},
              {11, 3.5},
              {14.5, 3}},
             Hex(0xfff6a0));
  // Runs after the star but before the base step, so the gate and star get an outline and the step
  // does not.
  c.Outline(pal::kOutline);
  // base step
  c.SetRect(3, 30, 26, 2, pal::kOutline);
  c.SetRect(4, 30, 24, 1, pal::kGoldDark);
  img.BlitAll(c, x, y);
}

void DrawWarpTool(Image& img, int x, int y) {
  Image c(32, 32);
  // A wand: a staff with a pink crystal orb held by a ring.
  for (int i = 0; i < 14; ++i) {
    c.SetRect(8 + i, 26 - i, 3, 3, Hex(0x6b3fa0));
    c.Set(9 + i, 26 - i, Hex(0xa47ad8));
  }
  c.SetRect(6, 26, 5, 4, Hex(0xffc640));
  c.FillCircle(21, 10, 7.5, Hex(0x9a2ab8));
  c.FillCircle(21, 10, 6.5, pal::kWarpPink);
  c.FillCircle(22, 11, 4, Hex(0xff9aff));
  c.FillCircle(19, 8, 1.8, Color(255, 255, 255));
  c.Ring(21, 10, 7.5, 8.6, pal::kWarpCyan);
  c.Set(28, 2, pal::kWarpCyan);
  c.Set(29, 3, Color(255, 255, 255));
  c.Set(12, 6, pal::kWarpCyan);
  // Runs last so the whole wand, including the sparkle pixels, gets the dark outline.
  c.Outline(pal::kOutline);
  img.BlitAll(c, x, y);
}

void DrawShotTool(Image& img, int x, int y) {
  Image c(32, 32);
  const Color gun = Hex(0xff8a2a), dark = Hex(0xb24a16), metal = Hex(0xd6dbe8),
              light = Hex(0xffc890);
  c.FillRoundRect(4, 9, 20, 10, 3, gun);
  c.SetRect(5, 16, 18, 2, dark);
  c.SetRect(6, 10, 14, 2, light);
  c.SetRect(22, 11, 7, 5, metal);
  c.SetRect(22, 14, 7, 2, Hex(0x8c96ac));
  c.SetRect(28, 10, 2, 7, Hex(0x8c96ac));
  c.SetRect(7, 18, 6, 9, dark);
  c.SetRect(8, 18, 4, 8, gun);
  c.SetRect(13, 18, 4, 3, Hex(0x6b3a20));
  c.FillCircle(16, 13.5, 2.2, Hex(0x4ff0ff));
  c.Set(15, 12, Color(255, 255, 255));
  c.Outline(pal::kOutline);
  img.BlitAll(c, x, y);
}

void DrawWarpPoint(Image& img, int x, int y) {
  Image c(32, 32);
  c.FillCircle(16, 16, 14, WithAlpha(pal::kWarpPink, 60));
  c.Ring(16, 16, 11.5, 14.5, pal::kWarpPink);
  c.Ring(16, 16, 12.5, 13.5, Hex(0xffc0ff));
  c.Ring(16, 16, 7, 9, pal::kWarpCyan);
  c.FillCircle(16, 16, 4.5, Color(230, 255, 255, 230));
  c.FillCircle(16, 16, 2.5, Color(255, 255, 255));
  // spiral sparks
  for (int i = 0; i < 6; ++i) {
    // Six sparks 60 degrees apart, turned by 0.4 rad, sit on a radius of 10.5. The -1 centres each
    // 2x2 square on its point.
    double a = i * M_PI / 3 + 0.4;
    c.SetRect(int(16 + std::cos(a) * 10.5) - 1, int(16 + std::sin(a) * 10.5) - 1, 2, 2,
              Color(255, 255, 255));
  }
  // No Outline pass is made here; this outer ring serves as the border instead.
  c.Ring(16, 16, 14.5, 15.5, WithAlpha(pal::kOutline, 200));
  img.BlitAll(c, x, y);
}

void DrawShot(Image& img, int x, int y, bool right) {
  Image c(32, 32);
  // Trail to the left, core on the right.
  for (int i = 0; i < 16; ++i) {
    // Along the trail, alpha rises from 40 to 220 and half-height from 1.5 to 4.05 (i=15), so the
    // trail thickens toward the core.
    int a = 40 + i * 12;
    double r = 1.5 + i * 0.17;
    c.FillEllipse(6 + i, 16, 1, r, WithAlpha(Hex(0xff7a2a), a));
  }
  c.FillCircle(22, 16, 6.5, pal::kOutline);
  c.FillCircle(22, 16, 5.5, Hex(0xff9a2a));
  c.FillCircle(22.5, 16, 4, Hex(0xffe060));
  c.FillCircle(23, 15.5, 2.2, Color(255, 255, 240));
  c.Set(27, 11, Color(255, 240, 160));
  c.Set(28, 20, Color(255, 240, 160));
  // The art always faces right; the left-facing version comes from Blit's horizontal mirror.
  img.Blit(c, 0, 0, 32, 32, x, y, !right);
}

Image MakeMapSheet() {
  Image m(MAP_SHEET_WIDTH, MAP_SHEET_HEIGHT);
  using PieceArt = void (*)(Image&, int, int);
  // The loop indexes these arrays by piece number itself, so WALL_BLOCK..WALL_OPEN_RIGHT must run
  // 0..4 in this order.
  const PieceArt front[5] = {FrontBlock, FrontEdgeTop, FrontEdgeBottom, FrontEdgeLeft,
                             FrontEdgeRight};
  const PieceArt back[5] = {BackBlock, BackEdgeTop, BackEdgeBottom, BackEdgeLeft, BackEdgeRight};
  // Corner pieces in piece order: open below right, below left, above right, above left.
  const int corner_side[4][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
  for (int layer = 0; layer < 2; ++layer) {
    for (int piece = WALL_BLOCK; piece <= WALL_OPEN_RIGHT; ++piece) {
      const SheetRect r = WallPieceRect(layer, piece);
      (layer == 0 ? front : back)[piece](m, r.x, r.y);
    }
    // The four corner pieces follow WALL_OPEN_BELOW_RIGHT in sequence. corner_side gives the
    // mirroring for each: corner 0 is (1,1), the bottom-right.
    for (int corner = 0; corner < 4; ++corner) {
      const int piece = WALL_OPEN_BELOW_RIGHT + corner;
      const SheetRect r = WallPieceRect(layer, piece);
      const bool below = corner_side[corner][1] == 1;
      Color rim, accent;
      // On the front layer, bottom corners take the brick rim colours and top corners the grass
      // colours, matching the neighbouring edge pieces.
      if (layer == 0) {
        rim = below ? kFrontRim : kGrassEdge;
        accent = below ? kMortar : kGrassDark;
      } else {
        rim = kBackRim;
        accent = below ? Hex(0x7a4ad0) : kGlow;
      }
      Corner(m, r.x, r.y, corner_side[corner][0], corner_side[corner][1], rim, accent);
    }
  }
  // Objects.
  DrawCoin(m, MAP_COIN.x, MAP_COIN.y);
  DrawGoal(m, MAP_GOAL.x, MAP_GOAL.y);
  DrawWarpPoint(m, MAP_WARP_POINT.x, MAP_WARP_POINT.y);
  DrawWarpTool(m, MAP_WARP_TOOL.x, MAP_WARP_TOOL.y);
  DrawShotTool(m, MAP_SHOT_TOOL.x, MAP_SHOT_TOOL.y);
  DrawShot(m, MAP_SHOT_RIGHT.x, MAP_SHOT_RIGHT.y, true);
  DrawShot(m, MAP_SHOT_LEFT.x, MAP_SHOT_LEFT.y, false);
  // HUD icons: a picture, then an "x".
  Image chars = MakeCharSheet();
  const SheetRect still = CharCell(false, false, CHAR_STILL, 0, CHAR_ROW_RIGHT, 0);
  m.Blit(chars, still.x, still.y, 30, 30, HUD_LIVES_ICON.x + 2, HUD_LIVES_ICON.y + 1);
  Cross(m, HUD_LIVES_ICON.x + 37, HUD_LIVES_ICON.y + 12, Color(255, 255, 255));
  // The tool is redrawn on its own canvas rather than copied from the sheet, so the icon can sit 1
  // px right of the HUD cell.
  Image tool(32, 32);
  DrawWarpTool(tool, 0, 0);
  m.BlitAll(tool, HUD_WARP_ICON.x + 1, HUD_WARP_ICON.y);
  Cross(m, HUD_WARP_ICON.x + 37, HUD_WARP_ICON.y + 12, Color(255, 255, 255));
  Image shot(32, 32);
  DrawShotTool(shot, 0, 0);
  m.BlitAll(shot, HUD_SHOT_ICON.x + 1, HUD_SHOT_ICON.y);
  Cross(m, HUD_SHOT_ICON.x + 37, HUD_SHOT_ICON.y + 12, Color(255, 255, 255));
  return m;
}

// Draws a map whose rows are C strings of possibly differing lengths, one 32 px tile per
// character. Walls come first, then coins and the goal in a second pass, so no wall piece can
// cover an object.
void DrawMiniMap(Image& img, const Image& sheet, int x, int y, const char* const* rows, int nrows,
                 int layer, bool goal_open) {
  // Cells outside the rows or past a row's end count as not wall, so the map border is treated as
  // open.
  auto wall = [&](int r, int c) {
    if (r < 0 || r >= nrows) return false;
    int len = int(std::string(rows[r]).size());
    if (c < 0 || c >= len) return false;
    return rows[r][c] == TILE_WALL;
  };
  auto put = [&](const SheetRect& cell, int dx, int dy) {
    img.Blit(sheet, cell.x, cell.y, cell.w, cell.h, dx, dy);
  };
  for (int r = 0; r < nrows; ++r) {
    int len = int(std::string(rows[r]).size());
    for (int c = 0; c < len; ++c) {
      if (rows[r][c] != TILE_WALL) continue;
      // Turns this wall's open neighbours into a bitmask of pieces. Set bits are blitted in rising
      // piece order, so lower-numbered pieces lie underneath.
      const unsigned pieces = WallPiecesFor(OpenNeighbours(r, c, wall));
      for (int piece = 0; piece < WALL_PIECE_COUNT; ++piece) {
        if (pieces & (1u << piece)) put(WallPieceRect(layer, piece), x + 32 * c, y + 32 * r);
      }
    }
  }
  for (int r = 0; r < nrows; ++r) {
    int len = int(std::string(rows[r]).size());
    for (int c = 0; c < len; ++c) {
      int dx = x + 32 * c, dy = y + 32 * r;
      if (rows[r][c] == TILE_COIN) put(MAP_COIN, dx, dy);
      // The goal is drawn only when goal_open is set; coins always are.
      if (rows[r][c] == TILE_GOAL && goal_open) put(MAP_GOAL, dx, dy);
    }
  }
}

}  // namespace ag
