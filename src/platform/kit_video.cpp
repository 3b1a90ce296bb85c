// SPDX-License-Identifier: GPL-3.0-or-later
// The back buffer and the window: making them (the renderer chosen, or the window without a
// GPU of kit_soft_present.cpp), presenting a frame letterboxed with the pad's pointer over
// it, the window's size and full screen, and window points in game coordinates.
#include <algorithm>
#include <cmath>

#include "platform/kit_internal.h"
#include "platform/kit_png.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;
using kit::sdl;

namespace {

// ---- window size --------------------------------------------------------------------------

constexpr int kMaxWindowScale = 8;
int created_w = 0, created_h = 0;    // the window's first size
int windowed_w = 0, windowed_h = 0;  // its size before it went full screen

// ---- the pad's pointer ----------------------------------------------------------------------

SDL_Texture* pointer_texture = nullptr;  // made on first use

// The window is made hidden and shown with its first picture, so a player never watches it
// stand empty while that picture loads.
void ShowWindowOnce() {
  if (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_HIDDEN) SDL_ShowWindow(sdl.window);
}

// In the window, scaled with the picture; the tip at logical (x, y).
void DrawPointer(const SDL_Rect& picture, double scale, int x, int y) {
  const SDL_Surface* s = kit::PadPointerPicture();
  if (!s) return;
  if (!pointer_texture) {
    pointer_texture = SDL_CreateTextureFromSurface(sdl.renderer, const_cast<SDL_Surface*>(s));
    if (!pointer_texture) return;
    SDL_SetTextureBlendMode(pointer_texture, SDL_BLENDMODE_BLEND);
  }
  const int w = std::max(1, static_cast<int>(std::lround(s->w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(s->h * scale)));
  const SDL_Rect dst{picture.x + static_cast<int>(x * scale),
                     picture.y + static_cast<int>(y * scale), w, h};
  SDL_RenderCopy(sdl.renderer, pointer_texture, nullptr, &dst);
}

}  // namespace

namespace kit {

bool VideoStart() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
  if (g.headless) {
    sdl.surface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sdl.surface) return false;
    sdl.renderer = SDL_CreateSoftwareRenderer(sdl.surface);
    if (!sdl.renderer) return false;
  } else {
    // The first size: the scale asked for, or the largest whole multiple of 640x480 that
    // fits the usable area.
    int scale = std::min(g.window_scale, kMaxWindowScale);
    SDL_Rect usable;
    if (scale <= 0) {
      scale = 1;
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w / kScreenW, usable.h / kScreenH));
      }
    }
    created_w = windowed_w = kScreenW * scale;
    created_h = windowed_h = kScreenH * scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (!g.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window = SDL_CreateWindow(g.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kScreenW * scale, kScreenH * scale, flags);
    if (!sdl.window) return false;
    SDL_SetWindowMinimumSize(sdl.window, kScreenW / 4, kScreenH / 4);
    if (!g.icon_path.empty()) {
      if (SDL_Surface* icon = LoadPicture(FilePath(g.icon_path.c_str()).c_str())) {
        SDL_SetWindowIcon(sdl.window, icon);
        SDL_FreeSurface(icon);
      }
    }
    // A renderer named on the command line of SDL (SDL_RENDER_DRIVER) is taken as asked.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driver_asked = driver && *driver && SDL_strcasecmp(driver, "software") != 0;
    bool soft_started = !driver_asked && NoGpuDevice() && StartSoftPresent();
    if (!soft_started) {
      sdl.renderer =
          SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (!sdl.renderer)
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_TARGETTEXTURE);
      if (!sdl.renderer) return false;
      if (!driver_asked && SoftwareRasteriser(sdl.renderer)) {
        SDL_DestroyRenderer(sdl.renderer);
        sdl.renderer = nullptr;
        soft_started = StartSoftPresent();
        if (!soft_started) {
          sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_TARGETTEXTURE);
          if (!sdl.renderer) return false;
        }
      }
    }
    if (!soft_started) {
      sdl.target = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, kScreenW, kScreenH);
      if (!sdl.target) return false;
      SDL_SetTextureScaleMode(sdl.target, SDL_ScaleModeNearest);
      SDL_SetTextureBlendMode(sdl.target, SDL_BLENDMODE_NONE);
      SDL_SetRenderTarget(sdl.renderer, sdl.target);
    }
    SetVsync(!SoftPresenting() && DisplayRunsAt60());
  }
  KitClearScreen();
  return true;
}

void VideoEnd() {
  DrawQueueEnd();
  if (pointer_texture) SDL_DestroyTexture(pointer_texture);
  pointer_texture = nullptr;
  PicturesEnd();
  SoftPresentEnd();
  if (sdl.target) SDL_DestroyTexture(sdl.target);
  if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
  if (sdl.window) SDL_DestroyWindow(sdl.window);
  if (sdl.surface) SDL_FreeSurface(sdl.surface);
  sdl.target = nullptr;
  sdl.renderer = nullptr;
  sdl.window = nullptr;
  sdl.surface = nullptr;
}

