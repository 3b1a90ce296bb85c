// SPDX-License-Identifier: GPL-3.0-or-later
// Text for the pictures: a hand-made 5x7 pixel font for logos, banners and digits, and
// Japanese text through FreeType with the IPAGothic face found by fontconfig.
#pragma once
#include <string>

#include "image.h"

namespace ag {

// Glyph rows of the 5x7 pixel font (bit 4 = left column); nullptr for unknown characters.
const unsigned char* PixelGlyph(char c);

// Draws text in the pixel font; every font pixel becomes an sx-by-sy block.
// fill(y) gives the colour for a block row (for gradients); spacing in font pixels.
struct PixelTextStyle {
  int sx = 1, sy = 1;
  Color top, bottom;           // vertical gradient over the glyph height
  Color outline = Color(0, 0, 0, 0);
  int outline_px = 0;          // outline thickness in screen pixels
  Color shadow = Color(0, 0, 0, 0);
  int shadow_dx = 0, shadow_dy = 0;
  int spacing = 1;             // gap between glyphs in font pixels
};
int PixelTextWidth(const std::string& s, const PixelTextStyle& st);
void DrawPixelText(Image& img, int x, int y, const std::string& s, const PixelTextStyle& st);

// Japanese (and any) text through FreeType. Available() is false when no font was found;
// drawing then does nothing.
class TextRenderer {
 public:
  static TextRenderer& Get();
  bool Available() const { return face_ != nullptr; }
  int Width(const std::string& utf8, int px);
  // Draws with the baseline at y + ascent (y is the top of the line box of height ~px*1.2).
  void Draw(Image& img, int x, int y, const std::string& utf8, int px, Color fill,
            Color outline = Color(0, 0, 0, 0), int outline_px = 0);

 private:
  TextRenderer();
  void* lib_ = nullptr;
  void* face_ = nullptr;
};

}  // namespace ag
