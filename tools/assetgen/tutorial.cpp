// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's twelve 640x480 pages, one picture each, in Japanese and in English, drawn
// with the game's own sprites. One picture a page, so the game holds only the pages on screen.
#include <cmath>
#include <string>
#include <vector>

#include "hero.h"
#include "screens.h"
#include "core/sheet_layout.h"
#include "sprites.h"
#include "text.h"

namespace ag {

namespace {

// Holds the three sprite sheets and the language flag that one page needs. The sheets are built by
// the member initialisers, so each Sheets object builds all three anew.
struct Sheets {
  // Source of map tiles and items, used by Map (through DrawMiniMap) and by Item.
  Image map = MakeMapSheet();
  Image chars = MakeCharSheet();
  Image enemies = MakeEnemySheet();
  // False by default; MakeTutorialPage sets it before calling Page, and every text on a page goes
  // through T.
  bool english = false;
  // The page's text in the sheet's language.
  const char* T(const char* japanese, const char* english_text) const {
    // Returns one of the two pointers as given, with no copy, so the result lives exactly as long
    // as the string literal passed in.
    return english ? english_text : japanese;
  }
};

// Geometry of the black illustration box. The box ends at y = 66 + 236 = 302, leaving room for
// Body, which starts at 314. A full 18-column, 7-row map at (kBoxX + 12, kBoxY + 6) is 576 by 224
// pixels, so it ends at x = 608 and y = 296, inside the box.
const int kBoxX = 20, kBoxY = 66, kBoxW = 600, kBoxH = 236;
// Used only for the "n/12" header. Page handles pages 0 to 9 and 11 by their own cases; page 10
// and any other value fall to the default case.
const int kPageCount = 12;

// Draws a key cap with the label centred on it. The cap is the 18-pixel text width plus 14 pixels
// of padding, but never less than 28 pixels: a text 10 wide gives a 28-wide cap, one 40 wide gives
// 54.
void KeyCap(Image& img, int x, int y, const std::string& label) {
  auto& tr = TextRenderer::Get();
  int tw = tr.Width(label, 18);
  int w = std::max(28, tw + 14);
  // The outline is drawn once 2 pixels lower and once in place, so a dark lip shows beneath the
  // cap's face.
  img.FillRoundRect(x, y + 2, w, 28, 5, pal::kOutline);
  img.FillRoundRect(x, y, w, 28, 5, pal::kOutline);
  // The light face is 25 pixels tall. Lines below draw a darker 5-pixel band at its bottom, which
  // reads as the key's front edge.
  img.FillRoundRect(x + 1, y + 1, w - 2, 25, 4, Hex(0xe8ecf8));
  img.FillRoundRect(x + 1, y + 21, w - 2, 5, 3, Hex(0xa8b0c8));
  // Centred by the measured width, so wide labels such as "Space" widen the cap rather than
  // overflow it.
  tr.Draw(img, x + (w - tw) / 2, y + 2, label, 18, pal::kOutline);
}

// Every label gets a 2-pixel outline, so it stays readable on the black box and over sprites. The
// colour defaults to white.
void Label(Image& img, int x, int y, const std::string& s, int px = 16,
           Color c = Color(255, 255, 255)) {
  TextRenderer::Get().Draw(img, x, y, s, px, c, pal::kOutline, 2);
}

// Samples 25 points from (x0, y0) to (x1, y1) and raises each by lift * 4t(1 - t), so the curve
// rises exactly lift pixels above the straight line at its middle (t = 0.5). Only even samples are
// drawn, which gives 13 dots of 3x3 pixels.
void DottedArc(Image& img, double x0, double y0, double x1, double y1, double lift, Color c) {
  for (int i = 0; i <= 24; ++i) {
    double t = i / 24.0;
    double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t - lift * 4 * t * (1 - t);
    // The dot is centred on the sample by the -1 offsets.
    if (i % 2 == 0) img.FillRect(int(x) - 1, int(y) - 1, 3, 3, c);
  }
}

// Draws the shaft as one 3x3 dot per pixel of length, then a triangular head at (x1, y1).
void Arrow(Image& img, int x0, int y0, int x1, int y1, Color c) {
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  for (int i = 0; i <= int(len); ++i) {
    double t = i / len;
    img.FillRect(int(x0 + dx * t) - 1, int(y0 + dy * t) - 1, 3, 3, c);
  }
  // Unit direction of the arrow; the perpendicular (-uy, ux) sets the width of the head.
  double ux = dx / len, uy = dy / len;
  // The tip lies 4 pixels past the end point. The two back corners lie 9 pixels behind it and 7
  // pixels to either side, so the head is 14 pixels wide.
  img.FillPoly({{x1 + ux * 4, y1 + uy * 4},
                {x1 - ux * 9 - uy * 7, y1 - uy * 9 + ux * 7},
                {x1 - ux * 9 + uy * 7, y1 - uy * 9 - ux * 7}},
               c);
}

// Draws a 30x44 mouse whose two buttons are split by the vertical bar at x + 14 and the horizontal
// bar at y + 17. Any value other than 0 lights the right button.
void Mouse(Image& img, int x, int y, int pressed) {  // pressed 0 left, 1 right
  img.FillRoundRect(x, y, 30, 44, 13, pal::kOutline);
  img.FillRoundRect(x + 2, y + 2, 26, 40, 11, Hex(0xe8ecf8));
  img.FillRect(x + 14, y + 2, 2, 16, pal::kOutline);
  img.FillRect(x + 2, y + 17, 26, 2, pal::kOutline);
  // The pink highlight is drawn as a full rounded body into a separate image. Then only the 12x15
  // corner of the pressed button is copied, so the highlight keeps the mouse's rounded outer
  // corner.
  Image hl(30, 44);
  hl.FillRoundRect(2, 2, 26, 40, 11, Hex(0xff6a8a));
  // Left half at x + 2, right half at x + 16, just past the 2-pixel centre bar.
  int bx = pressed == 0 ? 2 : 16;
  img.Blit(hl, bx, 2, 12, 15, x + bx, y + 2);
}

// Blits a character frame with its box centre at (cx, cy) (standing 30x45 or crouched 45x30).
void Hero(Image& img, const Sheets& s, int cx, int cy, int col, bool right, bool tool = false,
          bool crouched = false) {
  // Picks the sheet band with the tool in hand, or band 0 without it.
  const int band = tool ? CHAR_TOOL_BAND : 0;
  const int row = right ? CHAR_ROW_RIGHT : CHAR_ROW_LEFT;
  if (!crouched) {
    // Only the two shooting columns are asked for as shooting cells. The air shot also gets its
    // extra shift within the cell.
    const bool shooting = col == CHAR_GROUND_SHOT || col == CHAR_AIR_SHOT;
    const int extra = col == CHAR_AIR_SHOT ? CHAR_AIR_SHOT_SHIFT : 0;
    const SheetRect c = CharCell(false, shooting, col, extra, row, band);
    // A standing cell is 30x45, so (cx - 15, cy - 22) puts the box centre at (cx, cy).
    img.Blit(s.chars, c.x, c.y, c.w, c.h, cx - 15, cy - 22);
  } else {
    // Without the tool the crouched shooting column is drawn at the normal width.
    const SheetRect c = CharCell(true, col == CHAR_CROUCHED_SHOT && tool, col, 0, row, band);
    // A crouched cell is 45x30, so the offsets swap.
    img.Blit(s.chars, c.x, c.y, c.w, c.h, cx - 22, cy - 15);
  }
}

// Enemy cells are 30x30 and centred on (cx, cy), like Hero. Kind and column go to EnemyCell
// unchanged.
void Enemy(Image& img, const Sheets& s, int kind, int col, bool right, int cx, int cy) {
  const SheetRect c = EnemyCell(kind, right ? ENEMY_ROW_RIGHT : ENEMY_ROW_LEFT, col);
  img.Blit(s.enemies, c.x, c.y, c.w, c.h, cx - 15, cy - 15);
}

// Unlike Hero and Enemy, Item places the cell's top-left corner at (x, y), which suits items
// aligned to map cells such as CX(1), CY(4).
void Item(Image& img, const Sheets& s, const SheetRect& cell, int x, int y) {
  img.Blit(s.map, cell.x, cell.y, cell.w, cell.h, x, y);
}

// Paints the whole 640x480 page, so anything drawn before it is lost. Every case of Page therefore
// calls it first.
void PageFrame(Image& img, int page, const std::string& title) {
  img.VGradient(0, 0, 640, 480, Hex(0x161a40), Hex(0x0a0c1e));
  // Header.
  img.VGradient(0, 0, 640, 54, Hex(0x3a2f88), Hex(0x201a58));
  // A 2-pixel gold rule at y = 54 and 55, then a 1-pixel outline line at 56, close the 54-pixel
  // header.
  img.FillRect(0, 54, 640, 2, Hex(0xe8b850));
  img.FillRect(0, 56, 640, 1, pal::kOutline);
  PixelTextStyle st;
  st.sx = st.sy = 3;
  st.top = Hex(0xfff6b0);
  st.bottom = Hex(0xff9a3a);
  st.outline = pal::kOutline;
  st.outline_px = 2;
  // Page index 0 shows as "1/12".
  std::string num = std::to_string(page + 1) + "/" + std::to_string(kPageCount);
  // Right-aligned so the number ends at x = 620, whatever its width.
  DrawPixelText(img, 620 - PixelTextWidth(num, st), 16, num, st);
  TextRenderer::Get().Draw(img, 22, 11, title, 30, Color(255, 255, 255), pal::kOutline, 2);
  // Illustration box: the black play field.
  img.FillRect(kBoxX - 3, kBoxY - 3, kBoxW + 6, kBoxH + 6, pal::kOutline);
  img.FillRect(kBoxX - 2, kBoxY - 2, kBoxW + 4, kBoxH + 4, Hex(0x6a5ab8));
  img.FillRect(kBoxX, kBoxY, kBoxW, kBoxH, Color(0, 0, 0));
}

// Draws up to five lines at a 28-pixel pitch from y = 314, each with a yellow square bullet at x =
// 24. Five lines end at 314 + 140 = 454, inside the 480-pixel page. An empty string draws nothing
// but still takes its row.
void Body(Image& img, const std::vector<std::string>& lines) {
  int y = 314;
  for (const auto& l : lines) {
    if (!l.empty()) {
      img.FillRect(24, y + 8, 6, 6, Hex(0xffc640));
      auto& tr = TextRenderer::Get();
      // Text starts at x = 38 and may reach 640 - 38 - 8 = 594 pixels wide, keeping 8 pixels clear
      // at the right. Shrinking stops at 12 pixels even if the line is still wider than that.
      int px = 19;
      while (px > 12 && tr.Width(l, px) > 640 - 38 - 8) --px;  // long lines shrink to fit
      // Smaller text is lowered by half the size lost, so every line stays centred in its row: px
      // 15 is drawn 2 pixels lower.
      tr.Draw(img, 38, y + (19 - px) / 2, l, px, Color(255, 255, 255), pal::kOutline, 1);
    }
    y += 28;
  }
}

using Rows = std::vector<const char*>;
// Draws the rows as a tile map with DrawMiniMap. The default position is the one CX and CY assume.
// Page 3 shows layer 0 as the front layer and layer 1 as the back layer.
void Map(Image& img, const Sheets& s, const Rows& rows, int layer, int x = kBoxX + 12,
         int y = kBoxY + 6) {
  DrawMiniMap(img, s.map, x, y, rows.data(), int(rows.size()), layer);
}

// Cell helpers for the map drawn at (kBoxX + 12, kBoxY + 6).
int CX(double col) {
  return int(kBoxX + 12 + 32 * col);
}
// Converts a map row to a pixel y: CY(5) = 66 + 6 + 160 = 232, the top of row 5. A hero drawn at
// CY(5) - 23 spans y 187 to 231, so it stands on row 5.
int CY(double row) {
  return int(kBoxY + 6 + 32 * row);
}

// Draws page p in the language of s: the frame and title first, then the illustration in the box,
// then the text beneath it.
Image Page(int p, const Sheets& s) {
  Image img(640, 480);
  // Highlight colour for the labels, arrows and dotted paths that point things out.
  const Color kHi = Hex(0xffe060);
  switch (p) {
    case 0: {
      PageFrame(img, p, s.T("ゲームの目的", "Aim of the Game"));
      Map(img, s,
          {"                  ", "                  ", "             ###  ", "   ***            ",
           "  #####      *  @ ", "#########  #######", "#########  #######"},
          0);
      // Hero column 0, facing right, standing on row 5 like the enemy drawn next (CY(5) - 15 puts
      // a 30-pixel enemy's bottom on row 5 too).
      Hero(img, s, CX(1.5), CY(5) - 23, 0, true);
      Enemy(img, s, 0, 0, false, CX(8.5), CY(5) - 15);
      Label(img, CX(15) - 8, CY(3) + 4, s.T("ゴール", "Goal"), 16, kHi);
      Arrow(img, CX(15) + 16, CY(3) + 26, CX(15) + 16, CY(4) + 2, kHi);
      if (s.english) {
        Body(img, {"Every round sets an objective: complete it.",
                   "Then the goal opens. Reach it to clear the round!",
                   "You have 60 seconds a round. Take on all 15 rounds.",
                   "An enemy's touch, a fall or running out of time is a miss.",
                   "Top left: the lives you have left. Top centre: the seconds left."});
      } else {
        Body(img, {"ラウンドごとに決められた目的を達成しよう。",
                   "目的を達成するとゴールが開き、たどり着けばクリア！",
                   "制限時間は60秒。全15ラウンドに挑戦しよう。",
                   "敵にふれる・穴に落ちる・時間切れはミスになります。",
                   "左上の数字は残り人数、上の真ん中の数字は残り時間（秒）です。"});
      }
      break;
    }
    case 1: {
      PageFrame(img, p, s.T("移動とジャンプ", "Walking and Jumping"));
      Map(img, s,
          {"                  ", "                  ", "                  ", "          ####    ",
           "                  ", "######       #####", "######       #####"},
          0);
      Hero(img, s, CX(1.5), CY(5) - 23, 1, true);
      Hero(img, s, CX(3.5), CY(5) - 23, 2, true);
      // The jump path leaves near the first heroes, rises 80 pixels at its middle and ends above
      // the ledge on row 3, where the last hero stands.
      DottedArc(img, CX(5), CY(4), CX(10.5), CY(2.6), 80, kHi);
      Hero(img, s, CX(7.5), CY(1.8), 3, true);
      Hero(img, s, CX(11.5), CY(3) - 23, 0, true);
      KeyCap(img, CX(1), CY(0) + 4, "←");
      KeyCap(img, CX(2), CY(0) + 4, "→");
      Label(img, CX(3) + 6, CY(0) + 8, s.T("移動", "Walk"));
      KeyCap(img, CX(13), CY(0) + 4, "Z");
      Label(img, CX(14) + 4, CY(0) + 8, s.T("ジャンプ", "Jump"));
      if (s.english) {
        Body(img, {"← and → walk left and right.", "Z jumps. Leap from ledge to ledge.",
                   "Falling into a pit is a miss."});
      } else {
        Body(img, {"←→キーで左右に移動します。", "Zキーでジャンプ。足場から足場へ飛び移ろう。",
                   "穴に落ちるとミスになります。"});
      }
      break;
    }
    case 2: {
      PageFrame(img, p, s.T("しゃがみ", "Crouching"));
      Map(img, s,
          {"                  ", "                  ", "      ########    ", "      ########    ",
           "                  ", "##################", "##################"},
          0);
      Hero(img, s, CX(3.5), CY(5) - 23, 0, true);
      // Crouched heroes are 30 pixels tall, so CY(5) - 16 puts their bottom on row 5.
      Hero(img, s, CX(8.5), CY(5) - 16, 0, true, false, true);
      Hero(img, s, CX(11.5), CY(5) - 16, 1, true, false, true);
      // Points right, toward the gap beneath the low block in rows 2 and 3.
      Arrow(img, CX(13.5), CY(4.5), CX(15.5), CY(4.5), kHi);
      KeyCap(img, CX(1), CY(0) + 4, "↓");
      Label(img, CX(2) + 6, CY(0) + 8, s.T("しゃがむ", "Crouch"));
      if (s.english) {
        Body(img, {"↓ crouches.", "Crouched, ← and → crawl through low gaps.",
                   "Under a low ceiling you stay crouched until there is room.",
                   "You cannot jump while crouching."});
      } else {
        Body(img, {"↓キーでしゃがみます。", "しゃがんだまま←→で、低いすき間をくぐり抜けられます。",
                   "せまい所では、立てる場所に出るまでしゃがんだままです。",
                   "しゃがんでいる間はジャンプできません。"});
      }
      break;
    }
    case 3: {
      PageFrame(img, p, s.T("マップチェンジ", "Map Change"));
      // Two 9-column maps side by side. The first runs from x = 24 to 312 and the second from 328
      // to 616, leaving a gap between them for the A key and the arrow.
      Rows a = {"         ", "         ", "  ###    ", "         ",
                "      ## ", "#########", "#########"};
      Rows b = {"         ", "         ", "      ###", "         ",
                "####     ", "#########", "#########"};
      Map(img, s, a, 0, kBoxX + 4, kBoxY + 6);
      Map(img, s, b, 1, kBoxX + 308, kBoxY + 6);
      // Column 3's centre in each map (32 * 3 + 16), so the hero stands at the same spot on both
      // layers.
      Hero(img, s, kBoxX + 4 + 32 * 3 + 16, kBoxY + 6 + 32 * 5 - 23, 0, true);
      Hero(img, s, kBoxX + 308 + 32 * 3 + 16, kBoxY + 6 + 32 * 5 - 23, 0, true);
      Label(img, kBoxX + 10, kBoxY + 8, s.T("表マップ", "Front layer"), 18, Hex(0xffb060));
      Label(img, kBoxX + 314, kBoxY + 8, s.T("裏マップ", "Back layer"), 18, Hex(0x7ff0ff));
      KeyCap(img, 306, kBoxY + 100, "A");
      Arrow(img, 280, kBoxY + 140, 330, kBoxY + 140, kHi);
      if (s.english) {
        Body(img, {"Every stage is two layers laid one over the other.",
                   "A switches to the other layer where you are, in mid-air too.",
                   "Switching into a wall is a miss! Look before you switch:",
                   "the assist shows the other layer dimmed (assist=1 in zelvane.ini).",
                   "The layers' walls differ in colour: they show where you are."});
      } else {
        Body(img, {"舞台は「表」と「裏」、2枚のマップが重なってできています。",
                   "Aキーで、今いる場所のまま、もう一方のマップへ。ジャンプ中でも切り替わります。",
                   "切り替え先が壁の中だとミス！ 切り替える前に確かめよう。",
                   "アシスト（zelvane.ini に assist=1）で、もう一方のマップが薄く見えます。",
                   "表と裏で壁の色が違います。今どちらにいるかは色で分かります。"});
      }
      break;
    }
    case 4: {
      PageFrame(img, p, s.T("コインと目的", "Coins and Objectives"));
      Map(img, s,
          {"                  ", "                  ", "  * * *     * *   ", " #######   #####  ",
           "                  ", "######  ##########", "######  ##########"},
          0);
      Hero(img, s, CX(3.5), CY(3) - 23, 1, true);
      Enemy(img, s, 1, 0, false, CX(13), CY(5) - 15);
      Label(img, CX(9), CY(4.2), s.T("目的の例", "Objectives"), 16, kHi);
      if (s.english) {
        Body(img, {"Each round begins by showing its objective:",
                   "take all the coins, defeat all enemies, or both.",
                   "Coins lie on the front layer and on the back layer.",
                   "Only coins on your own layer can be taken: switch and search.",
                   "With the assist, the coins left on both layers show at the top."});
      } else {
        Body(img, {"ラウンドの始めに、そのラウンドの目的が表示されます。",
                   "「コインを全てとれ」「敵をすべて倒せ」「コインをとって敵を倒せ」",
                   "コインは表と裏、どちらのマップにもあります。",
                   "見えているマップのコインしか取れないので、切り替えて探そう。",
                   "アシストがオンなら、両方のマップの残りコイン数が上に表示されます。"});
      }
      break;
    }
    case 5: {
      PageFrame(img, p, s.T("敵", "Enemies"));
      Map(img, s,
          {"                  ", "                  ", "                  ", "                  ",
           "                  ", "##################", "##################"},
          0);
      // The five enemy kinds, 0 to 4, three columns apart from column 2.5, alternating between
      // frames 0 and 1.
      for (int k = 0; k < 5; ++k) Enemy(img, s, k, k % 2, false, CX(2.5 + 3 * k), CY(5) - 15);
      // Drawn up in the air beside the label about defeated enemies falling.
      Enemy(img, s, 2, 4, false, CX(16), CY(2.5));
      Label(img, CX(12.5), CY(1) + 6, s.T("倒した敵は落ちていく", "Defeated, they fall"), 15, kHi);
      if (s.english) {
        Body(img, {"Touching an enemy is a miss.",
                   "An enemy is defeated by a fall into a pit or by a shot.",
                   "Enemies walk only on their own layer.",
                   "A map change can take you out of an enemy's way."});
      } else {
        Body(img, {"敵にふれるとミスになります。", "敵は穴に落ちるか、ショットを当てると倒せます。",
                   "敵は自分のいるマップの上だけを歩きます。",
                   "マップチェンジで敵のいない側へかわすこともできます。"});
      }
      break;
    }
    case 6: {
      PageFrame(img, p, s.T("ゴール", "The Goal"));
      Map(img, s,
          {"                  ", "                  ", "                  ", "                  ",
           "               @  ", "##################", "##################"},
          0);
      Hero(img, s, CX(10.5), CY(5) - 23, 1, true);
      Arrow(img, CX(12), CY(4.5), CX(14.5), CY(4.5), kHi);
      Label(img, CX(13.5), CY(2.6), s.T("開いたゴール", "Open goal"), 16, kHi);
      if (s.english) {
        Body(img, {"The objective met, the goal opens (while closed it is hidden).",
                   "Reach the open goal to clear the round!",
                   "Clear 3 rounds in a row without a miss for an extra life."});
      } else {
        Body(img, {"目的を達成するとゴールが開きます（閉じている間は見えません）。",
                   "開いたゴールにたどり着けばラウンドクリア！",
                   "ミスせずに3ラウンド続けてクリアすると、残り人数が1つ増えます。"});
      }
      break;
    }
    case 7: {
      PageFrame(img, p, s.T("ワープツールとワープポイント", "Warp Tool and Warp Points"));
      Map(img, s,
          {"                  ", "                  ", "             #####", "                  ",
           "                  ", "#######   ########", "#######   ########"},
          0);
      Item(img, s, MAP_WARP_TOOL, CX(1), CY(4));
      Hero(img, s, CX(4.5), CY(5) - 23, 0, true);
      Item(img, s, MAP_WARP_POINT, CX(5.5), CY(3.6));
      Item(img, s, MAP_WARP_POINT, CX(14), CY(1));
      DottedArc(img, CX(6) + 16, CY(3.6), CX(14.5), CY(1.2), 40, Hex(0xff9aff));
      Mouse(img, CX(8.5), CY(3.2), 0);
      Label(img, CX(9.6), CY(3.4), s.T("左クリック:設置", "Left click: place"), 15, kHi);
      Mouse(img, CX(8.5), CY(0.2), 1);
      Label(img, CX(9.6), CY(0.4), s.T("右クリック:消去", "Right click: remove"), 15, kHi);
      KeyCap(img, CX(0.6), CY(2.6), "↑");
      Label(img, CX(1.6) + 4, CY(2.6) + 4, s.T("拾う/置く", "Pick up/Drop"), 15);
      if (s.english) {
        Body(img, {"↑ picks up the tool at your feet; ↑ again puts it down.",
                   "With the warp tool, a left click places a warp point.",
                   "Two points link: touch one to warp to the other (enemies too).",
                   "A right click removes them. Bottom left: placements left."});
      } else {
        Body(img, {"↑キーで足元のツールを拾います。もう一度↑で置きます。",
                   "ワープツールを持っている間、左クリックでワープポイントを置けます。",
                   "2つ置くとつながり、ふれると反対側へワープ（敵もワープします）。",
                   "右クリックでワープポイントを消去。左下の数字は残りの設置回数です。"});
      }
      break;
    }
    case 8: {
      PageFrame(img, p, s.T("ショットツール", "Shot Tool"));
      Map(img, s,
          {"                  ", "                  ", "                  ", "                  ",
           "                  ", "##################", "##################"},
          0);
      Item(img, s, MAP_SHOT_TOOL, CX(1), CY(4));
      Hero(img, s, CX(4.5), CY(5) - 23, 7, true, true);
      Item(img, s, MAP_SHOT_RIGHT, CX(7), CY(4) + 6);
      Item(img, s, MAP_SHOT_RIGHT, CX(9.5), CY(4) + 6);
      Enemy(img, s, 3, 0, false, CX(13.5), CY(5) - 15);
      Enemy(img, s, 1, 4, false, CX(15.5), CY(3.5));
      KeyCap(img, CX(1), CY(0) + 4, "X");
      Label(img, CX(2) + 4, CY(0) + 8, s.T("発射", "Fire"));
      KeyCap(img, CX(5), CY(0) + 4, "↑");
      Label(img, CX(6) + 4, CY(0) + 8, s.T("拾う/置く", "Pick up/Drop"));
      if (s.english) {
        Body(img, {"↑ picks up the shot tool, and X fires a shot.",
                   "A shot defeats the enemy it hits. Up to 5 fly at once.",
                   "Hold X to aim: on the ground you stand still and ← → turn you.",
                   "Crouch (↓) while you aim to fire low.",
                   "Bottom left: shots left (no number means unlimited)."});
      } else {
        Body(img, {"↑キーでショットツールを拾い、Xキーでショットを発射します。",
                   "ショットが当たった敵は倒せます。同時に5発まで飛ばせます。",
                   "Xキーを押している間は構えて地上で止まり、←→で向きだけ変えられます。",
                   "構えたまま↓キーでしゃがむと、低い位置に撃てます。",
                   "左下の数字は残りの弾数です（表示がなければ無制限）。"});
      }
      break;
    }
    case 9: {
      PageFrame(img, p, s.T("ポーズとセーブ", "Pause and Save"));
      // The 300-pixel panel at x = 170 is centred on the 640-pixel page.
      DrawPanel(img, 170, kBoxY + 18, 300, 200);
      const char* items[] = {s.T("続ける", "Continue"), s.T("セーブ", "Save"),
                             s.T("メニューに戻る", "Back to Menu"),
                             s.T("キーコンフィグ", "Key Config"), s.T("終了", "Quit")};
      Image cur = MakeCursor();
      // Menu items sit 34 pixels apart, starting 36 pixels below the box top.
      for (int i = 0; i < 5; ++i) Label(img, 240, kBoxY + 36 + 34 * i, items[i], 18);
      // One step (34 pixels) down, the cursor points at the second item, Save, 4 pixels lower than
      // its label top.
      img.BlitAll(cur, 216, kBoxY + 40 + 34);
      KeyCap(img, 40, kBoxY + 30, "Space");
      Label(img, 40, kBoxY + 64, s.T("ポーズ", "Pause"), 16, kHi);
      KeyCap(img, 500, kBoxY + 30, "Enter");
      Label(img, 490, kBoxY + 64, s.T("ギブアップ", "Give up"), 16, kHi);
      if (s.english) {
        Body(img, {"Space opens the pause menu.",
                   "Save keeps your progress; Game Start, then Load Game, resumes it.",
                   "Enter gives up the round (a miss: one life fewer).",
                   "Escape quits the game at any time."});
      } else {
        Body(img, {"Spaceキーでポーズメニューを開きます。",
                   "「セーブ」で進み具合を保存。ゲームスタートの「ロードする」で続きから。",
                   "Enterキーでギブアップ（ミスになり、残り人数が減ります）。",
                   "Escキーを押すと、いつでもゲームを終了します。"});
      }
      break;
    }
    case 11: {
      PageFrame(img, p, s.T("ステージエディット", "Stage Editor"));
      // The editor at play size: the back layer dimmed beneath the edited front layer, a
      // grid, the cursor's tile framed and the palette of tools along the bottom.
      const Rows back = {"                  ", "                  ", "          ####    ",
                         "                  ", "   ####           ", "##################"};
      const Rows front = {"                  ", "                  ", "                  ",
                          "      *      ###  ", "  #####     ##### ", "#######  #########"};
      // The back layer is drawn into its own transparent page-sized image. Every pixel with any
      // alpha is then cut to 40% (255 becomes 102), and the image is laid over the page before the
      // front layer, so the back layer shows faintly underneath.
      Image dim(640, 480);
      DrawMiniMap(dim, s.map, kBoxX + 12, kBoxY + 6, back.data(), int(back.size()), 1);
      for (auto& px : dim.px)
        if (px.a) px.a = uint8_t(px.a * 0.4);
      img.BlitAll(dim, 0, 0);
      Map(img, s, front, 0);
      // 19 vertical and 7 horizontal lines of faint white frame the 18x6 cells of the edited map.
      for (int c = 0; c <= 18; ++c) img.FillRect(CX(c), CY(0), 1, 32 * 6, Color(255, 255, 255, 36));
      for (int r = 0; r <= 6; ++r) img.FillRect(CX(0), CY(r), 32 * 18, 1, Color(255, 255, 255, 36));
      Hero(img, s, CX(3.5), CY(4) - 23, 0, true);
      Item(img, s, MAP_GOAL, CX(14), CY(2));
      Enemy(img, s, 0, 0, false, CX(9.5), CY(5) - 15);
      // The cursor, about to paint a coin.
      const int cur_x = CX(9), cur_y = CY(2);
      Item(img, s, MAP_COIN, cur_x, cur_y);
      // Two 1-pixel rings, on the cell edge and one pixel outside it, give a 2-pixel frame from
      // cur_x - 1 to cur_x + 32.
      for (int i = 0; i < 2; ++i) {
        img.FillRect(cur_x - i, cur_y - i, 32 + 2 * i, 1, kHi);
        img.FillRect(cur_x - i, cur_y + 31 + i, 32 + 2 * i, 1, kHi);
        img.FillRect(cur_x - i, cur_y - i, 1, 32 + 2 * i, kHi);
        img.FillRect(cur_x + 31 + i, cur_y - i, 1, 32 + 2 * i, kHi);
      }
      KeyCap(img, CX(0.3), CY(0) + 2, "Z");
      Label(img, CX(1.3) + 4, CY(0) + 6, s.T("置く", "Paint"), 15);
      KeyCap(img, CX(3.3), CY(0) + 2, "X");
      Label(img, CX(4.3) + 4, CY(0) + 6, s.T("消す", "Erase"), 15);
      KeyCap(img, CX(6.6), CY(0) + 2, "A");
      Label(img, CX(7.6) + 4, CY(0) + 6, s.T("層を切り替え", "Switch layer"), 15);
      KeyCap(img, CX(11.4), CY(0) + 2, "Enter");
      Label(img, CX(13.3) + 2, CY(0) + 6, s.T("道具", "Tool"), 15);
      KeyCap(img, CX(14.8), CY(0) + 2, "Space");
      Label(img, CX(14.8), CY(1) + 2, s.T("メニュー", "Menu"), 15);
      // The palette: wall, coin, enemy, start, goal, warp tool, shot tool, erase.
      const int bar_y = kBoxY + 6 + 32 * 6 + 2;
      img.FillRect(kBoxX, bar_y, kBoxW, kBoxY + kBoxH - bar_y, Hex(0x20244a));
      const int slot0 = kBoxX + 12;
      // Eight slots at a 40-pixel pitch, each a 32x32 black cell in a 2-pixel frame. Slot 1, the
      // coin, is framed in the highlight colour to match the label "Front layer  Coin".
      for (int i = 0; i < 8; ++i) {
        const int x = slot0 + 40 * i, y = bar_y + 3;
        img.FillRect(x - 2, y - 2, 36, 36, i == 1 ? kHi : Hex(0x4a4f80));
        img.FillRect(x, y, 32, 32, Color(0, 0, 0));
      }
      const SheetRect wall = WallPieceRect(0, WALL_BLOCK);
      Item(img, s, wall, slot0, bar_y + 3);
      Item(img, s, MAP_COIN, slot0 + 40, bar_y + 3);
      // The enemy is centred in slot 2 horizontally and 2 pixels below the slot top (17 - 15).
      Enemy(img, s, 0, 0, true, slot0 + 80 + 16, bar_y + 3 + 17);
      {
        // Only the top 32 rows of the standing hero's 45-row cell are copied, so it fits the
        // 32-pixel slot.
        const SheetRect c = CharCell(false, false, 0, 0, CHAR_ROW_RIGHT, 0);
        img.Blit(s.chars, c.x, c.y, c.w, 32, slot0 + 120 + 1, bar_y + 3);
      }
      Item(img, s, MAP_GOAL, slot0 + 160, bar_y + 3);
      Item(img, s, MAP_WARP_TOOL, slot0 + 200, bar_y + 3);
      Item(img, s, MAP_SHOT_TOOL, slot0 + 240, bar_y + 3);
      // Two diagonals of 3x3 dots; 29 - i mirrors the first across the slot's middle.
      for (int i = 4; i < 28; ++i) {  // erase: a red cross
        img.FillRect(slot0 + 280 + i, bar_y + 3 + i, 3, 3, Hex(0xff5050));
        img.FillRect(slot0 + 280 + 29 - i, bar_y + 3 + i, 3, 3, Hex(0xff5050));
      }
      // Placed at slot0 + 330, just right of the last slot, which ends at slot0 + 312.
      Label(img, slot0 + 330, bar_y + 10, s.T("表の層　コイン", "Front layer  Coin"), 15, kHi);
      if (s.english) {
        Body(img, {"Stage Editor on the main menu: make stages of your own.",
                   "Z or a left click paints, X or a right click erases; A switches the layer.",
                   "Enter takes the next tool; Space opens the menu (try, undo, save, ...).",
                   "A try from the start that reaches the goal marks the stage cleared.",
                   "Save it into a pack: it waits in Free Mode, with a star once cleared."});
      } else {
        Body(img,
             {"メインメニューの「ステージエディット」で、自分のステージを作れます。",
              "Zキーか左クリックで置き、Xキーか右クリックで消します。Aキーで層を切り替え。",
              "Enterキーで道具を選び、Spaceキーでメニュー（テストプレイ・元に戻す・保存など）。",
              "スタートからのテストプレイでゴールすると、ステージは「クリア済み」になります。",
              "パックに保存すると、フリーモードで遊べます（クリア済みには★）。"});
      }
      break;
    }
    default: {
      PageFrame(img, p, s.T("フリーモードとキーコンフィグ", "Free Mode and Key Config"));
      struct K {
        const char* key;
        const char* what;
      };
      const K keys[] = {{"Z", s.T("ジャンプ／決定", "Jump / OK")},
                        {"A", s.T("マップチェンジ", "Map change")},
                        {"←→", s.T("移動", "Walk")},
                        {"↓", s.T("しゃがむ", "Crouch")},
                        {"↑", s.T("アイテムを拾う／置く", "Pick up / drop a tool")},
                        {"X", s.T("アイテム使用", "Use the tool")},
                        {"Space", s.T("ポーズ／キャンセル", "Pause / Cancel")},
                        {"Enter", s.T("ギブアップ", "Give up")}};
      Label(img, kBoxX + 16, kBoxY + 8, s.T("初期設定のキー", "Default keys"), 18, kHi);
      for (int i = 0; i < 8; ++i) {
        // Two columns of four keys: i = 5 gives column 1, row 1, drawn at x = kBoxX + 320 and y =
        // kBoxY + 88.
        int col = i / 4, row = i % 4;
        int x = kBoxX + 20 + col * 300, y = kBoxY + 42 + row * 46;
        KeyCap(img, x, y, keys[i].key);
        // The action's name starts 80 pixels right of its key cap, enough for the widest caps used
        // here.
        Label(img, x + 80, y + 4, keys[i].what, 18);
      }
      if (s.english) {
        Body(img,
             {"Free Mode: pick any round and practise it.", "In Free Mode a miss costs no life.",
              "Key Config: change any key to one you like.",
              "Mouse: a left click places a warp point, a right click removes."});
      } else {
        Body(img, {"フリーモード：好きなラウンドを選んで練習できます。",
                   "フリーモードでは、ミスしても残り人数は減りません。",
                   "キーコンフィグ：すべてのキーを好きなキーに変更できます。",
                   "マウス：左クリックでワープポイント設置、右クリックで消去。"});
      }
      break;
    }
  }
  return img;
}

}  // namespace

// Builds all three sprite sheets anew on every call, then draws the one page in the chosen
// language.
Image MakeTutorialPage(int page, bool english) {
  Sheets s;
  s.english = english;
  return Page(page, s);
}

}  // namespace ag
