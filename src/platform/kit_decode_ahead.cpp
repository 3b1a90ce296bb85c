// One picture decoded ahead in window mode, in bands in the frames' spare time, so that
// loading it later (the tutorial's sheet, on its first visit) does not stall a frame
// (KitDecodeAhead). Nothing is decoded ahead headless. The rest of the kit reaches it in
// three places only: a load takes the picture (TakeAhead, kit_pictures.cpp), the window's
// present gives it the frame's spare time (DecodeAheadInSpareTime) and VideoEnd drops it.
#include <string>

#include "platform/kit_png.h"

using kit::g;
using kit::kFrameNs;

namespace {

struct Ahead {
  std::string path;  // as the game names it; empty when none
  kit::PngRead read;
} ahead;

// Whether rows are left to decode (the decoder is released once the last is in).
bool DecodingAhead() {
  return !ahead.path.empty() && !ahead.read.failed && ahead.read.png;
}

void DecodeAheadBand() {
  // Once the rows are in, the decoder's memory goes; the texture stays for the taking.
  if (kit::DecodeRows(&ahead.read, 1) && !ahead.read.failed) kit::FinishPicture(&ahead.read);
}

}  // namespace

namespace kit {

void DropAhead() {
  if (ahead.path.empty()) return;
  ahead.read.failed = true;
  FinishPicture(&ahead.read);
  ahead.read = PngRead{};
  ahead.path.clear();
}

SDL_Texture* TakeAhead(const char* path) {
  if (ahead.path.empty() || ahead.path != path) return nullptr;
  if (DecodingAhead()) DecodeRows(&ahead.read, INT32_MAX);
  SDL_Texture* texture = ahead.read.failed ? nullptr : ahead.read.texture;
  ahead.read.texture = nullptr;  // the caller's now
  DropAhead();
  return texture;
}

// Bands while the frame has time to spare, keeping half a frame before its deadline free:
// a sheet is ready within a few frames and no frame is made late by it. Under vsync the
// deadline is the display's, unknown here: one band a frame.
void DecodeAheadInSpareTime() {
  constexpr int kMaxBands = 8;
  const int64_t due = FrameDueNs();
  for (int band = 0; band < kMaxBands && DecodingAhead(); ++band) {
    if (band > 0 && NowNs() > due - kFrameNs / 2) break;
    DecodeAheadBand();
  }
}

}  // namespace kit

int KitDecodeAhead(const char* path) {
  if (path && !ahead.path.empty() && ahead.path == path) return ahead.read.failed ? -1 : 0;
  kit::DropAhead();
  if (!path || g.headless || !g.renderer) return 0;
  ahead.path = path;
  ahead.read.renderer = g.renderer;
  kit::StartPicture(kit::FilePath(path).c_str(), &ahead.read);
  if (ahead.read.failed) {
    kit::DropAhead();
    return -1;
  }
  // An interlaced picture comes in passes over the whole: it is loaded when asked for.
  if (!ahead.read.banded) kit::DropAhead();
  return 0;
}
