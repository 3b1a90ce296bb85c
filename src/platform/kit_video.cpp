// The back buffer, the window and its pacing, pictures and boxes.
#include <dirent.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/kit_internal.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;

namespace {

// ---- pacing ------------------------------------------------------------------------------

constexpr int64_t kFrameNs = 1000000000LL / kit::kFps;  // 16666666 ns

int64_t NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void SleepUntilNs(int64_t deadline) {
  timespec ts{static_cast<time_t>(deadline / 1000000000LL),
              static_cast<long>(deadline % 1000000000LL)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

struct Pacer {
  bool vsync = false;        // the renderer waits for the retrace of a 60 Hz display
  int64_t deadline = 0;      // limiter: when the next present is due
  int64_t window_start = 0;  // vsync check: start of the current sample of frames
  int window_frames = 0;
  int64_t last_present = 0;  // vsync check: when the previous frame was presented
  int last_present_frame = -1;
  int quick_presents = 0;  // presents in a row that came well before a retrace could
} pacer;

void SetVsync(bool on) {
  pacer.vsync = on && SDL_RenderSetVSync(g.renderer, 1) == 0;
  if (!on) SDL_RenderSetVSync(g.renderer, 0);
  pacer.deadline = 0;
  pacer.window_start = 0;
  pacer.window_frames = 0;
  pacer.last_present = 0;
  pacer.last_present_frame = -1;
  pacer.quick_presents = 0;
}

bool DisplayRunsAt60() {
  SDL_DisplayMode mode;
  int index = g.window ? SDL_GetWindowDisplayIndex(g.window) : 0;
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return false;
  return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;  // 0 = unknown: pace by the clock
}

// Waits (sleeping) until the next frame is due when the limiter paces.
void PaceBeforePresent() {
  if (pacer.vsync) return;
  int64_t now = NowNs();
  if (pacer.deadline == 0 || now - pacer.deadline > 4 * kFrameNs) {
    pacer.deadline = now;  // first frame, or far behind: start a new schedule
    return;
  }
  pacer.deadline += kFrameNs;
  if (pacer.deadline > now) SleepUntilNs(pacer.deadline);
}

// A frame whose picture did not change is not presented; it still takes its 1/60 s.
int64_t last_frame_ns = 0;

void PaceSkippedFrame() {
  if (!pacer.vsync) {
    PaceBeforePresent();
    return;
  }
  int64_t now = NowNs();
  int64_t due = last_frame_ns + kFrameNs;
  if (last_frame_ns == 0 || now - due > 4 * kFrameNs) due = now;
  if (due > now) SleepUntilNs(due);
  last_frame_ns = due;
}

// ---- window size --------------------------------------------------------------------------

constexpr int kMaxWindowScale = 8;
int created_w = 0, created_h = 0;    // the window's first size
int windowed_w = 0, windowed_h = 0;  // its size before it went full screen

// ---- the frame's draws -----------------------------------------------------------------------

struct DrawOp {
  SDL_Texture* texture;  // nullptr: a filled rectangle in `color`
  SDL_Rect src, dst;
  uint32_t color;  // the fill colour, or for a picture the brightness it is multiplied by
  uint8_t has_src, blend, mirrored, pad;
};
constexpr int kMaxOps = 4096;
DrawOp ops[kMaxOps];
int op_count = 0;
constexpr uint64_t kHashStart = 1469598103934665603ULL;
uint64_t frame_hash = kHashStart;        // FNV-1a over the frame's draws
SDL_Texture* pointer_texture = nullptr;  // the pad's pointer, made on first use
uint64_t shown_hash = 0;
bool flushed_this_frame = false;

void HashOp(const DrawOp& op) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&op);
  for (size_t i = 0; i < sizeof op; ++i) frame_hash = (frame_hash ^ bytes[i]) * 1099511628211ULL;
}

void RunOp(const DrawOp& op) {
  if (!op.texture) {
    SDL_SetRenderDrawColor(g.renderer, (op.color >> 16) & 0xff, (op.color >> 8) & 0xff,
                           op.color & 0xff, 255);
    SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(g.renderer, &op.dst);
    return;
  }
  SDL_SetTextureBlendMode(op.texture, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(op.texture, (op.color >> 16) & 0xff, (op.color >> 8) & 0xff,
                         op.color & 0xff);
  const SDL_Rect* src = op.has_src ? &op.src : nullptr;
  if (op.mirrored) {
    SDL_RenderCopyEx(g.renderer, op.texture, src, &op.dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
  } else {
    SDL_RenderCopy(g.renderer, op.texture, src, &op.dst);
  }
}

void Queue(const DrawOp& op) {
  if (op_count == kMaxOps) kit::FlushDraws();
  ops[op_count++] = op;
  HashOp(op);
}

// With vsync, checks that presents really take a retrace; a driver that ignores the request
// (returns at once, as software GL under a virtual display does) makes the limiter take over.
// Two checks: presents of consecutive frames that follow each other much faster than a
// retrace, and the average over sixty presents (skipped still frames sleep, so they can hide
// a fast driver from the average alone).
void CheckVsyncAfterPresent() {
  if (!pacer.vsync) return;
  int64_t now = NowNs();
  const bool consecutive = pacer.last_present_frame == g.frame - 1 && pacer.last_present != 0;
  if (consecutive && now - pacer.last_present < kFrameNs * 3 / 4) {
    if (++pacer.quick_presents >= 3) {
      SetVsync(false);
      return;
    }
  } else if (consecutive) {
    pacer.quick_presents = 0;
  }
  pacer.last_present = now;
  pacer.last_present_frame = g.frame;
  if (pacer.window_frames == 0) pacer.window_start = now;
  if (++pacer.window_frames <= 60) return;
  int64_t elapsed = now - pacer.window_start;
  pacer.window_frames = 0;
  if (elapsed < 60 * kFrameNs * 85 / 100) SetVsync(false);
}

// In the window, scaled with the picture; the tip at logical (x, y).
void DrawPointer(const SDL_Rect& picture, double scale, int x, int y) {
  const SDL_Surface* s = kit::PadPointerPicture();
  if (!s) return;
  if (!pointer_texture) {
    pointer_texture = SDL_CreateTextureFromSurface(g.renderer, const_cast<SDL_Surface*>(s));
    if (!pointer_texture) return;
    SDL_SetTextureBlendMode(pointer_texture, SDL_BLENDMODE_BLEND);
  }
  const int w = std::max(1, static_cast<int>(std::lround(s->w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(s->h * scale)));
  const SDL_Rect dst{picture.x + static_cast<int>(x * scale),
                     picture.y + static_cast<int>(y * scale), w, h};
  SDL_RenderCopy(g.renderer, pointer_texture, nullptr, &dst);
}

// ---- presenting without a GPU ------------------------------------------------------------

// Where GL is a software rasteriser (a virtual display, a VM, a remote desktop), scaling the
// picture through it costs far more than a plain copy, and the GL context alone costs about
// 0.1 s and 60 MB. There the back buffer is a software-rendered surface, as headless, and the
// present enlarges it by a whole multiple straight into the window's own pixels.
constexpr int kMaxBands = 8;  // changed row bands sent to the window per present

struct SoftPresent {
  bool on = false;
  const SDL_Surface* last_out = nullptr;  // the window surface last drawn into, and its size
  int last_w = 0, last_h = 0;
  std::vector<uint32_t> shown;      // the picture last presented, to find the rows that changed
  kit::RowBand pointer_rows{0, 0};  // the picture rows the pointer was drawn over
} soft;

// True when the machine has no GPU device node: Mesa can then only rasterise in software.
// Elsewhere the renderer's own name decides (SoftwareRasteriser), once it exists.
bool NoGpuDevice() {
#ifdef __linux__
  DIR* dir = opendir("/dev/dri");
  if (!dir) return true;
  bool found = false;
  while (const dirent* e = readdir(dir)) {
    if (std::strncmp(e->d_name, "renderD", 7) == 0 || std::strncmp(e->d_name, "card", 4) == 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return !found;
#else
  return false;
#endif
}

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

// Makes the software back buffer and checks that the window gives its pixels (X11 does;
// some drivers only through GL). False leaves nothing made.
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
  soft.shown.assign(static_cast<size_t>(kScreenW) * kScreenH, 0);
  return true;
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
  SDL_Rect dst = kit::Letterbox(out->w, out->h, true);
  const int k = dst.w / kScreenW;
  const Uint32 format = out->format->format;
  const bool whole = k >= 1 && dst.w == k * kScreenW && dst.h == k * kScreenH &&
                     (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
  // Locked before the changed rows are taken: they are taken once, and must then be sent.
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
  // Only the rows that changed since the last present are scaled and sent to the window
  // (walking, that is a band around the character and the timer), plus the rows the pointer
  // covered and covers: it is drawn over the picture, not into it.
  kit::RowBand bands[kMaxBands + 2];
  int n = 0;
  if (full || !whole) {
    std::memcpy(soft.shown.data(), g.surface->pixels, soft.shown.size() * 4);
    bands[n++] = kit::RowBand{0, kScreenH};
  } else {
    n = kit::TakeChangedRows(g.surface, soft.shown.data(), bands, kMaxBands);
  }
  const SDL_Surface* pointer = kit::PadPointerPicture();
  const kit::RowBand pointer_rows = pointer_shown && pointer
                                        ? kit::RowBand{py, std::min(py + pointer->h + 1, kScreenH)}
                                        : kit::RowBand{0, 0};
  if (soft.pointer_rows.end > soft.pointer_rows.first) bands[n++] = soft.pointer_rows;
  if (pointer_rows.end > pointer_rows.first) bands[n++] = pointer_rows;
  soft.pointer_rows = pointer_rows;

  if (full) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  if (whole) {
    for (int i = 0; i < n; ++i)
      kit::ScaleWhole(g.surface, out, dst, k, bands[i].first, bands[i].end);
  } else if (dst.w > 0 && dst.h > 0) {
    SDL_BlitScaled(g.surface, nullptr, out, &dst);
  }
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
  last_frame_ns = NowNs();
}

// ---- pictures --------------------------------------------------------------------------

struct Image {
  int texture;    // index into textures
  SDL_Rect rect;  // the piece within the texture
};
std::vector<SDL_Texture*> textures;
std::vector<Image> images;

const Image* FindImage(int handle) {
  if (handle < 0 || handle >= static_cast<int>(images.size())) return nullptr;
  return &images[handle];
}

// ---- PNG through libpng ---------------------------------------------------------------------

constexpr png_uint_32 kMaxSide = 8192;

// Decoded either whole into a surface or, given a renderer, a band of rows at a time straight
// into a texture, so a large sheet is never held twice or three times over while it loads.
// The bands can also be spread over frames (a picture decoded ahead, below).
struct PngRead {
  SDL_RWops* rw = nullptr;
  SDL_Renderer* renderer = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Written through the pointer: these survive a longjmp.
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;
  unsigned char* band = nullptr;
  png_uint_32 w = 0, h = 0;
  png_uint_32 next_row = 0;  // banded: the first row not decoded yet
  int passes = 1;
  bool banded = false;
  bool failed = false;
  std::vector<unsigned char> bytes;  // the file, whole
};

constexpr int kBandRows = 32;

// Damaged pictures are refused quietly, as every other failed load.
[[noreturn]] void PngFailed(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

void ReadFromRw(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<PngRead*>(png_get_io_ptr(png));
  if (SDL_RWread(in->rw, data, 1, length) != length) png_error(png, "short read");
}

void DropResult(PngRead* in) {
  if (in->surface) SDL_FreeSurface(in->surface);
  if (in->texture) SDL_DestroyTexture(in->texture);
  in->surface = nullptr;
  in->texture = nullptr;
  in->failed = true;
}

// The header, and the surface or texture the rows go to. libpng reports errors by longjmp:
// nothing with a destructor lives in this function or the next.
void DecodeHead(PngRead* in) {
  png_structp png = in->png;
  png_infop info = in->info;
  if (setjmp(png_jmpbuf(png))) {
    DropResult(in);
    return;
  }
  png_set_read_fn(png, in, ReadFromRw);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  in->w = png_get_image_width(png, info);
  in->h = png_get_image_height(png, info);
  // Interlaced rows come in passes over the whole picture: those are decoded whole.
  in->banded = in->renderer && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
  // Every form a PNG may take becomes 8-bit RGBA in memory (ABGR8888 as SDL names it), or
  // BGRA (ARGB8888) for a texture, a form every renderer takes as it is.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  if (in->banded) png_set_bgr(png);
  in->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int w = static_cast<int>(in->w), h = static_cast<int>(in->h);
  if (in->banded) {
    in->band = static_cast<unsigned char*>(SDL_malloc(size_t{in->w} * 4 * kBandRows));
    in->texture = in->band ? SDL_CreateTexture(in->renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, w, h)
                           : nullptr;
  } else {
    in->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  }
  if (!in->texture && !in->surface) in->failed = true;
}

// Decodes up to `bands` more bands (banded), or the whole picture; true once it is complete.
bool DecodeRows(PngRead* in, int bands) {
  png_structp png = in->png;
  // Set before the setjmp: nothing is changed after it but through `in`.
  const png_uint_32 stop =
      static_cast<png_uint_32>(std::min<int64_t>(in->next_row + int64_t{bands} * kBandRows, in->h));
  if (setjmp(png_jmpbuf(png))) {
    DropResult(in);
    return true;
  }
  if (in->banded) {
    while (in->next_row < stop) {
      const png_uint_32 y = in->next_row;
      const png_uint_32 rows = std::min<png_uint_32>(kBandRows, in->h - y);
      for (png_uint_32 r = 0; r < rows; ++r) png_read_row(png, in->band + r * in->w * 4, nullptr);
      const SDL_Rect rect{0, static_cast<int>(y), static_cast<int>(in->w), static_cast<int>(rows)};
      SDL_UpdateTexture(in->texture, &rect, in->band, static_cast<int>(in->w * 4));
      in->next_row = y + rows;
    }
    if (in->next_row < in->h) return false;
  } else {
    for (int pass = 0; pass < in->passes; ++pass) {
      for (png_uint_32 y = 0; y < in->h; ++y) {
        png_read_row(png, static_cast<png_bytep>(in->surface->pixels) + y * in->surface->pitch,
                     nullptr);
      }
    }
  }
  png_read_end(png, nullptr);
  return true;
}

// Every picture of the game is a PNG, whatever its extension: read whole, then decoded from
// memory by a reader that refuses a chunk running past the end. Afterwards the rows are
// decoded with DecodeRows unless `failed`; FinishPicture releases the decoder either way.
void StartPicture(const char* path, PngRead* in) {
  constexpr Sint64 kMaxFile = 64 << 20;  // far beyond any picture of the game
  in->failed = true;
  SDL_RWops* file = path ? SDL_RWFromFile(path, "rb") : nullptr;
  if (!file) return;
  const Sint64 size = SDL_RWsize(file);
  if (size > 0 && size <= kMaxFile) {
    in->bytes.resize(static_cast<size_t>(size));
    if (SDL_RWread(file, in->bytes.data(), 1, in->bytes.size()) != in->bytes.size()) {
      in->bytes.clear();
    }
  }
  SDL_RWclose(file);
  if (in->bytes.empty()) return;
  in->rw = SDL_RWFromConstMem(in->bytes.data(), static_cast<int>(in->bytes.size()));
  if (!in->rw) return;
  in->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
  in->info = in->png ? png_create_info_struct(in->png) : nullptr;
  if (!in->info) return;
  in->failed = false;
  DecodeHead(in);
}

// With a renderer the result is a texture (in->texture), else a surface (in->surface);
// neither when the picture could not be read.
void FinishPicture(PngRead* in) {
  if (in->failed) DropResult(in);
  if (in->png) png_destroy_read_struct(&in->png, in->info ? &in->info : nullptr, nullptr);
  if (in->rw) SDL_RWclose(in->rw);
  SDL_free(in->band);
  in->png = nullptr;
  in->info = nullptr;
  in->rw = nullptr;
  in->band = nullptr;
  in->bytes = {};
}

void ReadPicture(const char* path, PngRead* in) {
  StartPicture(path, in);
  if (!in->failed) DecodeRows(in, INT32_MAX);
  FinishPicture(in);
}

SDL_Surface* LoadPicture(const char* path) {
  PngRead in{};
  ReadPicture(path, &in);
  return in.surface;
}

// One picture decoded ahead in window mode, in bands in the frames' spare time, so that
// loading it later (the tutorial's sheet, on its first visit) does not stall a frame.
struct Ahead {
  std::string path;  // as the game names it; empty when none
  PngRead read;
} ahead;

void DropAhead() {
  if (ahead.path.empty()) return;
  ahead.read.failed = true;
  FinishPicture(&ahead.read);
  ahead.read = PngRead{};
  ahead.path.clear();
}

// The texture decoded ahead for this path, finished now if it is not yet; nullptr when the
// path is another or it failed (the caller then loads it as usual).
// Whether rows are left to decode (the decoder is released once the last is in).
bool DecodingAhead() {
  return !ahead.path.empty() && !ahead.read.failed && ahead.read.png;
}

SDL_Texture* TakeAhead(const char* path) {
  if (ahead.path.empty() || ahead.path != path) return nullptr;
  if (DecodingAhead()) DecodeRows(&ahead.read, INT32_MAX);
  SDL_Texture* texture = ahead.read.failed ? nullptr : ahead.read.texture;
  ahead.read.texture = nullptr;  // the caller's now
  DropAhead();
  return texture;
}

void DecodeAheadBand() {
  // Once the rows are in, the decoder's memory goes; the texture stays for the taking.
  if (DecodeRows(&ahead.read, 1) && !ahead.read.failed) FinishPicture(&ahead.read);
}

// Bands while the frame has time to spare, keeping half a frame before its deadline free:
// a sheet is ready within a few frames and no frame is made late by it. Under vsync the
// deadline is the display's, unknown here: one band a frame.
void DecodeAheadInSpareTime() {
  constexpr int kMaxBands = 8;
  const int64_t due = pacer.vsync || pacer.deadline == 0 ? 0 : pacer.deadline + kFrameNs;
  for (int band = 0; band < kMaxBands && DecodingAhead(); ++band) {
    if (band > 0 && NowNs() > due - kFrameNs / 2) break;
    DecodeAheadBand();
  }
}

SDL_Texture* LoadTexture(const char* path, int* w, int* h) {
  if (!path || !g.renderer) return nullptr;
  SDL_Texture* texture = TakeAhead(path);
  if (!texture) {
    PngRead in{};
    in.renderer = g.renderer;
    ReadPicture(kit::FilePath(path).c_str(), &in);
    texture = in.texture;
    if (in.surface) {  // decoded whole
      texture = SDL_CreateTextureFromSurface(g.renderer, in.surface);
      SDL_FreeSurface(in.surface);
    }
  }
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, w, h) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

// What pictures are multiplied by (KitSetDrawBright); white leaves them as they are.
uint32_t image_bright = 0xffffff;

}  // namespace

namespace kit {

bool VideoStart() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
  if (g.headless) {
    g.surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!g.surface) return false;
    g.renderer = SDL_CreateSoftwareRenderer(g.surface);
    if (!g.renderer) return false;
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
    g.window = SDL_CreateWindow(g.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenW * scale, kScreenH * scale, flags);
    if (!g.window) return false;
    SDL_SetWindowMinimumSize(g.window, kScreenW / 4, kScreenH / 4);
    if (g.icon >= 0) {
      std::string name = "画像/Icon" + std::to_string(g.icon) + ".ghp";
      if (SDL_Surface* icon = LoadPicture(kit::FilePath(name.c_str()).c_str())) {
        SDL_SetWindowIcon(g.window, icon);
        SDL_FreeSurface(icon);
      }
    }
    // A renderer named on the command line of SDL (SDL_RENDER_DRIVER) is taken as asked.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driver_asked = driver && *driver && SDL_strcasecmp(driver, "software") != 0;
    bool soft_started = !driver_asked && NoGpuDevice() && StartSoftPresent();
    if (!soft_started) {
      g.renderer =
          SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (!g.renderer) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_TARGETTEXTURE);
      if (!g.renderer) return false;
      if (!driver_asked && SoftwareRasteriser(g.renderer)) {
        SDL_DestroyRenderer(g.renderer);
        g.renderer = nullptr;
        soft_started = StartSoftPresent();
        if (!soft_started) {
          g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_TARGETTEXTURE);
          if (!g.renderer) return false;
        }
      }
    }
    if (!soft_started) {
      g.target = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   kScreenW, kScreenH);
      if (!g.target) return false;
      SDL_SetTextureScaleMode(g.target, SDL_ScaleModeNearest);
      SDL_SetTextureBlendMode(g.target, SDL_BLENDMODE_NONE);
      SDL_SetRenderTarget(g.renderer, g.target);
    }
    SDL_ShowWindow(g.window);
    SetVsync(!soft.on && DisplayRunsAt60());
  }
  KitClearScreen();
  return true;
}

void VideoEnd() {
  DropAhead();
  op_count = 0;
  frame_hash = kHashStart;
  flushed_this_frame = false;
  if (pointer_texture) SDL_DestroyTexture(pointer_texture);
  pointer_texture = nullptr;
  shown_hash = 0;
  for (SDL_Texture* t : textures) {
    if (t) SDL_DestroyTexture(t);
  }
  textures.clear();
  images.clear();
  soft = SoftPresent{};
  if (g.target) SDL_DestroyTexture(g.target);
  if (g.renderer) SDL_DestroyRenderer(g.renderer);
  if (g.window) SDL_DestroyWindow(g.window);
  if (g.surface) SDL_FreeSurface(g.surface);
  g.target = nullptr;
  g.renderer = nullptr;
  g.window = nullptr;
  g.surface = nullptr;
}

void VideoPresent() {
  if (g.headless) {
    FlushDraws();
    flushed_this_frame = false;
    frame_hash = kHashStart;
    SDL_RenderFlush(g.renderer);
    return;
  }
  // Before the wait for the frame's time, which absorbs it.
  DecodeAheadInSpareTime();
  // The pad's pointer is drawn over the picture in the window, never into the back buffer;
  // a frame whose pointer moved is a changed frame.
  int px = 0, py = 0;
  const bool pointer_shown = PadPointer(&px, &py);
  const uint64_t pointer_key = pointer_shown ? (uint64_t(px) << 32 | uint32_t(py)) + 1 : 0;
  frame_hash = (frame_hash ^ pointer_key) * 1099511628211ULL;
  const bool same = !flushed_this_frame && !g.needs_present && frame_hash == shown_hash;
  shown_hash = frame_hash;
  frame_hash = kHashStart;
  flushed_this_frame = false;
  if (same) {
    op_count = 0;
    PaceSkippedFrame();
    return;
  }
  FlushDraws();
  flushed_this_frame = false;
  const bool full = g.needs_present;
  g.needs_present = false;
  if (soft.on) {
    PresentSoft(full, pointer_shown, px, py);
    return;
  }
  // The window's own size: with a target set, the renderer reports the target's.
  SDL_SetRenderTarget(g.renderer, nullptr);
  int ow = kScreenW, oh = kScreenH;
  SDL_GetRendererOutputSize(g.renderer, &ow, &oh);
  const SDL_Rect dst = Letterbox(ow, oh, !g.windowed);
  const double scale = dst.w / double(kScreenW);
  SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g.renderer);
  SDL_RenderCopy(g.renderer, g.target, nullptr, &dst);
  if (pointer_shown) DrawPointer(dst, scale, px, py);
  PaceBeforePresent();
  SDL_RenderPresent(g.renderer);
  last_frame_ns = NowNs();
  CheckVsyncAfterPresent();
  SDL_SetRenderTarget(g.renderer, g.target);
}

void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, bool blend,
                 bool mirrored, uint32_t tint) {
  DrawOp op{};
  op.texture = texture;
  op.color = tint;
  if (src) op.src = *src;
  op.dst = dst;
  op.has_src = src != nullptr;
  op.blend = blend;
  op.mirrored = mirrored;
  Queue(op);
}

