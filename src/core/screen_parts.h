// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces several screens draw the same way.
#pragma once

#include <cstdint>

#include "core/sheet_layout.h"

uint32_t White();
uint32_t Black();
// Menu-font text with the black edge every menu uses.
void DrawMenuText(int x, int y, const char* text, uint32_t color);
// One cell of a sprite sheet, with transparency.
void DrawSheetCell(int x, int y, const SheetRect& cell, int image);
// The 15x15 menu cursor.
void DrawCursor(int x, int y);
// The menu panel under the main list and the free-mode round select.
void DrawMenuPanel();
// A filled box with a white one-pixel border.
void DrawFramedBox(int x1, int y1, int x2, int y2, uint32_t fill);
// The x that centres a text of that font on the 640-wide screen.
int CentredTextX(const char* text, int font);
// What a screen that waits for any key asks for: "Prease Push Any Key", or the pad's OK
// button by its printed name when the pad was used last. Valid until the next call.
const char* KeyPromptText();
// The prompt of the screens that wait for a key, in the prompt font, centred at y.
void DrawKeyPrompt(int y);
// Whether the blinking prompt shows on the n-th frame (from 1) of a wait: shown for 40
// frames, hidden for 40.
inline bool KeyPromptBlinkShown(int32_t frame) {
  return frame >= 1 && (frame - 1) % 80 < 40;
}
// Digits of the Num strip, large (32x32) or small (16x32); anything but 0..9 has no picture.
void DrawLargeDigit(int x, int y, int digit);
void DrawSmallDigit(int x, int y, int digit);
