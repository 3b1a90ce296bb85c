// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen_parts.h"

#include <cstdio>

#include "platform/kit.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/texts.h"

uint32_t White() {
  return KitMakeColor(255, 255, 255);
}

uint32_t Black() {
  return KitMakeColor(0, 0, 0);
}

void DrawMenuText(int x, int y, const char* text, uint32_t color) {
  KitDrawText(x, y, text, color, FontHandles.menu, Black());
}

void DrawSheetCell(int x, int y, const SheetRect& cell, int image) {
  KitDrawImageRect(x, y, cell.x, cell.y, cell.w, cell.h, image, 1, 0);
}

void DrawCursor(int x, int y) {
  KitDrawImageRect(x, y, 0, 0, 15, 15, ImageHandles.cursol, 1, 0);
}

void DrawMenuPanel() {
  KitDrawImageRect(80, 90, 0, 0, 480, 300, ImageHandles.menu, 1, 0);
}

void DrawFramedBox(int x1, int y1, int x2, int y2, uint32_t fill) {
  KitDrawBox(x1, y1, x2, y2, fill, 1);
  KitDrawBox(x1, y1, x2, y2, White(), 0);
}

void DrawLargeDigit(int x, int y, int digit) {
  // Out-of-range digits draw nothing, so a caller may pass a value like 12 or -1 unchecked.
  if (digit < 0 || digit > 9) return;
  DrawSheetCell(x, y, LargeDigitCell(digit), ImageHandles.num);
}

void DrawSmallDigit(int x, int y, int digit) {
  if (digit < 0 || digit > 9) return;
  DrawSheetCell(x, y, SmallDigitCell(digit), ImageHandles.num);
}

// Integer division: a 101-pixel text gives (640 - 101) / 2 = 269; a text wider than the screen
// gives a negative x.
int CentredTextX(const char* text, int font) {
  return (KIT_SCREEN_WIDTH - KitTextWidth(text, font)) / 2;
}

const char* KeyPromptText() {
  if (!KitPadUsedLast()) return GameText("Prease Push Any Key");
  // The button of OK, as printed on the pad in hand.
  static char text[128];
  // When OK has no name, the %s expands to nothing and the sentence still prints.
  std::snprintf(text, sizeof text, GameText("%sボタンを押してください"), ActionControlName(KEY_OK));
  return text;
}

void DrawKeyPrompt(int y) {
  // Fetched once so the width measured and the text drawn come from the same buffer contents.
  const char* text = KeyPromptText();
  KitDrawText(CentredTextX(text, FontHandles.prompt), y, text, White(), FontHandles.prompt,
              Black());
}
