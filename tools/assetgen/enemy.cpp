// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy looks: a band each of 30x30 cells, row 0 facing left, row 1 facing right.
#include <cmath>

#include "core/sheet_layout.h"
#include "sprites.h"

namespace ag {

namespace {
struct EPose {
  double sq = 1, st = 1, bob = 0, shake = 0;
  int leg = 0;    // 0, 1 walking phases; 2 dangling; 3 spread
  int eyes = 0;   // 0 normal, 1 wide, 2 X, 3 happy squint, 4 angry
  int mouth = 0;  // 0 none, 1 "O", 2 grin, 3 gritted
  bool sweat = false;
};

const Color kWhite(250, 250, 250);
const Color kPupil = Hex(0x1b1426);

// Eyes looking left at (x, y).
void Eye(Image& c, int x, int y, int style, int size = 3) {
  // Style 0 draws a size by (size + 1) block of kWhite with a 2-pixel-wide pupil in its leftmost
  // columns from the second row down, which makes the eye look left. Style 4 draws the same eye
  // plus a bar one row above it that reaches one pixel past each side, and one extra pupil pixel
  // at the block's right edge. Style 1 widens the white by one pixel on every side and puts a
  // single pupil pixel at (x, y). Styles 2 and 3 ignore size. Any other style draws nothing.
  switch (style) {
    case 0:
    case 4:
      c.SetRect(x, y, size, size + 1, kWhite);
      c.SetRect(x, y + 1, 2, size - 1, kPupil);
      if (style == 4) c.SetRect(x - 1, y - 1, size + 2, 1, kPupil), c.Set(x + size, y, kPupil);
      break;
    case 1:
      c.SetRect(x - 1, y - 1, size + 2, size + 2, kWhite);
      c.Set(x, y, kPupil);
      break;
    case 2:
      c.Set(x, y, kPupil), c.Set(x + 2, y, kPupil), c.Set(x + 1, y + 1, kPupil);
      c.Set(x, y + 2, kPupil), c.Set(x + 2, y + 2, kPupil);
      break;
    case 3:
      c.Set(x, y + 1, kPupil), c.Set(x + 1, y, kPupil), c.Set(x + 2, y + 1, kPupil);
      break;
  }
}

void Mouth(Image& c, int x, int y, int style) {
  // Style 1 is a 3x3 dark block with one coloured centre pixel. Style 2 is a 5x2 dark block whose
  // bottom row has a 3-pixel coloured strip inset by one pixel. Style 3 is a 5x2 kWhite block
  // split by a dark column at x + 2. Style 0 and any unknown style draw nothing.
  switch (style) {
    case 1:
      c.SetRect(x, y, 3, 3, kPupil);
      c.Set(x + 1, y + 1, Hex(0xd04050));
      break;
    case 2:
      c.SetRect(x, y, 5, 2, kPupil);
      c.SetRect(x + 1, y + 1, 3, 1, Hex(0xe05060));
      break;
    case 3:
      c.SetRect(x, y, 5, 2, kWhite);
      c.Set(x + 2, y, kPupil);
      c.Set(x + 2, y + 1, kPupil);
      break;
    default:
      break;
  }
}

void Feet(Image& c, int cx, double y, int leg, Color col, int spread = 5) {
  // a and b push the left and right foot outwards by 2 pixels in walking phases 0 and 1, so the
  // feet alternate. For example, cx 15 with spread 4 and leg 0 puts the left foot's centre at 9.5
  // and the right foot's centre at 19.5. Phase 2 centres both feet and drops them 2 pixels, and
  // phase 3 raises only the right foot by 2. The right foot is always shaded to 80 percent.
  int a = leg == 1 ? 2 : 0, b = leg == 1 ? 0 : 2;
  if (leg == 2) a = b = 0;
  int drop = leg == 2 ? 2 : 0;
  c.FillEllipse(cx - spread - a + 0.5, y - 1 + drop, 3, 2, col);
  c.FillEllipse(cx + spread + b + 0.5, y - 1 + drop - (leg == 3 ? 2 : 0), 3, 2, Shade(col, 0.8));
}

void Slime(Image& c, const EPose& p) {
  // base is the bottom line the body rests on; every ellipse centre is measured up from it, so
  // raising st makes the body grow upwards rather than downwards. With sq = st = 1 the dark
  // ellipse spans rows 9 to 29 around a centre at y 19.
  double cx = 15 + p.shake, base = 28 + p.bob;
  double rx = 12 * p.sq, ry = 10 * p.st;
  const Color body = Hex(0x52d65a), dark = Hex(0x2c9a48), light = Hex(0xb8ffb0);
  // The dark ellipse sits one pixel lower than the body ellipse drawn over it, so only a dark rim
  // shows along the bottom and sides. The flat strip on the next lines darkens the two rows just
  // above base.
  c.FillEllipse(cx, base - ry + 1, rx, ry, dark);
  c.FillEllipse(cx + 0.5, base - ry, rx - 1, ry - 1, body);
  c.SetRect(int(cx - rx + 2), int(base - 2), int(2 * rx - 3), 2, dark);
  c.FillEllipse(cx + rx * 0.35, base - ry * 1.45, 2.2, 1.6, light);
  c.Set(int(cx + rx * 0.55), int(base - ry * 1.15), light);
  if (p.leg == 2) {  // drips when airborne
    c.SetRect(int(cx - 6), int(base), 2, 2, dark);
    c.SetRect(int(cx + 4), int(base), 2, 3, dark);
  }
  // Eye and mouth positions scale with the body, so squashed poses keep the face inside it. With
  // rx 12 and ry 10, ey is 17, the eyes start at x 8 and 14, and the mouth sits at (10, 22).
  int ey = int(base - ry * 1.1);
  Eye(c, int(cx - rx * 0.55), ey, p.eyes);
  Eye(c, int(cx - rx * 0.05), ey, p.eyes);
  Mouth(c, int(cx - rx * 0.4), ey + 5, p.mouth);
}

void Beetle(Image& c, const EPose& p) {
  double cx = 16 + p.shake, base = 26 + p.bob;
  const Color shell = Hex(0xe8443a), shellD = Hex(0x9a2330), shellL = Hex(0xff9a7a);
  const Color head = Hex(0x3a3550), leg = Hex(0x2a2438);
  // legs
  for (int i = 0; i < 3; ++i) {
    int lx = int(cx - 6 + i * 6);
    int off = (p.leg == 0 ? (i % 2) : p.leg == 1 ? ((i + 1) % 2) : 0);
    int ly = p.leg == 2 ? 3 : 2;
    c.SetRect(lx - off, int(base), 1, ly, leg);
    c.SetRect(lx - off - 1, int(base) + ly, 2, 1, leg);
  }
  double rx = 10 * p.sq, ry = 9 * p.st;
  c.FillEllipse(cx + 2, base - ry + 1, rx, ry, shellD);
  c.FillEllipse(cx + 2, base - ry, rx - 1, ry - 1.5, shell);
  c.Line(int(cx + 2), int(base - 2 * ry + 2), int(cx + 2), int(base - 1), shellD);
  c.FillEllipse(cx + 5, base - ry * 1.5, 2, 1.5, shellL);
  c.FillCircle(cx + 7, base - ry * 1.0, 1.3, Hex(0x3a1520));
  c.FillCircle(cx - 1, base - ry * 0.7, 1.2, Hex(0x3a1520));
  // head on the left
  double hx = cx - rx + 1, hy = base - 5 * p.st;
  c.FillEllipse(hx, hy, 5.5 * p.sq, 5 * p.st, head);
  c.Line(int(hx - 2), int(hy - 4), int(hx - 5), int(hy - 8), leg);
  c.Line(int(hx + 1), int(hy - 4), int(hx), int(hy - 9), leg);
  Eye(c, int(hx - 4), int(hy - 2), p.eyes, 2);
  Mouth(c, int(hx - 4), int(hy + 2), p.mouth);
}

void Mushroom(Image& c, const EPose& p) {
  double cx = 15 + p.shake, base = 28 + p.bob;
  const Color cap = Hex(0xa55cf0), capD = Hex(0x6a2fb0), spot = Hex(0xf6e8ff);
  const Color stem = Hex(0xffe6c4), stemD = Hex(0xd9ae86), foot = Hex(0x8a5a3a);
  Feet(c, int(cx), base, p.leg, foot, 4);
  double sw = 7 * p.sq, sh = 11 * p.st;
  c.FillRoundRect(int(cx - sw), int(base - sh - 1), int(2 * sw), int(sh), 3, stemD);
  c.FillRoundRect(int(cx - sw + 1), int(base - sh - 1), int(2 * sw - 2), int(sh - 1), 3, stem);
  double capy = base - sh - 2;
  double crx = 13 * p.sq, cry = 9 * p.st;
  // The cap is painted on its own transparent canvas, and every row from int(capy) + 2 down is
  // cleared before it is blitted onto c. As a result only the top of the cap ellipse covers the
  // stem, leaving the face visible. With the default pose capy is 15, so rows 17 to 29 are
  // cleared. The two-row rim drawn afterwards hides the cut edge.
  Image capImg(30, 30);
  capImg.FillEllipse(cx, capy, crx, cry, capD);
  capImg.FillEllipse(cx, capy - 1, crx - 1, cry - 1, cap);
  for (int y = int(capy) + 2; y < 30; ++y)
    for (int x = 0; x < 30; ++x) capImg.Set(x, y, Color(0, 0, 0, 0));
  c.BlitAll(capImg, 0, 0);
  c.SetRect(int(cx - crx + 1), int(capy), int(2 * crx - 1), 2, capD);
  c.FillCircle(cx - 5 * p.sq, capy - 4 * p.st, 2.2, spot);
  c.FillCircle(cx + 5 * p.sq, capy - 5 * p.st, 1.8, spot);
  c.FillCircle(cx + 1, capy - 7 * p.st, 1.2, spot);
  int ey = int(base - sh + 2);
  Eye(c, int(cx - sw + 1), ey, p.eyes, 2);
  Eye(c, int(cx - sw + 5), ey, p.eyes, 2);
  Mouth(c, int(cx - sw + 2), ey + 5, p.mouth);
}

void Spiky(Image& c, const EPose& p) {
  double cx = 16 + p.shake, base = 27 + p.bob;
  const Color body = Hex(0xff9a2e), bodyD = Hex(0xc45a14), spike = Hex(0xfff0b0);
  const Color snout = Hex(0xffc6a0), foot = Hex(0x6b3a20);
  Feet(c, int(cx), base + 1, p.leg, foot, 5);
  double rx = 10 * p.sq, ry = 8.5 * p.st;
  double cy = base - ry;
  // Seven triangular spikes fan out at angles from 0.95π to 1.97π in steps of 0.17π. With y
  // growing downwards, this runs from the left side over the top to the right. Each spike's base
  // lies on the ellipse scaled to 0.8 and is 6 pixels wide across the radial direction, and its
  // tip lies 5 pixels beyond the ellipse's radius. The spikes alternate between bodyD and the
  // spike colour, and they are drawn first so the body covers their bases.
  for (int i = 0; i < 7; ++i) {
    double a = M_PI * (0.95 + i * 0.17);
    double bx = cx + std::cos(a) * rx * 0.8, by = cy + std::sin(a) * ry * 0.8;
    double tx = cx + std::cos(a) * (rx + 5), ty = cy + std::sin(a) * (ry + 5);
    double nx = -std::sin(a) * 3, ny = std::cos(a) * 3;
    c.FillPoly({{bx - nx, by - ny}, {tx, ty}, {bx + nx, by + ny}}, i % 2 ? spike : bodyD);
  }
  c.FillEllipse(cx, cy, rx, ry, bodyD);
  c.FillEllipse(cx + 0.5, cy - 0.5, rx - 1, ry - 1, body);
  c.FillEllipse(cx - rx + 2, cy + 2, 4, 3, snout);
  c.Set(int(cx - rx - 1), int(cy + 1), kPupil);
  Eye(c, int(cx - rx + 3), int(cy - 3), p.eyes, 2);
  Mouth(c, int(cx - rx + 1), int(cy + 4), p.mouth);
}

void Bot(Image& c, const EPose& p) {
  double cx = 15 + p.shake, base = 27 + p.bob;
  const Color metal = Hex(0x9fb4d0), metalD = Hex(0x5c6f8e), metalL = Hex(0xe4eefc);
  const Color visor = Hex(0x1d2a40), glow = Hex(0x4ff0ff), bulb = Hex(0xff4f6a);
  // wheels/feet
  Feet(c, int(cx), base + 1, p.leg, Hex(0x3a4258), 5);
  double w = 9 * p.sq, h = 16 * p.st;
  // x0 and y0 are the top-left corner of the box body, whose bottom row lies just above base. For
  // example, cx 15 with h 16 gives x0 6 and y0 10.
  int x0 = int(cx - w), y0 = int(base - h - 1);
  c.SetRect(x0, y0, int(2 * w), int(h), metalD);
  c.SetRect(x0 + 1, y0, int(2 * w) - 2, int(h) - 1, metal);
  c.SetRect(x0 + 1, y0, int(2 * w) - 2, 1, metalL);
  // antenna
  c.VLine(int(cx + 2), y0 - 4, y0 - 1, metalD);
  c.FillCircle(cx + 2.5, y0 - 5, 1.8, bulb);
  // visor with glowing eyes on the left
  c.SetRect(x0 + 1, y0 + 3, int(2 * w) - 5, 5, visor);
  int ex = x0 + 2, ey = y0 + 4;
  // The visor replaces Eye for most styles. X eyes reuse Eye style 2, whose shape ignores size.
  // The happy style draws two 4-pixel lines, the wide style draws two 3x3 squares, and every other
  // style draws two 3x2 squares. The angry style also lights the two inner top corners.
  if (p.eyes == 2) {
    Eye(c, ex, ey, 2, 2);
  } else if (p.eyes == 3) {
    c.HLine(ex, ex + 3, ey + 2, glow), c.HLine(ex + 6, ex + 9, ey + 2, glow);
  } else if (p.eyes == 1) {
    c.SetRect(ex, ey, 3, 3, glow), c.SetRect(ex + 6, ey, 3, 3, glow);
  } else {
    c.SetRect(ex, ey + 1, 3, 2, glow), c.SetRect(ex + 6, ey + 1, 3, 2, glow);
    if (p.eyes == 4) c.Set(ex + 2, ey, glow), c.Set(ex + 6, ey, glow);
  }
  // chest light / mouth grille
  if (p.mouth)
    c.SetRect(x0 + 3, y0 + 10, 6, 2, p.mouth == 1 ? bulb : glow);
  else
    c.SetRect(x0 + 3, y0 + 10, 6, 1, metalD), c.SetRect(x0 + 3, y0 + 12, 6, 1, metalD);
  c.Set(int(cx + w) - 3, y0 + 10, bulb);
}

// The painter of each look, in the sheet's order.
using Painter = void (*)(Image&, const EPose&);
// look indexes this table directly, so it must lie in 0 to ENEMY_LOOK_COUNT - 1.
constexpr Painter kPainters[ENEMY_LOOK_COUNT] = {Slime, Beetle, Mushroom, Spiky, Bot};

void DrawEnemy(Image& img, int x, int y, int look, int column, bool right) {
  EPose p;
  // Each column of a band selects one pose. Any column outside 0 to 8 keeps the EPose defaults,
  // just like column 0. Columns 5 and 6 differ mainly in shake (-1 and +1), so they alternate to
  // make the enemy tremble. Column 4 combines the X eyes with the upside-down flip applied further
  // down.
  switch (column) {
    case 0:
      p.leg = 0;
      break;
    case 1:
      p.leg = 1;
      p.bob = -1;
      p.sq = 1.05;
      p.st = 0.93;
      break;
    case 2:
      p.leg = 2;
      p.eyes = 1;
      p.mouth = 1;
      p.sq = 0.92;
      p.st = 1.06;
      p.bob = -1;
      break;
    case 3:
      p.leg = 3;
      p.eyes = 1;
      p.mouth = 1;
      p.sq = 0.96;
      p.st = 1.02;
      break;
    case 4:
      p.eyes = 2;
      p.mouth = 1;
      break;
    case 5:
      p.eyes = 4;
      p.mouth = 3;
      p.sq = 0.78;
      p.st = 1.12;
      p.sweat = true;
      p.shake = -1;
      break;
    case 6:
      p.eyes = 4;
      p.mouth = 3;
      p.sq = 0.74;
      p.st = 1.15;
      p.sweat = true;
      p.shake = 1;
      break;
    case 7:
      p.eyes = 3;
      p.mouth = 2;
      p.bob = -3;
      p.st = 1.05;
      p.sq = 0.95;
      p.leg = 2;
      break;
    case 8:
      p.eyes = 3;
      p.mouth = 2;
      p.bob = 0;
      p.st = 0.92;
      p.sq = 1.08;
      break;
  }
  // Each cell is painted on its own 30x30 canvas, so the outline pass and the flip see only this
  // enemy.
  Image c(30, 30);
  kPainters[look](c, p);
  // Sweat and the "ha!" marks are added after the painter so that they lie on top of the body in
  // the upper-right corner. The outline then surrounds them as well.
  if (p.sweat) {
    c.Set(25, 4, Hex(0xbfe8ff));
    c.SetRect(24, 5, 3, 2, Hex(0x8fd0ff));
  }
  if (column == 7 || column == 8) {  // "ha!" marks
    c.Set(24, column == 7 ? 2 : 4, Hex(0xffffff));
    c.Set(26, column == 7 ? 4 : 2, Hex(0xffffff));
  }
  // The outline comes before the flip so that the outline flips together with the body.
  c.Outline(pal::kOutline, 0, 0, 30, 30);
  if (column == 4) {  // dying: upside down
    Image f(30, 30);
    for (int j = 0; j < 30; ++j)
      for (int i = 0; i < 30; ++i) f.Set(i, 29 - j, c.Get(i, j));
    c = f;
  }
  // Painters draw facing left, so the right-facing row is the same picture blitted mirrored.
  // Because Blit blends, transparent canvas pixels leave the sheet unchanged.
  img.Blit(c, 0, 0, 30, 30, x, y, right);
}
}  // namespace

Image MakeEnemySheet() {
  // EnemyCell maps each look, row and column to the cell rectangle. Every cell is painted
  // independently, so the loop order does not change the result.
  Image s(ENEMY_SHEET_WIDTH, ENEMY_SHEET_HEIGHT);
  for (int look = 0; look < ENEMY_LOOK_COUNT; ++look)
    for (int r : {ENEMY_ROW_LEFT, ENEMY_ROW_RIGHT})
      for (int col = 0; col < ENEMY_COLUMNS; ++col) {
        const SheetRect cell = EnemyCell(look, r, col);
        DrawEnemy(s, cell.x, cell.y, look, col, r == ENEMY_ROW_RIGHT);
      }
  return s;
}

}  // namespace ag
