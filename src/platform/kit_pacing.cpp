// SPDX-License-Identifier: GPL-3.0-or-later
// Frame pacing in the window: 60 frames a second on any display, by vsync where the display
// runs at 60 Hz and presents really wait for its retrace, otherwise by a limiter that sleeps
// until each frame is due. Nothing spins. Headless nothing is paced. Below 100 % game speed
// every frame lasts longer than a retrace, so the limiter paces then.
#include "platform/kit_internal.h"

using kit::g;
using kit::kFrameNs;
using kit::sdl;

namespace {

struct Pacer {
  bool vsync_asked = false;  // the display suits vsync, and presents really waited for it
  bool vsync = false;        // the renderer waits for the retrace of a 60 Hz display
  int64_t deadline = 0;      // limiter: when the next present is due
  int64_t window_start = 0;  // vsync check: start of the current sample of frames
  int window_frames = 0;
  int64_t last_present = 0;  // vsync check: when the previous frame was presented
  int last_present_frame = -1;
  int quick_presents = 0;  // presents in a row that came well before a retrace could
} pacer;

// When the last frame was presented, or a skipped one took its turn (vsync only).
int64_t last_frame_ns = 0;

}  // namespace

namespace kit {

int64_t NextFrameDeadline(int64_t last, int64_t now, int64_t frame_ns) {
  if (last == 0 || now - last > 4 * frame_ns) return now;  // first frame, or far behind
  return last + frame_ns;
}

void SetVsync(bool on) {
  pacer.vsync_asked = on;
  on = on && g.game_speed == 100;
  pacer.vsync = on && SDL_RenderSetVSync(sdl.renderer, 1) == 0;
  if (!on) SDL_RenderSetVSync(sdl.renderer, 0);
  pacer.deadline = 0;
  pacer.window_start = 0;
  pacer.window_frames = 0;
  pacer.last_present = 0;
  pacer.last_present_frame = -1;
  pacer.quick_presents = 0;
}

bool DisplayRunsAt60() {
  SDL_DisplayMode mode;
  int index = sdl.window ? SDL_GetWindowDisplayIndex(sdl.window) : 0;
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return false;
  return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;  // 0 = unknown: pace by the clock
}

void PaceBeforePresent() {
  if (pacer.vsync) return;
  const int64_t now = NowNs();
  pacer.deadline = NextFrameDeadline(pacer.deadline, now, FrameDurationNs());
  if (pacer.deadline > now) SleepUntilNs(pacer.deadline);
}

void PaceSkippedFrame() {
  if (!pacer.vsync) {
    PaceBeforePresent();
    return;
  }
  int64_t now = NowNs();
  int64_t due = last_frame_ns + FrameDurationNs();
  if (last_frame_ns == 0 || now - due > 4 * FrameDurationNs()) due = now;
  if (due > now) SleepUntilNs(due);
  last_frame_ns = due;
}

void PacePresented() {
  last_frame_ns = NowNs();
}

// A driver that ignores the vsync request (returns at once, as software GL under a virtual
// display does) makes the limiter take over. Two checks: presents of consecutive frames that
// follow each other much faster than a retrace, and the average over sixty presents (skipped
// still frames sleep, so they can hide a fast driver from the average alone).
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

int64_t FrameDueNs() {
  return pacer.vsync || pacer.deadline == 0 ? 0 : pacer.deadline + FrameDurationNs();
}

void PaceSpeedChanged() {
  if (sdl.renderer && !g.headless) SetVsync(pacer.vsync_asked);
}

void VideoResetPacing() {
  pacer.deadline = 0;
  pacer.window_frames = 0;
}

}  // namespace kit
