// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every glyph the game can draw with the desktop's own text code (the kit, headless)
// into an atlas the browser build draws its texts from, and proves the atlas right: every
// text of the catalogue, in both languages, and every key name, composed from the atlas,
// must equal the desktop's own rendering of the whole text, pixel for pixel, in every font,
// and measure as wide.
//
// web_atlas OUT.png OUT.idx SIZE:THICKNESS:TYPE... [-- TEXT_FILE...]
//   TYPE is plain or edge; a text file adds the glyphs of its lines (stage packs).
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/key_bindings.h"
#include "core/texts.h"
#include "platform/kit.h"

namespace {

constexpr uint32_t kFill = 0x00ff00;
constexpr uint32_t kEdge = 0x0000ff;
constexpr int kAt = 8;  // where a glyph is drawn alone; its pixels may lie left of the pen
constexpr int kAtlasWidth = 2048;

struct FontStyle {
  int size, thickness, type;
};

// 0 none, 1 edge, 2 fill, for a w x h area whose top-left is at (x0, y0).
struct Mask {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<uint8_t> v;
  uint8_t At(int x, int y) const {
    x -= x0;
    y -= y0;
    return x >= 0 && y >= 0 && x < w && y < h ? v[size_t(y) * w + x] : 0;
  }
};

// Reads what is lit in [0, right) x [0, bottom) and cuts it to its bounding box.
Mask ReadMask(int right, int bottom) {
  right = std::min(right, KIT_SCREEN_WIDTH);
  bottom = std::min(bottom, KIT_SCREEN_HEIGHT);
  int x1 = right, y1 = bottom, x2 = -1, y2 = -1;
  std::vector<uint8_t> all(size_t(right) * bottom);
  for (int y = 0; y < bottom; ++y) {
    for (int x = 0; x < right; ++x) {
      const int32_t p = KitReadPixel(x, y);
      const uint8_t c = p == int32_t(kFill) ? 2 : p == int32_t(kEdge) ? 1 : 0;
      if (p != 0 && c == 0) {
        std::fprintf(stderr, "web_atlas: pixel %06x is neither fill nor edge\n", p);
        std::exit(1);
      }
      all[size_t(y) * right + x] = c;
      if (c) {
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
      }
    }
  }
  Mask m;
  if (x2 < 0) return m;
  m.x0 = x1, m.y0 = y1, m.w = x2 - x1 + 1, m.h = y2 - y1 + 1;
  m.v.resize(size_t(m.w) * m.h);
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) m.v[size_t(y) * m.w + x] = all[size_t(y + y1) * right + x + x1];
  }
  return m;
}

Mask Render(int font, const std::string& text, int size) {
  KitClearScreen();
  KitDrawText(kAt, kAt, text.c_str(), kFill, font, kEdge);
  const int width = kAt * 2 + int(text.size()) * (size + 4);
  return ReadMask(width, kAt * 2 + size * 2);
}

std::vector<uint32_t> Decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return {};
    uint32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

std::string Encode(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xc0 | (cp >> 6)), s += char(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    s += char(0xe0 | (cp >> 12)), s += char(0x80 | ((cp >> 6) & 0x3f));
    s += char(0x80 | (cp & 0x3f));
  } else {
    s += char(0xf0 | (cp >> 18)), s += char(0x80 | ((cp >> 12) & 0x3f));
    s += char(0x80 | ((cp >> 6) & 0x3f)), s += char(0x80 | (cp & 0x3f));
  }
  return s;
}

struct Glyph {
  uint32_t cp;
  int advance;
  int width;  // the desktop's measure of the glyph alone
  Mask mask;  // relative to the pen at (kAt, kAt)
  int ax = 0, ay = 0;
};

// The shift s by which the glyph drawn twice puts its second copy: the pen's advance.
int Advance(int font, uint32_t cp, const Mask& one, int size, int bar_advance) {
  const std::string c = Encode(cp);
  if (one.w == 0) {
    // Nothing drawn (a space): measured between two bars.
    const Mask m = Render(font, "|" + c + "|", size);
    const Mask bar = Render(font, "|", size);
    int last = -1;
    for (int x = m.w - 1; x >= 0 && last < 0; --x) {
      for (int y = 0; y < m.h; ++y) {
        if (m.v[size_t(y) * m.w + x]) last = x;
      }
    }
    return (m.x0 + last) - (bar.x0 + bar.w - 1) - bar_advance;
  }
  const Mask two = Render(font, c + c, size);
  for (int s = 1; s < 4 * size; ++s) {
    bool ok = true;
    for (int y = two.y0; y < two.y0 + two.h && ok; ++y) {
      for (int x = two.x0; x < two.x0 + two.w && ok; ++x) {
        const uint8_t want = std::max(one.At(x, y), one.At(x - s, y));
        ok = two.At(x, y) == want;
      }
    }
    if (ok) return s;
  }
  return -1;
}