void VideoPresent() {
  if (g.headless) {
    RunFrameDraws();
    SDL_RenderFlush(sdl.renderer);
    return;
  }
  // The pad's pointer is drawn over the picture in the window, never into the back buffer;
  // a frame whose pointer moved is a changed frame.
  int px = 0, py = 0;
  const bool pointer_shown = PadPointer(&px, &py);
  const uint64_t pointer_key = pointer_shown ? (uint64_t(px) << 32 | uint32_t(py)) + 1 : 0;
  const bool same = FrameSameAsShown(pointer_key) && !sdl.needs_present;
  LoadAheadInSpareTime();
  if (same) {
    DropFrameDraws();
    ShowWindowOnce();
    PaceSkippedFrame();
    return;
  }
  RunFrameDraws();
  ShowWindowOnce();
  const bool full = sdl.needs_present;
  sdl.needs_present = false;
  if (SoftPresenting()) {
    PresentSoft(full, pointer_shown, px, py);
    return;
  }
  // The window's own size: with a target set, the renderer reports the target's.
  SDL_SetRenderTarget(sdl.renderer, nullptr);
  int ow = kScreenW, oh = kScreenH;
  SDL_GetRendererOutputSize(sdl.renderer, &ow, &oh);
  const SDL_Rect dst = Letterbox(ow, oh, !g.windowed);
  const double scale = dst.w / double(kScreenW);
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);
  SDL_RenderCopy(sdl.renderer, sdl.target, nullptr, &dst);
  if (pointer_shown) DrawPointer(dst, scale, px, py);
  PaceBeforePresent();
  SDL_RenderPresent(sdl.renderer);
  PacePresented();
  CheckVsyncAfterPresent();
  SDL_SetRenderTarget(sdl.renderer, sdl.target);
}

void VideoDisplayChanged() {
  if (sdl.renderer && !g.headless && !SoftPresenting()) SetVsync(DisplayRunsAt60());
}

SDL_Rect Letterbox(int w, int h, bool whole_multiples) {
  if (w <= 0 || h <= 0) return SDL_Rect{0, 0, 0, 0};
  double scale = std::min(w / double(kScreenW), h / double(kScreenH));
  if (whole_multiples && scale >= 1) scale = std::floor(scale);
  const int pw = static_cast<int>(std::lround(kScreenW * scale));
  const int ph = static_cast<int>(std::lround(kScreenH * scale));
  return SDL_Rect{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

void OutputToPicture(const SDL_Rect& picture, int x, int y, int* px, int* py) {
  // Points on the bars or outside the window count as the nearest edge of the picture, as
  // the game never saw a pointer outside its 640x480 screen.
  auto axis = [](int at, int origin, int size, int logical) {
    if (size <= 0) return std::clamp(at, 0, logical - 1);
    const int64_t d = int64_t{at} - origin;
    if (d < 0) return 0;
    return static_cast<int>(std::min<int64_t>(d * logical / size, logical - 1));
  };
  *px = axis(x, picture.x, picture.w, kScreenW);
  *py = axis(y, picture.y, picture.h, kScreenH);
}

void WindowToLogical(int wx, int wy, int* lx, int* ly) {
  int ww = kScreenW, wh = kScreenH;
  if (sdl.window) SDL_GetWindowSize(sdl.window, &ww, &wh);
  OutputToPicture(Letterbox(ww, wh, SoftPresenting() || !g.windowed), wx, wy, lx, ly);
}

void VideoToggleFullScreen() {
  if (!sdl.window) return;
  if (g.windowed) SDL_GetWindowSize(sdl.window, &windowed_w, &windowed_h);
  const Uint32 flags = g.windowed ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(sdl.window, flags) != 0) return;
  g.windowed = !g.windowed;
  // The frame being drawn is only collected until the flip: it is shown whole, at the new size.
  sdl.needs_present = true;
  VideoDisplayChanged();
}

int VideoWindowScale() {
  int w = windowed_w, h = windowed_h;
  if (g.windowed && sdl.window) SDL_GetWindowSize(sdl.window, &w, &h);
  if (w == created_w && h == created_h) return g.window_scale;
  const double nearest = std::lround(std::min(w / double(kScreenW), h / double(kScreenH)));
  return std::clamp(static_cast<int>(nearest), 1, kMaxWindowScale);
}

}  // namespace kit

// ---- the seam ------------------------------------------------------------------------------

void KitSelectBackBuffer() {
  if (sdl.target) SDL_SetRenderTarget(sdl.renderer, sdl.target);
}

int32_t KitReadPixel(int x, int y) {
  if (!g.headless || !sdl.surface || x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return -1;
  kit::FlushDraws();
  SDL_RenderFlush(sdl.renderer);
  const auto* row = static_cast<const uint8_t*>(sdl.surface->pixels) + y * sdl.surface->pitch;
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];  // ARGB8888
  return static_cast<int32_t>(p & 0xffffff);
}

void KitApplyWindow(int windowed, int scale) {
  scale = std::clamp(scale, 0, kMaxWindowScale);
  if (!sdl.window || g.headless) {
    KitSetWindowed(windowed);
    KitSetWindowScale(scale);
    return;
  }
  if ((windowed != 0) != g.windowed) kit::VideoToggleFullScreen();
  if (scale == g.window_scale) return;  // a size the player dragged stays until a new scale
  // The screen the window is on, less its panels; the whole window must fit on it.
  int fits = 1;
  SDL_Rect usable;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(sdl.window));
  if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    fits = std::max(1, std::min(usable.w / kScreenW, usable.h / kScreenH));
  }
  const int size = scale == 0 ? fits : std::min(scale, fits);
  g.window_scale = scale;
  created_w = windowed_w = kScreenW * size;
  created_h = windowed_h = kScreenH * size;
  // Full screen, SDL keeps the size for the window's return.
  SDL_SetWindowSize(sdl.window, created_w, created_h);
  if (g.windowed) {
    SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  }
  sdl.needs_present = true;
}
