// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend's drawing: a 640x480 back buffer in memory, drawn into as the desktop's
// software renderer draws (the same copy, blend and brightness arithmetic), and handed to
// the page's canvas at each flip. Pictures are decoded by the page before the game starts
// (web/zelvane.js), unpremultiplied, into the pixels the desktop's decoder gives.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/kit_web_internal.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;
using kit::web;

namespace {

// Decoded pixels shared by every picture handle cut from them; pieces counts those handles, and a
// slot with no pieces and no pixels is free for the next load.
struct Texture {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB
  int pieces = 0;                // handles still using it
};
// A handle's rectangle within a texture; texture -1 marks a freed slot that AddPicture reuses.
struct Picture {
  int texture = -1;  // -1: a free handle
  int x = 0, y = 0, w = 0, h = 0;
};
std::vector<Texture> textures;
std::vector<Picture> pictures;
// The colour modulation for image draws; 0xffffff keeps Copy on the plain copy or blend path.
uint32_t image_bright = 0xffffff;
std::vector<uint8_t> canvas_rgba(size_t(kScreenW) * kScreenH * 4);

// clang-format off
EM_JS(int, WebPictureSize, (const char* path, int* w, int* h), {
  const p = Module.zelvanePictures && Module.zelvanePictures.get(UTF8ToString(path));
  if (!p) return 0;
  HEAP32[w >> 2] = p.width;
  HEAP32[h >> 2] = p.height;
  return 1;
});
// clang-format on
// clang-format off
EM_JS(void, WebPictureCopy, (const char* path, uint8_t* out), {
  const p = Module.zelvanePictures.get(UTF8ToString(path));
  HEAPU8.set(p.rgba, out);
});
// clang-format on
// clang-format off
EM_JS(void, WebPresent, (const uint8_t* rgba), {
  if (Module.zelvanePresent) Module.zelvanePresent(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4));
});
// clang-format on

}  // namespace

// Looks up the page's already decoded picture by its resolved path; a null name, an empty path, an
// unknown picture or a zero size fails, and on success rgba holds w*h*4 bytes.
bool kit::ReadPictureRgba(const char* name, int* w, int* h, std::vector<uint8_t>* rgba) {
  if (!name) return false;
  const std::string file = kit::FilePath(name);
  if (file.empty() || !WebPictureSize(file.c_str(), w, h) || *w <= 0 || *h <= 0) return false;
  rgba->resize(size_t(*w) * *h * 4);
  WebPictureCopy(file.c_str(), rgba->data());
  return true;
}

namespace {

// Repacks the page's RGBA bytes as 0xAARRGGBB: bytes 12 34 56 80 become 0x80123456.
int LoadTexture(const char* path) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!kit::ReadPictureRgba(path, &w, &h, &rgba)) return -1;
  Texture t;
  t.w = w;
  t.h = h;
  t.pixels.resize(size_t(w) * h);
  for (size_t i = 0; i < t.pixels.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    t.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  // The first slot emptied by KitFreeImage or a failed divided load is reused, so other textures
  // keep their indices.
  for (size_t i = 0; i < textures.size(); ++i) {
    if (textures[i].pieces == 0 && textures[i].pixels.empty()) {
      textures[i] = std::move(t);
      return int(i);
    }
  }
  textures.push_back(std::move(t));
  return int(textures.size()) - 1;
}

// Counts the handle against its texture, which KitFreeImage's decrement balances; the first freed
// handle is reused before the list grows.
int AddPicture(const Picture& picture) {
  ++textures[size_t(picture.texture)].pieces;
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].texture < 0) {
      pictures[i] = picture;
      return int(i);
    }
  }
  pictures.push_back(picture);
  return int(pictures.size()) - 1;
}

// Null for handles out of range or freed; every drawing and size call goes through here.
const Picture* FindPicture(int handle) {
  if (handle < 0 || handle >= int(pictures.size()) || pictures[handle].texture < 0) return nullptr;
  return &pictures[handle];
}

// SDL's per-pixel alpha blend of 32-bit pixels, two channels at a time as it computes them.
uint32_t Blend(uint32_t s, uint32_t d) {
  // Alpha 255 takes the source colour but keeps the destination's alpha. Otherwise red and blue
  // move together in one word and green in another: red 200 over 100 at alpha 128 gives 100 +
  // (100*128 >> 8) = 150.
  const uint32_t alpha = s >> 24;
  if (alpha == 0) return d;
  if (alpha == 255) return (s & 0x00ffffff) | (d & 0xff000000);
  uint32_t s1 = s & 0xff00ff, d1 = d & 0xff00ff;
  d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
  uint32_t s2 = s & 0xff00, d2 = d & 0xff00;
  d2 = (d2 + ((s2 - d2) * alpha >> 8)) & 0xff00;
  // alpha ^ 0xff is 255 - alpha, so the destination alpha grows by what the source leaves
  // uncovered.
  const uint32_t dalpha = alpha + (((d >> 24) * (alpha ^ 0xff)) >> 8);
  return d1 | d2 | (dalpha << 24);
}