// The text composed from the glyphs as the browser does it: every outline, then every fill.
int CountDifferences(const std::vector<Glyph>& glyphs, int font, const std::string& text,
                     int size) {
  const Mask whole = Render(font, text, size);
  std::vector<std::pair<const Glyph*, int>> placed;
  int pen = 0;
  for (uint32_t cp : Decode(text)) {
    auto it =
        std::find_if(glyphs.begin(), glyphs.end(), [cp](const Glyph& g) { return g.cp == cp; });
    if (it == glyphs.end()) return -1;
    placed.push_back({&*it, pen});
    pen += it->advance;
  }
  int diff = 0;
  const int right = std::min(KIT_SCREEN_WIDTH, kAt * 2 + int(text.size()) * (size + 4));
  const int bottom = std::min(KIT_SCREEN_HEIGHT, kAt * 2 + size * 2);
  for (int y = 0; y < bottom; ++y) {
    for (int x = 0; x < right; ++x) {
      uint8_t c = 0;
      for (auto& [g, at] : placed) c = std::max(c, g->mask.At(x - kAt - at, y - kAt));
      if (c != whole.At(x, y)) ++diff;
    }
  }
  return diff;
}

bool WritePng(const char* path, int w, int h, const std::vector<uint8_t>& grey) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, grey.data() + size_t(y) * w);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

