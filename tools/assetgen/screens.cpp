// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens.h"

#include <cmath>

#include "hero.h"
#include "core/sheet_layout.h"
#include "sprites.h"
#include "text.h"

namespace ag {

// Draws a dark rounded frame at alpha 240. Inside a 2 px inset it replaces pixels with a vertical
// gradient whose alpha is 232..236; at row j the mix is j/h, which never quite reaches 1.
void DrawPanel(Image& img, int x, int y, int w, int h) {
  img.FillRoundRect(x, y, w, h, 10, WithAlpha(pal::kOutline, 240));
  Image fill(w, h);
  fill.FillRoundRect(2, 2, w - 4, h - 4, 8, Color(255, 255, 255));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (fill.Get(i, j).a) {
        Color c = Mix(Hex(0x232a62, 232), Hex(0x11142e, 236), double(j) / h);
        img.Set(x + i, y + j, c);
      }
  // Draw the two frame lines explicitly (round rect outlines).
  auto rrect_outline = [&](int inset, int r, Color c) {
    // Each line is the pixels inside round rect a but not in the 1 px smaller rect b, with the
    // radius clamped at 0. Blend lets the translucent third line show the fill through.
    Image a(w, h), b(w, h);
    a.FillRoundRect(inset, inset, w - 2 * inset, h - 2 * inset, r, Color(255, 255, 255));
    b.FillRoundRect(inset + 1, inset + 1, w - 2 * inset - 2, h - 2 * inset - 2, std::max(0, r - 1),
                    Color(255, 255, 255));
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (a.Get(i, j).a && !b.Get(i, j).a) img.Blend(x + i, y + j, c);
  };
  rrect_outline(4, 8, Hex(0xf2c45a));
  rrect_outline(5, 7, Hex(0xa8742a));
  rrect_outline(8, 5, WithAlpha(Hex(0x5fd0f0), 150));
  // Corner gems: warm (front layer) top-left and bottom-right, cool (back layer) the others.
  auto gem = [&](int cx, int cy, Color c) {
    // A dark diamond with a smaller coloured one on top. The .5 offsets centre the shape on pixel
    // cx, cy, and a white pixel up-left marks the shine.
    img.FillPoly(
        {{cx + 0.5, cy - 5.0}, {cx + 6.0, cy + 0.5}, {cx + 0.5, cy + 6.0}, {cx - 5.0, cy + 0.5}},
        pal::kOutline);
    img.FillPoly(
        {{cx + 0.5, cy - 3.5}, {cx + 4.5, cy + 0.5}, {cx + 0.5, cy + 4.5}, {cx - 3.5, cy + 0.5}},
        c);
    img.Set(cx - 1, cy - 1, Color(255, 255, 255));
  };
  gem(x + 6, y + 6, Hex(0xffa040));
  // Using w-7 and h-7 places these gems 6 px in from the right and bottom, since the last pixel is
  // w-1.
  gem(x + w - 7, y + h - 7, Hex(0xffa040));
  gem(x + w - 7, y + 6, Hex(0x60e0ff));
  gem(x + 6, y + h - 7, Hex(0x60e0ff));
}

Image MakeMenuPanel() {
  Image img(480, 300);
  DrawPanel(img, 0, 0, 480, 300);
  // A faint band at the top of the list and a small emblem at the bottom right.
  PixelTextStyle st;
  st.sx = st.sy = 2;
  st.top = WithAlpha(Hex(0x8090d0), 120);
  st.bottom = WithAlpha(Hex(0x5060a0), 120);
  // The text is measured first so its right end sits 20 px from the panel edge.
  DrawPixelText(img, 480 - 20 - PixelTextWidth("ZELVANE", st), 300 - 28, "ZELVANE", st);
  return img;
}

Image MakeConfigPanel() {
  Image img(480, 440);
  DrawPanel(img, 0, 0, 480, 440);
  // Group bands behind the menu keys (labels 0..5), the game keys (7..15) and the commands
  // (17..18): label entry e sits at screen y 50 + 20e, panel y 30 + 20e.
  auto band = [&](int e0, int e1, Color c) {
    // Entry e starts at panel y 30+20e, and a band spans 3 px above its first entry to 19 px below
    // its last. Example: band(7,15) gives y0=167, y1=349.
    int y0 = 30 + 20 * e0 - 3, y1 = 30 + 20 * e1 + 19;
    img.FillRoundRect(28, y0, 424, y1 - y0, 5, c);
  };
  band(0, 5, Color(255, 190, 90, 22));
  band(7, 15, Color(90, 210, 255, 22));
  band(17, 18, Color(255, 255, 255, 16));
  // Divider between the labels and the key names (key names at screen x 400 -> panel 310).
  for (int y = 30; y < 410; y += 2) img.Blend(296, y, Color(200, 210, 255, 70));
  return img;
}

Image MakeCursor() {
  Image img(15, 15);
  // Three triangles: an outline, a body inset within it, then a highlight over the body's upper
  // half.
  img.FillPoly({{1, 0.5}, {14.5, 7.5}, {1, 14.5}}, pal::kOutline);
  img.FillPoly({{2, 2.5}, {12, 7.5}, {2, 12.5}}, Hex(0xffc640));
  img.FillPoly({{2, 2.5}, {12, 7.5}, {2, 7.5}}, Hex(0xffe9a0));
  img.Set(3, 5, Color(255, 255, 255));
  return img;
}

Image MakeDigits() {
  Image img(NUM_SHEET_WIDTH, NUM_SHEET_HEIGHT);
  for (int d = 0; d < 10; ++d) {
    std::string s(1, char('0' + d));
    PixelTextStyle big;
    big.sx = 4, big.sy = 4;
    big.top = Hex(0xffffff);
    big.bottom = Hex(0xffc640);
    big.outline = pal::kOutline;
    big.outline_px = 2;
    DrawPixelText(img, LargeDigitCell(d).x + 6, LargeDigitCell(d).y + 2, s, big);
    // The small style copies big and changes only sx, so it keeps sy 4 and the 2 px outline,
    // giving narrow tall digits.
    PixelTextStyle small = big;
    small.sx = 2;
    small.top = Hex(0xffffff);
    small.bottom = Hex(0x9fe8ff);
    DrawPixelText(img, SmallDigitCell(d).x + 3, SmallDigitCell(d).y + 2, s, small);
  }
  return img;
}

Image MakeOverBanners() {
  Image img(1120, 480);
  // Draws one 240-row strip at y0; the second banner stacks below the first.
  auto banner = [&](int y0, Color band, Color edge, const std::string& en, const std::string& ja,
                    Color top, Color bottom) {
    // A band across the screen, y 40..200 of the 240 band.
    for (int j = 40; j < 200; ++j) {
      // Band alpha peaks at 200 on row 120 and drops to 140 at rows 40 and 199, since t reaches
      // about 1 there.
      double t = std::abs(j - 120) / 80.0;
      img.FillRect(0, y0 + j, 1120, 1, WithAlpha(band, int(200 - 60 * t * t)));
    }
    // Edge bars cover rows 36..39 and 200..203, with 1 px dark lines just outside them at 35 and
    // 204.
    img.FillRect(0, y0 + 36, 1120, 4, edge);
    img.FillRect(0, y0 + 200, 1120, 4, edge);
    img.FillRect(0, y0 + 35, 1120, 1, pal::kOutline);
    img.FillRect(0, y0 + 204, 1120, 1, pal::kOutline);
    // Small translucent teeth every 24 px hang inward from both edge bars.
    for (int x = 0; x < 1120; x += 24) {
      img.FillPoly({{double(x), y0 + 40.0}, {x + 12.0, y0 + 40.0}, {x + 6.0, y0 + 46.0}},
                   WithAlpha(edge, 150));
      img.FillPoly({{double(x), y0 + 200.0}, {x + 12.0, y0 + 200.0}, {x + 6.0, y0 + 194.0}},
                   WithAlpha(edge, 150));
    }
    PixelTextStyle st;
    st.sx = st.sy = 10;
    st.top = top;
    st.bottom = bottom;
    st.outline = pal::kOutline;
    st.outline_px = 4;
    st.shadow = Color(0, 0, 0, 140);
    st.shadow_dx = 6, st.shadow_dy = 6;
    int w = PixelTextWidth(en, st);
    // Text wider than 560 px at scale 10 is redrawn at scale 8. Both lines are centred on x 320.
    if (w > 560) {
      st.sx = st.sy = 8;
      w = PixelTextWidth(en, st);
    }
    DrawPixelText(img, 320 - w / 2, y0 + 62, en, st);
    auto& tr = TextRenderer::Get();
    int jw = tr.Width(ja, 38);
    tr.Draw(img, 320 - jw / 2, y0 + 142, ja, 38, Color(255, 255, 255), pal::kOutline, 3);
  };
  banner(0, Hex(0x1c2f6a), Hex(0x6fa8ff), "GIVE UP", "ギブアップ", Hex(0xffffff), Hex(0x8fc8ff));
  banner(240, Hex(0x6a1c2a), Hex(0xff8a4a), "TIME OVER", "タイムオーバー", Hex(0xfff2a0),
         Hex(0xff7a2a));
  return img;
}

Image MakeIcon() {
  Image img(32, 32);
  Image base(32, 32);
  base.FillRoundRect(0, 0, 32, 32, 6, pal::kOutline);
  Image inner(32, 32);
  inner.FillRoundRect(1, 1, 30, 30, 5, Color(255, 255, 255));
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i)
      if (inner.Get(i, j).a)
        base.Set(i, j,
                 i + j < 32 ? Mix(Hex(0xffb050), Hex(0xe8683a), (i + j) / 32.0)
                            : Mix(Hex(0x4a3fa8), Hex(0x241a60), (i + j - 32) / 32.0));
  // A translucent white stroke along i+j=31 marks the seam between the two gradients.
  for (int k = 0; k < 32; ++k) base.Blend(k, 31 - k, Color(255, 255, 255, 90));
  img.BlitAll(base, 0, 0);
  PixelTextStyle st;
  st.sx = 4, st.sy = 3;
  st.top = Color(255, 255, 255);
  st.bottom = Hex(0xc8f4ff);
  st.outline = pal::kOutline;
  st.outline_px = 2;
  DrawPixelText(img, 6, 5, "Z", st);
  return img;
}

