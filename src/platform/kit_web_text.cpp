// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend's texts, drawn from the atlas the build renders with the desktop's own
// text code (tools/web_atlas): each glyph's outline and fill pixels and its advance, so that
// a text composed here is the desktop's pixel for pixel (the build checks every text of the
// catalogue that way). Every outline of a text is drawn before every fill, as the desktop
// lays its fill over its outline.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kit_web_internal.h"

using kit::g;

namespace {

struct Glyph {
  int32_t cp, advance, width, x0, y0, w, h, ax, ay;  // width: the desktop's measure alone
};
struct AtlasFont {
  int size, thickness, type;
  std::vector<Glyph> glyphs;  // by code point
};
std::vector<AtlasFont> atlas_fonts;
std::vector<uint8_t> atlas;  // 0 none, 128 outline, 255 fill
int atlas_w = 0, atlas_h = 0;

struct Font {
  int atlas_font;  // -1: no such font in the atlas (draws nothing, still logs)
  bool edge;
};
std::vector<Font> fonts;
int raster_count = 0;

bool ReadIndex(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  std::fclose(f);
  size_t at = 0;
  auto get = [&](int32_t* v) {
    if (at + 4 > bytes.size()) return false;
    *v = int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 |
                 uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24);
    at += 4;
    return true;
  };
  int32_t magic = 0, version = 0, count = 0;
  if (!get(&magic) || std::memcmp(bytes.data(), "ZTXA", 4) != 0 || !get(&version) || version != 2 ||
      !get(&count) || count < 0 || count > 64) {
    return false;
  }
  for (int f = 0; f < count; ++f) {
    AtlasFont font{};
    int32_t glyphs = 0;
    if (!get(&font.size) || !get(&font.thickness) || !get(&font.type) || !get(&glyphs) ||
        glyphs < 0 || size_t(glyphs) > bytes.size() / 36) {
      return false;
    }
    for (int i = 0; i < glyphs; ++i) {
      Glyph gl{};
      for (int32_t* v :
           {&gl.cp, &gl.advance, &gl.width, &gl.x0, &gl.y0, &gl.w, &gl.h, &gl.ax, &gl.ay}) {
        if (!get(v)) return false;
      }
      // A glyph must lie inside the atlas picture.
      if (gl.w < 0 || gl.h < 0 || gl.ax < 0 || gl.ay < 0 || gl.ax + gl.w > atlas_w ||
          gl.ay + gl.h > atlas_h) {
        return false;
      }
      font.glyphs.push_back(gl);
    }
    std::sort(font.glyphs.begin(), font.glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.cp < b.cp; });
    atlas_fonts.push_back(std::move(font));
  }
  return true;
}

void LoadAtlas() {
  atlas_fonts.clear();
  atlas.clear();
  std::vector<uint8_t> rgba;
  if (!kit::ReadPictureRgba("text_atlas.png", &atlas_w, &atlas_h, &rgba)) return;
  // The picture is grey: its red channel is the mask.
  atlas.resize(size_t(atlas_w) * atlas_h);
  for (size_t i = 0; i < atlas.size(); ++i) atlas[i] = rgba[i * 4];
  if (!ReadIndex(kit::FilePath("text_atlas.idx"))) {
    std::fprintf(stderr, "zelvane: the text atlas cannot be read; texts are not drawn\n");
    atlas_fonts.clear();
  }
}

const Glyph* FindGlyph(const AtlasFont& font, int32_t cp) {
  auto it = std::lower_bound(font.glyphs.begin(), font.glyphs.end(), cp,
                             [](const Glyph& a, int32_t c) { return a.cp < c; });
  return it != font.glyphs.end() && it->cp == cp ? &*it : nullptr;
}

// Decodes one UTF-8 character at s; -1 for a bad sequence (skipped a byte at a time).
int32_t NextCodePoint(const char*& s) {
  const auto c = static_cast<unsigned char>(*s++);
  const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (n < 0) return -1;
  int32_t cp = n == 0 ? c : c & (0x3f >> n);
  for (int k = 0; k < n; ++k) {
    if ((static_cast<unsigned char>(*s) & 0xc0) != 0x80) return -1;
    cp = (cp << 6) | (*s++ & 0x3f);
  }
  return cp;
}

void Compose(int x, int y, const char* utf8, const AtlasFont& font, uint8_t level, uint32_t color) {
  int pen = 0;
  for (const char* s = utf8; *s;) {
    const int32_t cp = NextCodePoint(s);
    const Glyph* gl = cp >= 0 ? FindGlyph(font, cp) : nullptr;
    if (!gl) continue;
    if (gl->w > 0) {
      kit::BlendMask(x + pen + gl->x0, y + gl->y0, &atlas[size_t(gl->ay) * atlas_w + gl->ax],
                     atlas_w, gl->w, gl->h, level, color);
    }
    pen += gl->advance;
  }
}

}  // namespace

namespace kit {

void TextStart() {
  raster_count = 0;
  LoadAtlas();
}

void TextEnd() {
  fonts.clear();
  g.default_font = -1;
  g.default_font_tried = false;
}

}  // namespace kit

int KitCreateFont(const char*, int size, int thickness, int type) {
  if (!g.started) return -1;
  if (size <= 0) size = 16;
  // Every face name comes to the one Japanese gothic the atlas was drawn with.
  Font font{-1, type == KIT_FONT_EDGE};
  for (size_t i = 0; i < atlas_fonts.size(); ++i) {
    const AtlasFont& a = atlas_fonts[i];
    if (a.size == size && (a.thickness >= 7) == (thickness >= 7) &&
        (a.type == KIT_FONT_EDGE) == font.edge) {
      font.atlas_font = int(i);
    }
  }
  if (font.atlas_font < 0) {
    std::fprintf(stderr, "zelvane: no %d px font in the text atlas\n", size);
  }
  fonts.push_back(font);
  return static_cast<int>(fonts.size()) - 1;
}

void KitDrawText(int x, int y, const char* utf8, uint32_t color, int font, uint32_t edge_color) {
  if (font < 0 || font >= int(fonts.size()) || !utf8 || !g.started) return;
  if (g.frame_log) g.frame_texts.Add(utf8);
  const Font& f = fonts[size_t(font)];
  if (!*utf8 || f.atlas_font < 0) return;
  const AtlasFont& a = atlas_fonts[size_t(f.atlas_font)];
  if (f.edge) Compose(x, y, utf8, a, 128, edge_color);
  Compose(x, y, utf8, a, 255, color);
}

// The desktop's measure: the pen's way to the last glyph, and that glyph's own measure (its
// ink may reach past its advance; an edge adds a pixel each side). web_atlas checks it on
// every text of the catalogue.
int KitTextWidth(const char* utf8, int font) {
  if (font < 0 || font >= int(fonts.size()) || !utf8 || !*utf8) return 0;
  const Font& f = fonts[size_t(font)];
  if (f.atlas_font < 0) return 0;
  const AtlasFont& a = atlas_fonts[size_t(f.atlas_font)];
  int pen = 0, w = 0;
  for (const char* s = utf8; *s;) {
    const int32_t cp = NextCodePoint(s);
    const Glyph* gl = cp >= 0 ? FindGlyph(a, cp) : nullptr;
    if (!gl) continue;
    w = pen + gl->width;
    pen += gl->advance;
  }
  return w;
}

int KitTextRasterCount() {
  return raster_count;
}
