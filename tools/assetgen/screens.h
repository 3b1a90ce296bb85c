// SPDX-License-Identifier: GPL-3.0-or-later
// Zelvane asset generator: full pictures (title, panels, cursor, digits, banners, icon,
// tutorial pages).
#pragma once
#include "image.h"

namespace ag {

Image MakeTitle();                               // 640 x 480
Image MakeMenuPanel();                           // 480 x 300
Image MakeConfigPanel();                         // 480 x 440
Image MakeCursor();                              // 15 x 15
Image MakeDigits();                              // 320 x 64
Image MakeOverBanners();                         // 1120 x 480
Image MakeIcon();                                // 32 x 32
Image MakeTutorialPage(int page, bool english);  // 640 x 480, page 0..10

// Shared look of the panels.
void DrawPanel(Image& img, int x, int y, int w, int h);

}  // namespace ag