// ---- Title -------------------------------------------------------------------------------

Image MakeTitle() {
  Image img(640, 480);
  // Night sky.
  for (int y = 0; y < 480; ++y) {
    // The sky has two gradient segments, breaking at 60% of the height; y=287 still falls in the
    // first.
    double t = y / 479.0;
    Color c = t < 0.6 ? Mix(Hex(0x070a22), Hex(0x24184e), t / 0.6)
                      : Mix(Hex(0x24184e), Hex(0x4a2258), (t - 0.6) / 0.4);
    img.HLine(0, 639, y, c);
  }
  // A fixed seed makes the stars identical on every run. There are 170 stars in the top 330 rows
  // with brightness 120..255; every 17th star (10 in all) gets a four-pixel glow.
  Rng rng(20240611);
  for (int i = 0; i < 170; ++i) {
    int x = rng.Int(640), y = rng.Int(330);
    int b = 120 + rng.Int(136);
    img.Blend(x, y, Color(b, b, 255, 255));
    if (i % 17 == 0) {
      img.Blend(x - 1, y, Color(200, 200, 255, 120));
      img.Blend(x + 1, y, Color(200, 200, 255, 120));
      img.Blend(x, y - 1, Color(200, 200, 255, 120));
      img.Blend(x, y + 1, Color(200, 200, 255, 120));
    }
  }
  // Moon.
  img.FillCircle(548, 92, 40, Color(255, 240, 210, 40));
  img.FillCircle(548, 92, 33, Hex(0xfff2d0));
  img.FillCircle(536, 84, 6, Hex(0xf0dcb4));
  img.FillCircle(558, 104, 4, Hex(0xf0dcb4));
  img.FillCircle(560, 78, 3, Hex(0xf0dcb4));

  Image sheet = MakeMapSheet();
  Image chars = MakeCharSheet();
  Image enemies = MakeEnemySheet();
  auto put = [&](const Image& from, const SheetRect& cell, Image& to, int x, int y) {
    to.Blit(from, cell.x, cell.y, cell.w, cell.h, x, y);
  };
  const SheetRect hero = CharCell(false, false, CHAR_STILL, 0, CHAR_ROW_RIGHT, 0);
  // The back layer, seen faintly behind and a little higher.
  static const char* back[] = {
      "                    ", "                    ", "                    ",
      "                    ", "                    ", "                    ",
      "                    ", "#####               ", "                    ",
      "                 ###", "                    ", "                    ",
      "   ######          #", "####################", "####################",
  };
  // The back map is drawn on its own canvas so its alpha can be cut before it is blitted 12 px
  // right and 16 px up.
  Image backImg(640, 480);
  DrawMiniMap(backImg, sheet, 0, 0, back, 15, 1);
  put(chars, hero, backImg, 566, 272 - 45);  // the character's twin on the back layer
  // Only non-transparent pixels are scaled, so 255 becomes 140.
  for (auto& p : backImg.px)
    if (p.a) p.a = uint8_t(p.a * 0.55);
  img.Blit(backImg, 0, 0, 640, 480, 12, -16);
  // Haze between the layers.
  img.VGradient(0, 300, 640, 180, Color(40, 20, 80, 0), Color(40, 20, 80, 110));
  static const char* front[] = {
      "                    ", "                    ", "                    ",
      "                    ", "                    ", "                    ",
      "                    ", "                    ", "                    ",
      "                    ", "                ### ", "                    ",
      "###                 ", "#######   ##########", "#######   ##########",
  };
  // Drawn after the haze, so the front layer stays unhazed.
  DrawMiniMap(img, sheet, 0, 0, front, 15, 0);
  // Actors on the front layer.
  put(chars, hero, img, 40, 384 - 45);
  put(sheet, MAP_COIN, img, 452, 352);
  put(sheet, MAP_COIN, img, 484, 340);
  put(sheet, MAP_COIN, img, 548, 282);
  put(enemies, EnemyCell(0, ENEMY_ROW_LEFT, ENEMY_WALK), img, 600, 416 - 30);
  put(enemies, EnemyCell(1, ENEMY_ROW_LEFT, ENEMY_WALK + 1), img, 350, 416 - 30);
  put(sheet, MAP_GOAL, img, 576, 320 - 32);
  put(sheet, MAP_WARP_POINT, img, 250, 392);
  // A shimmer joining the character to its twin: the map change.
  for (int y = 180; y < 340; y += 3) {
    // Alpha cycles from 40 to 104 as y%9 goes from 0 to 8.
    int a = 40 + (y % 9) * 8;
    img.Blend(55, y, Color(120, 240, 255, a));
  }
  // Calm band behind the prompt "Prease Push Any Key" at (180,320).
  for (int y = 300; y < 362; ++y) {
    // t rises from 0 at rows 300 and 362 to 1 at row 331, so the band's alpha peaks at 90.
    double t = 1.0 - std::abs(y - 331) / 31.0;
    img.FillRect(150, y, 340, 1, Color(10, 6, 30, int(90 * t)));
  }
  // The logo: a cool copy behind (the back layer) and the warm one in front.
  PixelTextStyle st;
  st.sx = 9, st.sy = 9;
  st.spacing = 1;
  st.top = Hex(0x9ff4ff);
  st.bottom = Hex(0x3a7af0);
  st.outline = pal::kOutline;
  st.outline_px = 3;
  int w = PixelTextWidth("ZELVANE", st);
  int lx = 320 - w / 2, ly = 14;
  // The cool copy is offset 7 right and 6 down and drawn first, so the warm copy overlaps it.
  DrawPixelText(img, lx + 7, ly + 6, "ZELVANE", st);
  st.top = Hex(0xfff6b0);
  st.bottom = Hex(0xff8a2a);
  // A zero-alpha shadow colour leaves no visible shadow from the front copy.
  st.shadow = Color(0, 0, 0, 0);
  DrawPixelText(img, lx, ly, "ZELVANE", st);
  // Highlights on the logo.
  for (int i = 0; i < 7; ++i)
    img.FillRect(lx + i * 54 + 2, ly + 2, 6, 2, Color(255, 255, 255, 160));
  return img;
}

}  // namespace ag
