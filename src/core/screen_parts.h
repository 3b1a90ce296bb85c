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
// Digits of the Num strip, large (32x32) or small (16x32); anything but 0..9 has no picture.
void DrawLargeDigit(int x, int y, int digit);
void DrawSmallDigit(int x, int y, int digit);