void FillRects(const SDL_Rect* rects, int count, uint32_t color) {
  for (int i = 0; i < count; ++i) {
    DrawOp op{};
    op.dst = rects[i];
    op.color = color;
    Queue(op);
  }
}

void FlushDraws() {
  if (op_count == 0 || !g.renderer) return;
  if (g.target) SDL_SetRenderTarget(g.renderer, g.target);
  for (int i = 0; i < op_count; ++i) RunOp(ops[i]);
  op_count = 0;
  flushed_this_frame = true;
}

void VideoResetPacing() {
  pacer.deadline = 0;
  pacer.window_frames = 0;
}

void VideoDisplayChanged() {
  if (g.renderer && !g.headless && !soft.on) SetVsync(DisplayRunsAt60());
}

void ScaleWhole(const SDL_Surface* from, SDL_Surface* out, const SDL_Rect& at, int k, int first,
                int end) {
  const size_t row_bytes = static_cast<size_t>(at.w) * 4;
  if (end < 0 || end > from->h) end = from->h;
  for (int y = std::max(first, 0); y < end; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                        y * from->pitch);
    auto* first = static_cast<uint8_t*>(out->pixels) + (at.y + y * k) * out->pitch + at.x * 4;
    auto* dst = reinterpret_cast<uint32_t*>(first);
    if (k == 1) {
      std::memcpy(dst, src, row_bytes);
    } else if (k == 2) {
      for (int x = 0; x < from->w; ++x) dst[2 * x] = dst[2 * x + 1] = src[x];
    } else {
      for (int x = 0; x < from->w; ++x) std::fill_n(dst + x * k, k, src[x]);
    }
    for (int r = 1; r < k; ++r) std::memcpy(first + r * out->pitch, first, row_bytes);
  }
}

