// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace ag {

namespace {
// One 5 x 7 glyph, stored as seven rows of five characters where '#' marks a lit pixel.
struct GlyphDef {
  char c;
  const char* rows[7];
};
// clang-format off
const GlyphDef kGlyphs[] = {
  {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
  {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
  {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
  {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
  {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
  {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
  {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
  {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
  {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
  {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
  {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
  {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
  {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
  {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
  {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
  {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
  {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
  {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
  {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
  {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
  {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
  {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
  {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
  {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
  {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
  {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
  {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
  {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
  {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
  {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
  {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
  {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
  {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
  {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
  {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
  {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
  {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
  {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
  {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
  {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
  {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
  {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
  {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
  {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};
// clang-format on

std::map<char, std::vector<unsigned char>>& GlyphTable() {
  // Built once, on the first call, from kGlyphs. Each row becomes a byte whose bit 4 is the
  // leftmost column, so ".###." packs to 0b01110 = 14.
  static std::map<char, std::vector<unsigned char>> table = [] {
    std::map<char, std::vector<unsigned char>> t;
    for (const auto& g : kGlyphs) {
      std::vector<unsigned char> rows(7);
      for (int r = 0; r < 7; ++r) {
        unsigned char bits = 0;
        for (int i = 0; i < 5; ++i)
          if (g.rows[r][i] == '#') bits |= uint8_t(1 << (4 - i));
        rows[r] = bits;
      }
      t[g.c] = rows;
    }
    return t;
  }();
  return table;
}
}  // namespace

const unsigned char* PixelGlyph(char c) {
  auto& t = GlyphTable();
  auto it = t.find(c);
  if (it == t.end()) {
    // Lowercase letters without an entry fall back to their capital, since c - 32 maps 'a' to 'A'.
    // 'x' has its own glyph in the table.
    if (c >= 'a' && c <= 'z' && c != 'x') return PixelGlyph(char(c - 32));
    // Any other character has no glyph, so DrawPixelText draws nothing for it but still advances
    // the pen.
    return nullptr;
  }
  return it->second.data();
}

int PixelTextWidth(const std::string& s, const PixelTextStyle& st) {
  if (s.empty()) return 0;
  int n = int(s.size());
  // Spacing goes only between characters, then everything scales by sx. Three characters with
  // spacing 1 and sx 2 give (15 + 2) * 2 = 34.
  return (n * 5 + (n - 1) * st.spacing) * st.sx;
}

void DrawPixelText(Image& img, int x, int y, const std::string& s, const PixelTextStyle& st) {
  // The work area adds the outline on both sides, the shadow offset and a spare pixel. bx and by
  // move its origin left or up by a negative shadow offset, so a shadow cast up or left still
  // fits.
  int tw = PixelTextWidth(s, st) + 2 * st.outline_px + std::abs(st.shadow_dx) + 2;
  int th = 7 * st.sy + 2 * st.outline_px + std::abs(st.shadow_dy) + 2;
  int bx = x - st.outline_px - 1 - std::max(0, -st.shadow_dx);
  int by = y - st.outline_px - 1 - std::max(0, -st.shadow_dy);
  // A solid stamp of the glyph blocks, grown by `grow`, into a layer the size of the text.
  auto stamp = [&](Image& layer, int ox, int oy, int grow, Color c) {
    // Positions inside a layer are relative to (bx, by), where the finished layer is blitted back.
    int cx = x + ox - bx;
    for (char ch : s) {
      const unsigned char* g = PixelGlyph(ch);
      if (g)
        for (int r = 0; r < 7; ++r)
          for (int i = 0; i < 5; ++i)
            if (g[r] & (1 << (4 - i)))
              layer.SetRect(cx + i * st.sx - grow, y + oy - by + r * st.sy - grow,
                            st.sx + 2 * grow, st.sy + 2 * grow, c);
      cx += (5 + st.spacing) * st.sx;
    }
  };
  Image layer(tw + 2, th + 2);
  // Layers stack in this order: the shadow, grown like the outline so it matches the outlined
  // shape, then the outline blitted over it, then the fill. The fill is written with Set, so it
  // replaces what lies below.
  if (st.shadow.a) stamp(layer, st.shadow_dx, st.shadow_dy, st.outline_px, st.shadow);
  if (st.outline.a && st.outline_px > 0) {
    Image o(tw + 2, th + 2);
    stamp(o, 0, 0, st.outline_px, st.outline);
    layer.BlitAll(o, 0, 0);
  }
  Image f(tw + 2, th + 2);
  // The fill is stamped in white only as a mask; its alpha picks the pixels that receive the
  // gradient.
  stamp(f, 0, 0, 0, Color(255, 255, 255));
  for (int j = 0; j < f.h; ++j)
    for (int i = 0; i < f.w; ++i)
      if (f.Get(i, j).a) {
        // j + by - y is the row relative to the text top, so t runs from 0 on the first glyph row
        // to 1 on the last. With sy = 2 the divisor is 13, and row 13 gets the bottom colour.
        double t = double(j + by - y) / std::max(1, 7 * st.sy - 1);
        layer.Set(i, j, Mix(st.top, st.bottom, std::clamp(t, 0.0, 1.0)));
      }
  img.BlitAll(layer, bx, by);
}

// ---- FreeType -----------------------------------------------------------------------------

namespace {
std::string FindFontFile() {
  std::string result;
  // Returns an empty string when fontconfig cannot start or no candidate can render Japanese.
  // TextRenderer then stays without a face.
  if (!FcInit()) return result;
  const char* names[] = {"IPAGothic", "IPAexGothic", "IPAPGothic", "Noto Sans CJK JP", "sans-serif:lang=ja"};
  for (const char* name : names) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pat) continue;
    // Fontconfig expects these substitutions before FcFontMatch. The names are tried in order, and
    // the first accepted match wins.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
      FcChar8* file = nullptr;
      FcChar8* family = nullptr;
      FcPatternGetString(match, FC_FAMILY, 0, &family);
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // Accept the match only if the face can render Japanese.
        FcCharSet* cs = nullptr;
        // FcFontMatch returns the nearest installed font even when the requested family is absent.
        // The match is therefore kept only if its character set covers both test code points.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch &&
            FcCharSetHasChar(cs, 0x30B2) && FcCharSetHasChar(cs, 0x6575))
          result = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    if (!result.empty()) break;
  }
  return result;
}

std::vector<uint32_t> Decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    uint32_t cp;
    int n;
    // The lead byte sets the sequence length and its payload bits, and each continuation byte adds
    // its low six bits. For example, 0xC3 0xA9 gives 3, then (3 << 6) | 41 = 233. A sequence cut
    // off at the end uses only the bytes present.
    if (c < 0x80) cp = c, n = 1;
    else if ((c >> 5) == 6) cp = c & 31, n = 2;
    else if ((c >> 4) == 14) cp = c & 15, n = 3;
    else cp = c & 7, n = 4;
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 63);
    out.push_back(cp);
    i += n;
  }
  return out;
}
}  // namespace

TextRenderer& TextRenderer::Get() {
  // Constructed on the first call; every caller shares this one face.
  static TextRenderer r;
  return r;
}

TextRenderer::TextRenderer() {
  std::string file = FindFontFile();
  // Any failure returns with the face unset, which Width and Draw check first. If the face fails
  // to load, the library is released before returning.
  if (file.empty()) return;
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return;
  FT_Face face;
  if (FT_New_Face(lib, file.c_str(), 0, &face)) {
    FT_Done_FreeType(lib);
    return;
  }
  lib_ = lib;
  face_ = face;
}

int TextRenderer::Width(const std::string& utf8, int px) {
  if (!face_) return 0;
  FT_Face face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, px);
  int w = 0;
  for (uint32_t cp : Decode(utf8)) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP)) continue;
    // Advances are in 26.6 fixed point, so >> 6 gives whole pixels. Characters that fail to load
    // add nothing.
    w += int(face->glyph->advance.x >> 6);
  }
  return w;
}

void TextRenderer::Draw(Image& img, int x, int y, const std::string& utf8, int px, Color fill,
                        Color outline, int outline_px) {
  if (!face_) return;
  FT_Face face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, px);
  // The mask has a 2-pixel margin on each side and the pen starts at 2. Rows are placed from the
  // ascender so glyph tops line up, and glyphs are clipped to a height of 1.4 x px + 4.
  int ascent = int(face->size->metrics.ascender >> 6);
  // Render coverage into a mask, then composite outline and fill.
  int width = Width(utf8, px) + 4;
  int height = int(px * 1.4) + 4;
  std::vector<uint8_t> cov(size_t(width) * height, 0);
  int pen = 2;
  for (uint32_t cp : Decode(utf8)) {
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL)) continue;
    FT_GlyphSlot g = face->glyph;
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
      for (unsigned c = 0; c < g->bitmap.width; ++c) {
        int xx = pen + g->bitmap_left + int(c), yy = 2 + ascent - g->bitmap_top + int(r);
        if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
        uint8_t v = g->bitmap.buffer[r * g->bitmap.pitch + c];
        // Taking the maximum lets overlapping glyphs merge instead of one overwriting the other's
        // edge.
        cov[size_t(yy) * width + xx] = std::max(cov[size_t(yy) * width + xx], v);
      }
    pen += int(g->advance.x >> 6);
  }
  if (outline.a && outline_px > 0) {
    // The outline pass dilates the mask: each pixel, including outline_px beyond the mask edges,
    // takes the strongest coverage within a disc of radius outline_px.
    for (int j = -outline_px; j < height + outline_px; ++j)
      for (int i = -outline_px; i < width + outline_px; ++i) {
        int m = 0;
        for (int dj = -outline_px; dj <= outline_px; ++dj)
          for (int di = -outline_px; di <= outline_px; ++di) {
            // The bound r*r + r rounds the disc. For r = 1 it is 2, so the whole 3 x 3 square
            // counts. For r = 2 it is 6, so (2,1) at 5 counts but the corner (2,2) at 8 does not.
            if (di * di + dj * dj > outline_px * outline_px + outline_px) continue;
            int ii = i + di, jj = j + dj;
            if (ii < 0 || jj < 0 || ii >= width || jj >= height) continue;
            m = std::max<int>(m, cov[size_t(jj) * width + ii]);
          }
        // The -2 undoes the mask margin, so mask point (2, 2) lands on (x, y). Coverage scales the
        // outline's own alpha.
        if (m) img.Blend(x - 2 + i, y - 2 + j, WithAlpha(outline, outline.a * m / 255));
      }
  }
  // The fill is blended after the outline so it sits on top of it.
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      int m = cov[size_t(j) * width + i];
      if (m) img.Blend(x - 2 + i, y - 2 + j, WithAlpha(fill, fill.a * m / 255));
    }
}

}  // namespace ag
