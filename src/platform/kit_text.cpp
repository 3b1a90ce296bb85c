// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts through fontconfig and SDL_ttf; rendered texts kept in a bounded cache.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <iterator>
#include <list>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "platform/kit_internal.h"
#include "platform/kit_testing.h"

using kit::g;
using kit::sdl;

namespace {

struct FaceFile {
  std::string path;
  int index = 0;
};

struct Font {
  TTF_Font* fill = nullptr;
  TTF_Font* outline = nullptr;  // edged fonts: the same face with a 1-pixel outline, set once
  // Loaded ahead (KitSetLoadAhead): what KitCreateFont was asked, until the face is opened.
  bool waiting = false;
  std::string face;
  int size = 0, thickness = 0, type = 0;
};

std::vector<Font> fonts;
bool ttf_ready = false;
int raster_count = 0;

// ---- faces ---------------------------------------------------------------------------------

bool FamilyMatches(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  }
  return false;
}

bool SupportsJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

// The best installed face for a pattern; `accept` filters the match.
template <class Accept>
bool MatchFace(FcPattern* pattern, Accept accept, FaceFile* out) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return false;
  bool ok = false;
  FcChar8* file = nullptr;
  if (accept(font) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
    out->path = reinterpret_cast<const char*>(file);
    out->index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &out->index);
    ok = true;
  }
  FcPatternDestroy(font);
  return ok;
}

bool FindFamily(const char* family, FaceFile* out) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  return MatchFace(
      p, [&](FcPattern* f) { return FamilyMatches(f, family); }, out);
}

// IPAGothic first, then another Japanese face, then any face.
bool FindDefaultFace(FaceFile* out) {
  static FaceFile cached;
  static int state = 0;  // 0 unknown, 1 found, -1 none
  if (state == 0) {
    state = -1;
    for (const char* family : {"IPAGothic", "IPAexGothic", "IPAPGothic"}) {
      if (FindFamily(family, &cached)) {
        state = 1;
        break;
      }
    }
    if (state < 0) {
      FcPattern* p = FcPatternCreate();
      FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
      if (MatchFace(p, SupportsJapanese, &cached)) state = 1;
    }
    if (state < 0) {
      FcPattern* p = FcPatternCreate();
      if (MatchFace(
              p, [](FcPattern*) { return true; }, &cached))
        state = 1;
    }
  }
  if (state > 0) *out = cached;
  return state > 0;
}

// fontconfig's set-up takes tens of milliseconds; the default face is looked for on a thread
// of its own while the window opens and the pictures load. Fonts wait for it.
// A program that ends without KitEnd still waits for it rather than terminating.
struct FaceSearch {
  std::thread thread;
  void Wait() {
    if (thread.joinable()) thread.join();
  }
  ~FaceSearch() { Wait(); }
} face_search;

void WaitForFaceSearch() {
  face_search.Wait();
}

bool IsMsGothic(const char* face) {
  static const char* const names[] = {"ＭＳ ゴシック", "MS Gothic", "ＭＳ Ｐゴシック",
                                      "MS PGothic",    "ＭＳ 明朝", "MS Mincho"};
  for (const char* n : names) {
    if (std::strcmp(face, n) == 0) return true;
  }
  return false;
}

bool FindFace(const char* face, FaceFile* out) {
  if (face && *face && !IsMsGothic(face) && FindFamily(face, out)) return true;
  return FindDefaultFace(out);
}

// The faces of a font, or false; a face file that will not open leaves the font unknown.
bool OpenFont(const char* face, int size, int thickness, int type, Font* font) {
  WaitForFaceSearch();
  FaceFile file;
  if (!FindFace(face, &file)) return false;
  if (size <= 0) size = 16;
  int style = thickness >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  font->fill = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
  if (!font->fill) return false;
  TTF_SetFontStyle(font->fill, style);
  if (type == KIT_FONT_EDGE) {
    font->outline = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!font->outline) {
      TTF_CloseFont(font->fill);
      font->fill = nullptr;
      return false;
    }
    TTF_SetFontStyle(font->outline, style);
    TTF_SetFontOutline(font->outline, 1);
  }
  return true;
}

void OpenWaiting(Font& font) {
  font.waiting = false;
  OpenFont(font.face.empty() ? nullptr : font.face.c_str(), font.size, font.thickness, font.type,
           &font);
}

Font* FindFont(int handle) {
  if (handle < 0 || handle >= static_cast<int>(fonts.size())) return nullptr;
  if (fonts[handle].waiting) OpenWaiting(fonts[handle]);
  if (!fonts[handle].fill) return nullptr;
  return &fonts[handle];
}

