// SPDX-License-Identifier: GPL-3.0-or-later
// The window without a GPU. Where GL is a software rasteriser (a virtual display, a VM, a
// remote desktop), scaling the picture through it costs far more than a plain copy, and the
// GL context alone costs about 0.1 s and 60 MB. There the back buffer is a software-rendered
// surface, as headless, and the present enlarges it by a whole multiple straight into the
// window's own pixels, only the rows that differ from what the window shows.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/kit_internal.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;
using kit::sdl;

namespace {

constexpr int kMaxBands = 8;  // changed row bands sent to the window per present

struct SoftPresent {
  bool on = false;
  const SDL_Surface* last_out = nullptr;  // the window surface last drawn into, and its size
  int last_w = 0, last_h = 0;
  std::vector<uint32_t> shown;      // the picture last presented, to find the rows that changed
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
    int x = 0;
#if defined(__SSE2__)
    // Four pixels in, eight out to each of the two rows.
    for (; x + 4 <= w; x += 4) {
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      const __m128i low = _mm_unpacklo_epi32(four, four), high = _mm_unpackhi_epi32(four, four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(first + 8 * x), low);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(first + 8 * x + 16), high);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(second + 8 * x), low);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(second + 8 * x + 16), high);
    }
#endif
    for (; x < w; ++x) {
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
  SDL_Surface* out = SDL_GetWindowSurface(sdl.window);
  if (!out) return false;
  // The window's pixels are touched once now, while it is hidden, and not by the first present
  // the player waits for.
  SDL_FillRect(out, nullptr, 0);
  sdl.surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (sdl.surface) sdl.renderer = SDL_CreateSoftwareRenderer(sdl.surface);
  if (!sdl.renderer) {
    if (sdl.surface) SDL_FreeSurface(sdl.surface);
    sdl.surface = nullptr;
    return false;
  }
  SDL_SetSurfaceBlendMode(sdl.surface, SDL_BLENDMODE_NONE);
  soft = SoftPresent{};
  soft.on = true;
  soft.shown.assign(static_cast<size_t>(kScreenW) * kScreenH, 0);
  return true;
}

bool SoftPresenting() {
  return soft.on;
}

void SoftPresentEnd() {
  soft = SoftPresent{};
}

void PresentSoft(bool full, bool pointer_shown, int px, int py) {
  SDL_Surface* out = SDL_GetWindowSurface(sdl.window);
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
  // Only the rows that changed since the last present are scaled and sent to the window (walking,
  // that is a band around the character and the timer, or the whole picture while the view
  // scrolls), plus the rows the pointer covered and covers: it is drawn over the picture, not
  // into it.
  RowBand bands[kMaxBands + 2];
  int n = 0;
  if (full) FillBars(out, dst);
  if (whole) {
    n = ScaleChangedRows(sdl.surface, soft.shown.data(), out, dst, k, full, bands, kMaxBands);
  } else if (dst.w > 0 && dst.h > 0) {
    std::memcpy(soft.shown.data(), sdl.surface->pixels, soft.shown.size() * 4);
    SDL_BlitScaled(sdl.surface, nullptr, out, &dst);
  }
  const SDL_Surface* pointer = PadPointerPicture();
  const RowBand pointer_rows = pointer_shown && pointer
                                   ? RowBand{py, std::min(py + pointer->h + 1, kScreenH)}
                                   : RowBand{0, 0};
  for (const RowBand& rows : {soft.pointer_rows, pointer_rows}) {
    if (rows.end <= rows.first || !whole) continue;
    ScaleWhole(sdl.surface, out, dst, k, rows.first, rows.end);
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
    SDL_UpdateWindowSurface(sdl.window);
  } else if (!whole) {
    SDL_UpdateWindowSurfaceRects(sdl.window, &dst, 1);
  } else if (n > 0) {
    SDL_Rect rects[kMaxBands + 2];
    for (int i = 0; i < n; ++i) {
      rects[i] =
          SDL_Rect{dst.x, dst.y + bands[i].first * k, dst.w, (bands[i].end - bands[i].first) * k};
    }
    SDL_UpdateWindowSurfaceRects(sdl.window, rects, n);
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

int ScaleChangedRows(const SDL_Surface* from, uint32_t* shown, SDL_Surface* out, const SDL_Rect& at,
                     int k, bool all, RowBand* bands, int max) {
  constexpr int kJoinGap = 8;  // fewer, larger updates: a few unchanged rows cost less
  const size_t row_bytes = static_cast<size_t>(from->w) * 4;
  int n = 0;
  for (int y = 0; y < from->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                        y * from->pitch);
    uint32_t* copy = shown + static_cast<size_t>(y) * from->w;
    if (!all && std::memcmp(src, copy, row_bytes) == 0) continue;
    std::memcpy(copy, src, row_bytes);
    auto* row = static_cast<uint8_t*>(out->pixels) + (at.y + y * k) * out->pitch + at.x * 4;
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