int TakeChangedRows(const SDL_Surface* now, uint32_t* shown, RowBand* bands, int max) {
  constexpr int kJoinGap = 8;  // fewer, larger updates: a few unchanged rows cost less
  const size_t row_bytes = static_cast<size_t>(now->w) * 4;
  int n = 0;
  for (int y = 0; y < now->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(now->pixels) + y * now->pitch;
    uint32_t* copy = shown + static_cast<size_t>(y) * now->w;
    if (std::memcmp(row, copy, row_bytes) == 0) continue;
    std::memcpy(copy, row, row_bytes);
    if (n > 0 && (y - bands[n - 1].end < kJoinGap || n == max)) {
      bands[n - 1].end = y + 1;
    } else if (max > 0) {
      bands[n++] = RowBand{y, y + 1};
    }
  }
  return n;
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
  if (g.window) SDL_GetWindowSize(g.window, &ww, &wh);
  OutputToPicture(Letterbox(ww, wh, soft.on || !g.windowed), wx, wy, lx, ly);
}

void VideoToggleFullScreen() {
  if (!g.window) return;
  if (g.windowed) SDL_GetWindowSize(g.window, &windowed_w, &windowed_h);
  const Uint32 flags = g.windowed ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(g.window, flags) != 0) return;
  g.windowed = !g.windowed;
  // The frame being drawn is only collected until the flip: it is shown whole, at the new size.
  g.needs_present = true;
  VideoDisplayChanged();
}