// ---- the text cache ----------------------------------------------------------------------

// The busiest screen draws 83 texts, under 0.4 MB of them, a frame; this bounds a frame that
// draws more.
constexpr size_t kCacheEntries = 128;
constexpr size_t kCacheBytes = 1u << 20;

struct CachedText {
  std::string key;
  SDL_Texture* texture;
  int w, h;    // the text's picture, at the texture's top left
  int tw, th;  // the texture's
  int used;    // the frame it was last drawn in
  bool fresh;  // drawn in one frame only, so far
};
// Texts drawn again after they were rasterised; front: most recently used.
std::list<CachedText> lru;
// Texts drawn once so far, oldest first. A text drawn with a new value every frame (the timer)
// lives here a frame and gives its texture to the next value, instead of pushing every
// screen's texts out of the cache.
std::list<CachedText> fresh;
std::unordered_map<std::string, std::list<CachedText>::iterator> cache_index;
size_t cache_bytes = 0;

// Texts are kept in textures of a few sizes, each at most half again as wide as its text, and
// a new text takes over the texture of one not drawn this frame before another is made: the
// textures stay as many as the busiest screen draws, and a long session's texts replacing each
// other allocate nothing.
constexpr int kSizedW = 1024, kSizedH = 32;  // a larger text gets a texture of its own size

// The texture size for a text of w x h: 32, 48, 64, 96, 128, ... wide, a multiple of 4 high.
SDL_Point TextureSize(int w, int h) {
  if (w > kSizedW || h > kSizedH) return {w, h};
  int p = 32;
  while (p < w && p + p / 2 < w) p *= 2;
  return {p < w ? p + p / 2 : p, (h + 3) / 4 * 4};
}

size_t TextureBytes(int tw, int th) {
  return static_cast<size_t>(tw) * th * 4;
}

using Entry = std::list<CachedText>::iterator;

// The texture of `it`, out of the cache.
SDL_Texture* Release(std::list<CachedText>& from, Entry it) {
  SDL_Texture* texture = it->texture;
  cache_bytes -= TextureBytes(it->tw, it->th);
  cache_index.erase(it->key);
  from.erase(it);
  return texture;
}

void Evict(std::list<CachedText>& from, Entry it) {
  kit::FlushDraws();  // a draw of this frame may still use the texture
  SDL_DestroyTexture(Release(from, it));
}

bool CacheFull(size_t adding) {
  return lru.size() + fresh.size() >= kCacheEntries || cache_bytes + adding > kCacheBytes;
}

// Room for a texture of `bytes`: texts drawn once in an earlier frame go first, then the least
// recently used, and the oldest of this frame's own only when nothing else is left.
void MakeRoom(size_t bytes) {
  for (auto it = fresh.begin(); it != fresh.end() && CacheFull(bytes);) {
    auto next = std::next(it);
    if (it->used != g.frame) Evict(fresh, it);
    it = next;
  }
  while (!lru.empty() && CacheFull(bytes)) Evict(lru, std::prev(lru.end()));
  while (!fresh.empty() && CacheFull(bytes)) Evict(fresh, fresh.begin());
}

