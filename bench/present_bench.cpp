// SPDX-License-Identifier: GPL-3.0-or-later
// The window's present without a GPU, on the hot path of every changed frame: the rows that
// changed found, copied and scaled twice their size into a window-sized surface.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/kit_internal.h"

namespace {

struct PresentFixture {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, KIT_SCREEN_WIDTH, KIT_SCREEN_HEIGHT, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(
      0, 2 * KIT_SCREEN_WIDTH, 2 * KIT_SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_RGB888);
  std::vector<uint32_t> shown = std::vector<uint32_t>(KIT_SCREEN_WIDTH * KIT_SCREEN_HEIGHT, 0);
  const SDL_Rect at{0, 0, 2 * KIT_SCREEN_WIDTH, 2 * KIT_SCREEN_HEIGHT};
  ~PresentFixture() {
    SDL_FreeSurface(picture);
    SDL_FreeSurface(window);
  }
};

// state.range(0): the rows that change each frame (0: a still picture; 480: a scrolling view).
void BM_ScaleChangedRows(benchmark::State& state) {
  PresentFixture f;
  if (!f.picture || !f.window) {
    state.SkipWithError("no surfaces");
    return;
  }
  const int changed = static_cast<int>(state.range(0));
  uint32_t colour = 1;
  kit::RowBand bands[8];
  for (auto _ : state) {
    if (changed > 0) {
      const SDL_Rect rows{0, 0, KIT_SCREEN_WIDTH, changed};
      SDL_FillRect(f.picture, &rows, colour++);
    }
    benchmark::DoNotOptimize(
        kit::ScaleChangedRows(f.picture, f.shown.data(), f.window, f.at, 2, false, bands, 8));
  }
  state.SetBytesProcessed(state.iterations() * int64_t{KIT_SCREEN_WIDTH} * 4 * KIT_SCREEN_HEIGHT);
}
BENCHMARK(BM_ScaleChangedRows)->Arg(0)->Arg(48)->Arg(480)->Unit(benchmark::kMicrosecond);

}  // namespace