int VideoWindowScale() {
  int w = windowed_w, h = windowed_h;
  if (g.windowed && g.window) SDL_GetWindowSize(g.window, &w, &h);
  if (w == created_w && h == created_h) return g.window_scale;
  const double nearest = std::lround(std::min(w / double(kScreenW), h / double(kScreenH)));
  return std::clamp(static_cast<int>(nearest), 1, kMaxWindowScale);
}

}  // namespace kit

// ---- the seam ------------------------------------------------------------------------------

void KitSelectBackBuffer() {
  if (g.target) SDL_SetRenderTarget(g.renderer, g.target);
}

void KitClearScreen() {
  if (!g.renderer) return;
  const SDL_Rect whole{0, 0, kScreenW, kScreenH};
  kit::FillRects(&whole, 1, 0);
}

uint32_t KitMakeColor(int r, int g_, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return (c(r) << 16) | (c(g_) << 8) | c(b);
}

int KitLoadImage(const char* path) {
  int w = 0, h = 0;
  SDL_Texture* t = LoadTexture(path, &w, &h);
  if (!t) return -1;
  textures.push_back(t);
  images.push_back(Image{static_cast<int>(textures.size()) - 1, SDL_Rect{0, 0, w, h}});
  return static_cast<int>(images.size()) - 1;
}

