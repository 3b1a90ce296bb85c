// The window without a GPU. Where GL is a software rasteriser (a virtual display, a VM, a
// remote desktop), scaling the picture through it costs far more than a plain copy, and the
// GL context alone costs about 0.1 s and 60 MB. There the back buffer is a software-rendered
// surface, as headless, and the present enlarges it by a whole multiple straight into the
// window's own pixels, only the rows that differ from what the window shows.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/kit_internal.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;

namespace {

constexpr int kMaxBands = 8;  // changed row bands sent to the window per present

struct SoftPresent {
  bool on = false;
  const SDL_Surface* last_out = nullptr;  // the window surface last drawn into, and its size
  int last_w = 0, last_h = 0;
  kit::RowBand pointer_rows{0, 0};  // the picture rows the pointer was drawn over
} soft;

// Paints the window outside the picture black: the bars of a letterbox.
void FillBars(SDL_Surface* out, const SDL_Rect& picture) {
  const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
  const int below = picture.y + picture.h, right = picture.x + picture.w;
  const SDL_Rect bars[4] = {{0, 0, out->w, picture.y},
                            {0, below, out->w, out->h - below},
                            {0, picture.y, picture.x, picture.h},
                            {right, picture.y, out->w - right, picture.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, black);
  }
}

// Row y of the picture, k times its size, into the k window rows starting at `first`.
void ScaleRow(const uint32_t* src, int w, uint8_t* first, int pitch, int k) {
  if (k == 2) {
    uint8_t* second = first + pitch;
    for (int x = 0; x < w; ++x) {
      const uint64_t pair = src[x] * 0x100000001ULL;
      std::memcpy(first + 8 * x, &pair, 8);  // rows need not be 8-byte aligned
      std::memcpy(second + 8 * x, &pair, 8);
    }
    return;
  }
  auto* dst = reinterpret_cast<uint32_t*>(first);
  if (k == 1) {
    std::memcpy(dst, src, static_cast<size_t>(w) * 4);
  } else {
    for (int x = 0; x < w; ++x) std::fill_n(dst + x * k, k, src[x]);
  }
  for (int r = 1; r < k; ++r) std::memcpy(first + r * pitch, first, static_cast<size_t>(w) * k * 4);
}

// Whether the window row at `shown` (k times the picture's size) shows row `src`: compared in
// runs of 64 pixels, so a changed row is found at its first changed run.
bool RowShown(const uint32_t* src, int w, const uint8_t* shown, int k, uint32_t visible) {
  constexpr int kRun = 64;
  if (k == 2) {
    const uint64_t mask = visible * 0x100000001ULL;
    for (int x0 = 0; x0 < w; x0 += kRun) {
      uint64_t diff = 0;
      for (int x = x0, end = std::min(w, x0 + kRun); x < end; ++x) {
        uint64_t pair;
        std::memcpy(&pair, shown + 8 * x, 8);
        diff |= (pair ^ (src[x] * 0x100000001ULL)) & mask;
      }
      if (diff) return false;
    }
    return true;
  }
  for (int x0 = 0; x0 < w; x0 += kRun) {
    uint32_t diff = 0;
    for (int x = x0, end = std::min(w, x0 + kRun); x < end; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, shown + 4 * x * k, 4);
      diff |= (pixel ^ src[x]) & visible;
    }
    if (diff) return false;
  }
  return true;
}

}  // namespace

namespace kit {

bool SoftwareRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = get_string ? reinterpret_cast<const char*>(get_string(0x1F01)) : nullptr;
  if (!name) return false;  // GL_RENDERER unknown: trust the GPU
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(name, rasteriser)) return true;
  }
  return false;
}

bool StartSoftPresent() {
  // Without this SDL gives the window's pixels through a GL texture, which is what we avoid.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(g.window)) return false;
  g.surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (g.surface) g.renderer = SDL_CreateSoftwareRenderer(g.surface);
  if (!g.renderer) {
    if (g.surface) SDL_FreeSurface(g.surface);
    g.surface = nullptr;
    return false;
  }
  SDL_SetSurfaceBlendMode(g.surface, SDL_BLENDMODE_NONE);
  soft = SoftPresent{};
  soft.on = true;
  return true;
}

bool SoftPresenting() {
  return soft.on;
}

void SoftPresentEnd() {
  soft = SoftPresent{};
}