// A texture of tw x th: that of a text not drawn this frame (one drawn once before this frame
// first, then the least recently drawn), else a new one. Not drawn this frame, no draw still
// waiting uses it.
SDL_Texture* TakeTexture(int tw, int th) {
  auto same = [&](const CachedText& t) { return t.used != g.frame && t.tw == tw && t.th == th; };
  for (auto it = fresh.begin(); it != fresh.end(); ++it) {
    if (same(*it)) return Release(fresh, it);
  }
  for (auto it = lru.rbegin(); it != lru.rend(); ++it) {
    if (same(*it)) return Release(lru, std::prev(it.base()));
  }
  MakeRoom(TextureBytes(tw, th));
  SDL_Texture* t =
      SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void ClearCache() {
  while (!lru.empty()) Evict(lru, lru.begin());
  while (!fresh.empty()) Evict(fresh, fresh.begin());
}

// Hard-edged glyphs: every pixel is either the colour or nothing, so drawing a text again
// over itself changes no pixel (screens that redraw a text every frame without clearing
// look the same in the window, which skips unchanged frames, and in a replay).
SDL_Surface* RenderHard(TTF_Font* font, const char* utf8, uint32_t color) {
  const SDL_Color c{Uint8(color >> 16), Uint8(color >> 8), Uint8(color), 255};
  SDL_Surface* solid = TTF_RenderUTF8_Solid(font, utf8, c);
  if (!solid) return nullptr;
  // The palette's colour key becomes alpha 0 in the conversion.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(solid, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(solid);
  return argb;
}

SDL_Surface* Rasterise(const Font& font, const char* utf8, uint32_t color, uint32_t edge) {
  SDL_Surface* fill = RenderHard(font.fill, utf8, color);
  if (!fill || !font.outline) return fill;
  SDL_Surface* outline = RenderHard(font.outline, utf8, edge);
  if (!outline) return fill;
  // The outline glyphs are the fill glyphs grown by one pixel on every side.
  SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
  SDL_Rect at{1, 1, fill->w, fill->h};
  SDL_BlitSurface(fill, nullptr, outline, &at);
  SDL_FreeSurface(fill);
  return outline;
}

const CachedText* Lookup(int handle, const Font& font, const char* utf8, uint32_t color,
                         uint32_t edge) {
  if (!font.outline) edge = 0;
  static std::string key;  // its memory is kept: a text drawn again allocates nothing
  key.clear();
  key.append(reinterpret_cast<const char*>(&handle), sizeof handle);
  key.append(reinterpret_cast<const char*>(&color), sizeof color);
  key.append(reinterpret_cast<const char*>(&edge), sizeof edge);
  key.append(utf8);
  auto found = cache_index.find(key);
  if (found != cache_index.end()) {
    CachedText& text = *found->second;
    lru.splice(lru.begin(), text.fresh ? fresh : lru, found->second);
    text.fresh = false;
    text.used = g.frame;
    return &text;
  }
  SDL_Surface* s = Rasterise(font, utf8, color, edge);
  if (!s) return nullptr;
  ++raster_count;
  const int w = s->w, h = s->h;
  const SDL_Point size = TextureSize(w, h);
  SDL_Texture* t = TakeTexture(size.x, size.y);
  const SDL_Rect at{0, 0, w, h};
  if (t && SDL_UpdateTexture(t, &at, s->pixels, s->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  fresh.push_back(CachedText{key, t, w, h, size.x, size.y, g.frame, true});
  cache_index[key] = std::prev(fresh.end());
  cache_bytes += TextureBytes(size.x, size.y);
  return &fresh.back();
}

}  // namespace

namespace kit {

bool OpenNextFontAhead() {
  for (Font& font : fonts) {
    if (font.waiting) {
      OpenWaiting(font);
      return true;
    }
  }
  return false;
}

void TextPrepare() {
  if (face_search.thread.joinable()) return;
  try {
    face_search.thread = std::thread([] {
      FaceFile unused;
      FindDefaultFace(&unused);
    });
  } catch (const std::system_error&) {
    // No thread: the first font looks for the face itself.
  }
}

void TextStart() {
  ttf_ready = TTF_Init() == 0;
  raster_count = 0;
}

void TextEnd() {
  WaitForFaceSearch();
  ClearCache();
  for (Font& f : fonts) {
    if (f.fill) TTF_CloseFont(f.fill);
    if (f.outline) TTF_CloseFont(f.outline);
  }
  fonts.clear();
  g.default_font = -1;
  g.default_font_tried = false;
  if (ttf_ready) TTF_Quit();
  ttf_ready = false;
}

}  // namespace kit

int KitCreateFont(const char* face, int size, int thickness, int type) {
  if (!ttf_ready) return -1;
  Font font;
  if (g.load_ahead && !g.headless) {
    font.waiting = true;
    font.face = face ? face : "";
    font.size = size;
    font.thickness = thickness;
    font.type = type;
  } else if (!OpenFont(face, size, thickness, type, &font)) {
    return -1;
  }
  fonts.push_back(font);
  return static_cast<int>(fonts.size()) - 1;
}

void KitDrawText(int x, int y, const char* utf8, uint32_t color, int font, uint32_t edge_color) {
  const Font* f = FindFont(font);
  if (!f || !utf8 || !sdl.renderer) return;
  if (g.frame_log) g.frame_texts.Add(utf8);  // the log serves replays and tests
  if (!*utf8) return;
  const CachedText* text = Lookup(font, *f, utf8, color, edge_color);
  if (!text) return;
  const SDL_Rect src{0, 0, text->w, text->h};
  const SDL_Rect dst{x, y, text->w, text->h};
  kit::DrawTexture(text->texture, &src, dst, true, false);
}

int KitTextWidth(const char* utf8, int font) {
  const Font* f = FindFont(font);
  if (!f || !utf8 || !*utf8) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f->fill, utf8, &w, &h) != 0) return 0;
  return f->outline ? w + 2 : w;  // the edge adds a pixel on each side
}

int KitTextRasterCount() {
  return raster_count;
}

int KitTextTextureCount() {
  return static_cast<int>(lru.size() + fresh.size());
}