int KitLoadDividedImage(const char* path, int count, int xcount, int ycount, int w, int h,
                        int* out) {
  if (!out || count <= 0) return -1;
  for (int i = 0; i < count; ++i) out[i] = -1;
  if (xcount <= 0 || ycount <= 0 || w <= 0 || h <= 0 || count > xcount * ycount) return -1;
  int pw = 0, ph = 0;
  SDL_Texture* t = LoadTexture(path, &pw, &ph);
  if (!t) return -1;
  int rows = (count + xcount - 1) / xcount;
  if (std::min(count, xcount) * w > pw || rows * h > ph) {  // the pieces must lie in the picture
    SDL_DestroyTexture(t);
    return -1;
  }
  textures.push_back(t);
  int tex = static_cast<int>(textures.size()) - 1;
  for (int i = 0; i < count; ++i) {
    images.push_back(Image{tex, SDL_Rect{(i % xcount) * w, (i / xcount) * h, w, h}});
    out[i] = static_cast<int>(images.size()) - 1;
  }
  return 0;
}

int KitDecodeAhead(const char* path) {
  if (path && !ahead.path.empty() && ahead.path == path) return ahead.read.failed ? -1 : 0;
  DropAhead();
  if (!path || g.headless || !g.renderer) return 0;
  ahead.path = path;
  ahead.read.renderer = g.renderer;
  StartPicture(kit::FilePath(path).c_str(), &ahead.read);
  if (ahead.read.failed) {
    DropAhead();
    return -1;
  }
  // An interlaced picture comes in passes over the whole: it is loaded when asked for.
  if (!ahead.read.banded) DropAhead();
  return 0;
}