void PresentSoft(bool full, bool pointer_shown, int px, int py) {
  SDL_Surface* out = SDL_GetWindowSurface(g.window);
  if (!out) {
    PaceBeforePresent();
    return;
  }
  full = full || out != soft.last_out || out->w != soft.last_w || out->h != soft.last_h;
  soft.last_out = out;
  soft.last_w = out->w;
  soft.last_h = out->h;
  SDL_Rect dst = Letterbox(out->w, out->h, true);
  const int k = dst.w / kScreenW;
  const Uint32 format = out->format->format;
  const bool whole = k >= 1 && dst.w == k * kScreenW && dst.h == k * kScreenH &&
                     (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
  // Only the rows that differ from what the window shows are scaled and sent to it (walking,
  // that is a band around the character and the timer, or the whole picture while the view
  // scrolls), plus the rows the pointer covered and covers: it is drawn over the picture, not
  // into it.
  RowBand bands[kMaxBands + 2];
  int n = 0;
  if (full) FillBars(out, dst);
  if (whole) {
    // A window without alpha keeps whatever is in the top byte: only the colour shows.
    const uint32_t visible = format == SDL_PIXELFORMAT_ARGB8888 ? 0xffffffffu : 0x00ffffffu;
    n = ScaleChangedRows(g.surface, out, dst, k, visible, full, bands, kMaxBands);
  } else if (dst.w > 0 && dst.h > 0) {
    SDL_BlitScaled(g.surface, nullptr, out, &dst);
  }
  const SDL_Surface* pointer = PadPointerPicture();
  const RowBand pointer_rows = pointer_shown && pointer
                                   ? RowBand{py, std::min(py + pointer->h + 1, kScreenH)}
                                   : RowBand{0, 0};
  for (const RowBand& rows : {soft.pointer_rows, pointer_rows}) {
    if (rows.end <= rows.first || !whole) continue;
    ScaleWhole(g.surface, out, dst, k, rows.first, rows.end);
    bands[n++] = rows;
  }
  soft.pointer_rows = pointer_rows;
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (pointer_shown && pointer && dst.w > 0) {
    const double scale = dst.w / double(kScreenW);
    SDL_Rect at{dst.x + static_cast<int>(px * scale), dst.y + static_cast<int>(py * scale),
                std::max(1, static_cast<int>(std::lround(pointer->w * scale))),
                std::max(1, static_cast<int>(std::lround(pointer->h * scale)))};
    SDL_SetClipRect(out, &dst);  // the bars are only redrawn with a full present
    SDL_BlitScaled(const_cast<SDL_Surface*>(pointer), nullptr, out, &at);
    SDL_SetClipRect(out, nullptr);
  }
  PaceBeforePresent();
  if (full) {
    SDL_UpdateWindowSurface(g.window);
  } else if (!whole) {
    SDL_UpdateWindowSurfaceRects(g.window, &dst, 1);
  } else if (n > 0) {
    SDL_Rect rects[kMaxBands + 2];
    for (int i = 0; i < n; ++i) {
      rects[i] =
          SDL_Rect{dst.x, dst.y + bands[i].first * k, dst.w, (bands[i].end - bands[i].first) * k};
    }
    SDL_UpdateWindowSurfaceRects(g.window, rects, n);
  }
  PacePresented();
}

void ScaleWhole(const SDL_Surface* from, SDL_Surface* out, const SDL_Rect& at, int k, int first,
                int end) {
  if (end < 0 || end > from->h) end = from->h;
  for (int y = std::max(first, 0); y < end; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                        y * from->pitch);
    auto* row = static_cast<uint8_t*>(out->pixels) + (at.y + y * k) * out->pitch + at.x * 4;
    ScaleRow(src, from->w, row, out->pitch, k);
  }
}

int ScaleChangedRows(const SDL_Surface* from, SDL_Surface* out, const SDL_Rect& at, int k,
                     uint32_t visible, bool all, RowBand* bands, int max) {
  constexpr int kJoinGap = 8;  // fewer, larger updates: a few unchanged rows cost less
  int n = 0;
  for (int y = 0; y < from->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                        y * from->pitch);
    auto* row = static_cast<uint8_t*>(out->pixels) + (at.y + y * k) * out->pitch + at.x * 4;
    if (!all && RowShown(src, from->w, row, k, visible)) continue;
    ScaleRow(src, from->w, row, out->pitch, k);
    if (n > 0 && (y - bands[n - 1].end < kJoinGap || n == max)) {
      bands[n - 1].end = y + 1;
    } else if (max > 0) {
      bands[n++] = RowBand{y, y + 1};
    }
  }
  return n;
}

}  // namespace kit