// SDL's general blitter, used once a colour modulation is set: modulate, then blend by the
// premultiplied source.
uint32_t ModulatedBlend(uint32_t s, uint32_t d, uint32_t mod, bool blend) {
  // Each channel is scaled by mod/255 (red 200 at mod 128 gives 100); with blending on, the result
  // is premultiplied by the source alpha and laid over the destination by 255 - alpha.
  uint32_t sa = s >> 24, sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
  sr = sr * ((mod >> 16) & 0xff) / 255;
  sg = sg * ((mod >> 8) & 0xff) / 255;
  sb = sb * (mod & 0xff) / 255;
  if (!blend) return sa << 24 | sr << 16 | sg << 8 | sb;
  uint32_t da = d >> 24, dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
  if (sa < 255) {
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
  }
  dr = sr + ((255 - sa) * dr) / 255;
  dg = sg + ((255 - sa) * dg) / 255;
  db = sb + ((255 - sa) * db) / 255;
  da = sa + ((255 - sa) * da) / 255;
  return da << 24 | dr << 16 | dg << 8 | db;
}

// The source rectangle must already lie inside the texture (KitDrawImageRect cuts it); here only
// the destination is cut, and screen column x reads source column sx + (x - dx), or sx + w - 1 -
// (x - dx) mirrored.
void Copy(const Texture& t, int sx, int sy, int w, int h, int dx, int dy, bool blend, bool mirrored,
          uint32_t tint) {
  // Cut to the screen; the source moves with the cut (from the right when mirrored).
  const int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
  const int x1 = std::min(dx + w, kScreenW), y1 = std::min(dy + h, kScreenH);
  for (int y = y0; y < y1; ++y) {
    const uint32_t* src = &t.pixels[size_t(sy + y - dy) * t.w];
    uint32_t* dst = &web.back[size_t(y) * kScreenW];
    for (int x = x0; x < x1; ++x) {
      const int u = mirrored ? sx + (w - 1 - (x - dx)) : sx + (x - dx);
      const uint32_t s = src[u];
      // Any brightness other than white takes the general blitter, whether or not the draw blends.
      if (tint != 0xffffff) {
        dst[x] = ModulatedBlend(s, dst[x], tint, blend);
      } else {
        dst[x] = blend ? Blend(s, dst[x]) : s;
      }
    }
  }
}

// Filled pixels are always opaque: the colour's top byte is replaced by 0xff.
void Fill(int x, int y, int w, int h, uint32_t color) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, kScreenW), y1 = std::min(y + h, kScreenH);
  for (int row = y0; row < y1; ++row) {
    std::fill(&web.back[size_t(row) * kScreenW + x0], &web.back[size_t(row) * kScreenW + x1],
              0xff000000u | color);
  }
}

}  // namespace

namespace kit {

WebState web;

// The back buffer starts opaque black and the brightness unmodulated.
void DrawStart() {
  std::fill(std::begin(web.back), std::end(web.back), 0xff000000u);
  image_bright = 0xffffff;
}

// Every handle becomes invalid, as FindPicture then finds no pictures.
void DrawEnd() {
  textures.clear();
  pictures.clear();
}

// The canvas gets alpha 255 everywhere, whatever alpha blending left in the back buffer.
void Present() {
  for (size_t i = 0; i < size_t(kScreenW) * kScreenH; ++i) {
    const uint32_t p = web.back[i];
    uint8_t* out = &canvas_rgba[i * 4];
    out[0] = (p >> 16) & 0xff;
    out[1] = (p >> 8) & 0xff;
    out[2] = p & 0xff;
    out[3] = 255;
  }
  int px = 0, py = 0;
  // The pad's pointer goes into the canvas copy only, so the back buffer the game reads stays
  // untouched.
  if (PadPointer(&px, &py)) {
    for (int y = 0; y < kPadPointerRowCount; ++y) {
      // Each row ends at its NUL; a space is see-through, 'O' is white and any other character
      // black, and pixels past the right or bottom edge are skipped.
      for (int x = 0; kPadPointerRows[y][x]; ++x) {
        const char c = kPadPointerRows[y][x];
        if (c == ' ' || px + x >= kScreenW || py + y >= kScreenH) continue;
        uint8_t* out = &canvas_rgba[(size_t(py + y) * kScreenW + px + x) * 4];
        out[0] = out[1] = out[2] = c == 'O' ? 255 : 0;
      }
    }
  }
  WebPresent(canvas_rgba.data());
}

// Only mask bytes exactly equal to level are painted, in the colour's RGB with the back buffer's
// alpha kept; stride is the mask's bytes per row.
void BlendMask(int x, int y, const uint8_t* mask, int stride, int w, int h, uint8_t level,
               uint32_t color) {
  for (int row = 0; row < h; ++row) {
    const int sy = y + row;
    if (sy < 0 || sy >= kScreenH) continue;
    for (int col = 0; col < w; ++col) {
      const int sx = x + col;
      if (sx < 0 || sx >= kScreenW || mask[size_t(row) * stride + col] != level) continue;
      web.back[size_t(sy) * kScreenW + sx] =
          (web.back[size_t(sy) * kScreenW + sx] & 0xff000000u) | (color & 0xffffff);
    }
  }
}

}  // namespace kit