int KitImageSize(int handle, int* w, int* h) {
  const Image* im = FindImage(handle);
  if (!im) return -1;
  if (w) *w = im->rect.w;
  if (h) *h = im->rect.h;
  return 0;
}

void KitDrawImage(int x, int y, int handle, int transparent) {
  const Image* im = FindImage(handle);
  if (!im) return;
  KitDrawImageRect(x, y, 0, 0, im->rect.w, im->rect.h, handle, transparent, 0);
}

void KitDrawImageRect(int dx, int dy, int sx, int sy, int w, int h, int handle, int transparent,
                      int mirrored) {
  const Image* im = FindImage(handle);
  if (!im || !g.renderer) return;
  if (g.frame_log) {
    // What the game asked for, before clipping: tests compare it with the sheet layouts.
    g.frame_images.push_back(
        KitImageDraw{handle, sx, sy, w, h, dx, dy, transparent != 0, mirrored != 0, image_bright});
  }
  // Clip the source rectangle to the picture; the destination moves with the cut.
  int x0 = std::max(sx, 0), y0 = std::max(sy, 0);
  int x1 = std::min(sx + w, im->rect.w), y1 = std::min(sy + h, im->rect.h);
  if (x1 <= x0 || y1 <= y0) return;
  int left = mirrored ? (sx + w - x1) : (x0 - sx);
  SDL_Rect src{im->rect.x + x0, im->rect.y + y0, x1 - x0, y1 - y0};
  SDL_Rect dst{dx + left, dy + (y0 - sy), x1 - x0, y1 - y0};
  kit::DrawTexture(textures[im->texture], &src, dst, transparent != 0, mirrored != 0, image_bright);
}