void PutInt(std::string& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out += char((uint32_t(v) >> (8 * i)) & 0xff);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: web_atlas OUT.png OUT.idx SIZE:THICKNESS:TYPE... [-- FILE...]\n");
    return 2;
  }
  std::vector<FontStyle> styles;
  std::vector<std::string> texts;
  int i = 3;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    FontStyle s{};
    char type[16] = {};
    if (std::sscanf(argv[i], "%d:%d:%15s", &s.size, &s.thickness, type) != 3) return 2;
    s.type = std::strcmp(type, "edge") == 0 ? KIT_FONT_EDGE : KIT_FONT_PLAIN;
    styles.push_back(s);
  }
  for (++i; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::string line;
    while (std::getline(in, line)) texts.push_back(line);
  }
  // The texts to prove the atlas on; their glyphs, every printable ASCII character and the
  // digits the formats fill in make the atlas.
  std::vector<std::string> proofs;
  for (int t = 0; t < SOURCE_TEXT_COUNT; ++t) proofs.push_back(SourceTexts[t]);
  for (int t = 0; t < ENGLISH_TEXT_COUNT; ++t) proofs.push_back(EnglishTexts[t].translation);
  for (int t = 0; t < KEY_NAME_COUNT; ++t) proofs.push_back(KeyNameTable[t]);
  std::set<uint32_t> cps;
  for (uint32_t c = 0x20; c < 0x7f; ++c) cps.insert(c);
  for (const auto& list : {proofs, texts}) {
    for (const std::string& s : list) {
      for (uint32_t cp : Decode(s)) cps.insert(cp);
    }
  }
  cps.erase('\n');
  cps.erase('\r');

  KitSetHeadless(1);
  if (KitStart() != 0) {
    std::fprintf(stderr, "web_atlas: the kit could not start\n");
    return 1;
  }
  std::vector<std::vector<Glyph>> fonts;
  int failures = 0;
  for (const FontStyle& style : styles) {
    const int font = KitCreateFont(nullptr, style.size, style.thickness, style.type);
    if (font < 0) {
      std::fprintf(stderr, "web_atlas: no font face (fonts-ipafont-gothic)\n");
      return 1;
    }
    const int bar_advance = Advance(font, '|', Render(font, "|", style.size), style.size, 0);
    std::vector<Glyph> glyphs;
    for (uint32_t cp : cps) {
      Glyph g{cp, 0, KitTextWidth(Encode(cp).c_str(), font), Render(font, Encode(cp), style.size)};
      g.advance = Advance(font, cp, g.mask, style.size, bar_advance);
      if (g.advance < 0) {
        std::fprintf(stderr, "web_atlas: U+%04X at %d px has no measurable advance\n", cp,
                     style.size);
        ++failures;
      }
      g.mask.x0 -= kAt;
      g.mask.y0 -= kAt;
      glyphs.push_back(std::move(g));
    }
    // The browser measures a text as the desktop does: the pen's way to its last glyph, and
    // that glyph's own measure (its ink may reach past its advance, and the edge adds two
    // pixels). The desktop's measure must agree, since the screens centre texts by it.
    for (const std::string& text : proofs) {
      int pen = 0, width = 0;
      for (uint32_t cp : Decode(text)) {
        auto it =
            std::find_if(glyphs.begin(), glyphs.end(), [cp](const Glyph& g) { return g.cp == cp; });
        if (it == glyphs.end()) continue;
        width = pen + it->width;
        pen += it->advance;
      }
      if (!text.empty() && KitTextWidth(text.c_str(), font) != width) {
        std::fprintf(stderr, "web_atlas: \"%s\" at %d px measures %d, its glyphs %d\n",
                     text.c_str(), style.size, KitTextWidth(text.c_str(), font), width);
        ++failures;
      }
    }
    for (const std::string& text : proofs) {
      // Wider than the screen, the desktop's own rendering cannot be read back whole.
      if (Decode(text).size() * size_t(style.size + 2) > size_t(KIT_SCREEN_WIDTH - 2 * kAt)) {
        continue;
      }
      const int diff = CountDifferences(glyphs, font, text, style.size);
      if (diff != 0) {
        std::fprintf(stderr, "web_atlas: \"%s\" at %d px differs in %d pixels\n", text.c_str(),
                     style.size, diff);
        ++failures;
      }
    }
    fonts.push_back(std::move(glyphs));
  }
  KitEnd();
  if (failures > 0) return 1;

  // Shelf packing, tallest first.
  std::vector<Glyph*> order;
  for (auto& f : fonts) {
    for (Glyph& g : f) order.push_back(&g);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Glyph* a, const Glyph* b) { return a->mask.h > b->mask.h; });
  int x = 0, y = 0, shelf = 0;
  for (Glyph* g : order) {
    if (g->mask.w == 0) continue;
    if (x + g->mask.w > kAtlasWidth) x = 0, y += shelf, shelf = 0;
    g->ax = x, g->ay = y;
    x += g->mask.w + 1;
    shelf = std::max(shelf, g->mask.h + 1);
  }
  const int height = std::max(1, y + shelf);
  std::vector<uint8_t> grey(size_t(kAtlasWidth) * height, 0);
  for (Glyph* g : order) {
    for (int gy = 0; gy < g->mask.h; ++gy) {
      for (int gx = 0; gx < g->mask.w; ++gx) {
        const uint8_t c = g->mask.v[size_t(gy) * g->mask.w + gx];
        grey[size_t(g->ay + gy) * kAtlasWidth + g->ax + gx] = c == 2 ? 255 : c == 1 ? 128 : 0;
      }
    }
  }
  std::string index = "ZTXA";
  PutInt(index, 2);
  PutInt(index, int32_t(styles.size()));
  for (size_t f = 0; f < styles.size(); ++f) {
    PutInt(index, styles[f].size);
    PutInt(index, styles[f].thickness);
    PutInt(index, styles[f].type);
    PutInt(index, int32_t(fonts[f].size()));
    for (const Glyph& g : fonts[f]) {
      for (int32_t v : {int32_t(g.cp), g.advance, g.width, g.mask.x0, g.mask.y0, g.mask.w, g.mask.h,
                        g.ax, g.ay}) {
        PutInt(index, v);
      }
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(index.data(), std::streamsize(index.size()));
  if (!out.good() || !WritePng(argv[1], kAtlasWidth, height, grey)) {
    std::fprintf(stderr, "web_atlas: cannot write the atlas\n");
    return 1;
  }
  std::printf("web_atlas: %zu glyphs in %zu fonts, %dx%d\n", cps.size(), styles.size(), kAtlasWidth,
              height);
  return 0;
}