void KitClearScreen() {
  if (g.started) Fill(0, 0, kScreenW, kScreenH, 0);
}

// Each part is clamped to 0..255 and packed without alpha: (300, -5, 128) gives 0xff0080.
uint32_t KitMakeColor(int r, int g_, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return (c(r) << 16) | (c(g_) << 8) | c(b);
}

int KitLoadImage(const char* path) {
  const int t = LoadTexture(path);
  if (t < 0) return -1;
  return AddPicture(Picture{t, 0, 0, textures[size_t(t)].w, textures[size_t(t)].h});
}

// out is set to -1 first so a failure leaves no stale handles. Cells run row by row, xcount
// across: count 10, xcount 4, 32x16 cells need 3 rows, 128x48 pixels, and cell 5 sits at (32, 16).
// A texture too small is cleared for reuse.
int KitLoadDividedImage(const char* path, int count, int xcount, int ycount, int w, int h,
                        int* out) {
  if (!out || count <= 0) return -1;
  for (int i = 0; i < count; ++i) out[i] = -1;
  if (xcount <= 0 || ycount <= 0 || w <= 0 || h <= 0 || count > xcount * ycount) return -1;
  const int t = LoadTexture(path);
  if (t < 0) return -1;
  const int rows = (count + xcount - 1) / xcount;
  if (std::min(count, xcount) * w > textures[size_t(t)].w || rows * h > textures[size_t(t)].h) {
    textures[size_t(t)] = Texture{};
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    out[i] = AddPicture(Picture{t, (i % xcount) * w, (i / xcount) * h, w, h});
  }
  return 0;
}

// The texture is emptied when its last handle goes, which makes its slot reusable.
void KitFreeImage(int handle) {
  const Picture* im = FindPicture(handle);
  if (!im) return;
  Texture& t = textures[size_t(im->texture)];
  pictures[size_t(handle)] = Picture{};
  if (--t.pieces == 0) t = Texture{};
}

int KitImageSize(int handle, int* w, int* h) {
  const Picture* im = FindPicture(handle);
  if (!im) return -1;
  if (w) *w = im->w;
  if (h) *h = im->h;
  return 0;
}

// The whole picture, unmirrored.
void KitDrawImage(int x, int y, int handle, int transparent) {
  const Picture* im = FindPicture(handle);
  if (!im) return;
  KitDrawImageRect(x, y, 0, 0, im->w, im->h, handle, transparent, 0);
}

void KitDrawImageRect(int dx, int dy, int sx, int sy, int w, int h, int handle, int transparent,
                      int mirrored) {
  const Picture* im = FindPicture(handle);
  if (!im || !g.started) return;
  // The logged draw keeps the rectangle as asked, before any cutting, with the brightness then in
  // force.
  if (g.frame_log) {
    g.frame_images.push_back(
        KitImageDraw{handle, sx, sy, w, h, dx, dy, transparent != 0, mirrored != 0, image_bright});
  }
  // The source rectangle is cut to the picture, and the destination shifts by what was cut: sx =
  // -2, w = 10 draws from dx + 2. Mirrored, columns cut from the right move the start instead: sx
  // = 95, w = 10 on a 100-wide picture shifts by 5.
  const int x0 = std::max(sx, 0), y0 = std::max(sy, 0);
  const int x1 = std::min(sx + w, im->w), y1 = std::min(sy + h, im->h);
  if (x1 <= x0 || y1 <= y0) return;
  const int left = mirrored ? (sx + w - x1) : (x0 - sx);
  Copy(textures[size_t(im->texture)], im->x + x0, im->y + y0, x1 - x0, y1 - y0, dx + left,
       dy + (y0 - sy), transparent != 0, mirrored != 0, image_bright);
}

void KitSetDrawBright(int r, int g_, int b) {
  image_bright = KitMakeColor(r, g_, b);
}

// x2 and y2 are one past the box; swapped corners are put in order, and a box two pixels thin or
// less is filled whole.
void KitDrawBox(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
  if (!g.started) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  if (filled || w <= 2 || h <= 2) {
    Fill(x1, y1, w, h, color);
    return;
  }
  Fill(x1, y1, w, 1, color);
  Fill(x1, y2 - 1, w, 1, color);
  // The sides skip the top and bottom rows, which the two lines above already drew.
  Fill(x1, y1 + 1, 1, h - 2, color);
  Fill(x2 - 1, y1 + 1, 1, h - 2, color);
}

// Only headless runs after start can read; the result is 0xRRGGBB, or -1.
int32_t KitReadPixel(int x, int y) {
  if (!g.headless || !g.started || x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return -1;
  return static_cast<int32_t>(web.back[size_t(y) * kScreenW + x] & 0xffffff);
}

// Pictures of frames are the desktop replay's business; the page takes its own screenshots.
int KitSaveScreenPng(const char*) {
  return -1;
}