void KitSetDrawBright(int r, int g_, int b) {
  image_bright = KitMakeColor(r, g_, b);
}

void KitDrawBox(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
  if (!g.renderer) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  if (filled || w <= 2 || h <= 2) {
    SDL_Rect r{x1, y1, w, h};
    kit::FillRects(&r, 1, color);
    return;
  }
  // Four filled strips: exact on every renderer (line rasterisation differs between them).
  SDL_Rect edges[4] = {
      {x1, y1, w, 1}, {x1, y2 - 1, w, 1}, {x1, y1 + 1, 1, h - 2}, {x2 - 1, y1 + 1, 1, h - 2}};
  kit::FillRects(edges, 4, color);
}

namespace {

// The back buffer as a 24-bit surface (caller frees), or nullptr.
SDL_Surface* ReadBackBuffer() {
  if (!g.renderer) return nullptr;
  kit::FlushDraws();
  if (g.surface) {
    SDL_RenderFlush(g.renderer);
    return SDL_ConvertSurfaceFormat(g.surface, SDL_PIXELFORMAT_RGB24, 0);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return nullptr;
  SDL_SetRenderTarget(g.renderer, g.target);
  if (SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// A 24-bit surface as an 8-bit RGB PNG. libpng reports errors by longjmp: nothing with a
// destructor lives in this function.
bool EncodePng(std::FILE* file, SDL_Surface* rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    if (png) png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < rgb->h; ++y) {
    png_write_row(png, static_cast<png_bytep>(rgb->pixels) + y * rgb->pitch);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int KitSaveScreenPng(const char* path) {
  if (!path) return -1;
  SDL_Surface* s = ReadBackBuffer();
  if (!s) return -1;
  // A picture of the frame shows the pad's pointer as the window does.
  int px = 0, py = 0;
  const SDL_Surface* pointer = kit::PadPointerPicture();
  if (kit::PadPointer(&px, &py) && pointer) {
    SDL_Rect at{px, py, pointer->w, pointer->h};
    SDL_BlitSurface(const_cast<SDL_Surface*>(pointer), nullptr, s, &at);
  }
  // Written beside the target and renamed over it: never a half-written picture.
  const std::string part = std::string(path) + ".part";
  std::FILE* file = std::fopen(part.c_str(), "wb");
  bool ok = file && EncodePng(file, s);
  if (file) ok = std::fclose(file) == 0 && ok;
  SDL_FreeSurface(s);
  if (ok) ok = std::rename(part.c_str(), path) == 0;
  if (!ok && file) std::remove(part.c_str());
  return ok ? 0 : -1;
}

int32_t KitReadPixel(int x, int y) {
  if (!g.headless || !g.surface || x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return -1;
  kit::FlushDraws();
  SDL_RenderFlush(g.renderer);
  const auto* row = static_cast<const uint8_t*>(g.surface->pixels) + y * g.surface->pitch;
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];  // ARGB8888
  return static_cast<int32_t>(p & 0xffffff);
}
