// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/run_timer.h"

#include <cstdio>

#include "core/assets.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "platform/kit.h"
#include "world/stage_file.h"
#include "world/stage_packs.h"
#include "world/tile_map.h"

// Keeps the timing state for attempts and story runs. StartRoundTiming zeroes the attempt's count
// at each round setup, CountPlayFrame adds play frames and starts a story run on its first frame,
// CountRunFrame adds the run's frames outside play, and EndRoundAtGoal records the clear and
// closes the run when no playable round follows. ContinueRunTiming before the next setup carries
// the run and the round's misses over; StopRunTiming ends a run untimed.
RunTimerState run_timer;

void ResetRunTimer() {
  run_timer = RunTimerState{};
}

void StartRoundTiming() {
  // The flag is spent here, so only the one setup after ContinueRunTiming keeps the run and the
  // round's misses.
  if (!run_timer.continues) {
    run_timer.run_active = 0;
    run_timer.round_misses = 0;
  }
  run_timer.continues = 0;
  run_timer.round_frames = 0;
  run_timer.coins_at_start = CountCoins();
}

void ContinueRunTiming() {
  run_timer.continues = 1;
}

void CountPlayFrame() {
  run_timer.round_frames += 1;
  if (progress.free_mode == 0 && editor_trial == 0 && !run_timer.run_active) {
    run_timer.run_active = 1;
    run_timer.run_number += 1;
    run_timer.run_finished = 0;
    run_timer.run_frames = 0;
    // A run counts as from the start only when it begins at the first playable round.
    run_timer.run_from_start = progress.round == PlayableRoundFrom(0) ? 1 : 0;
    run_timer.run_first_round = progress.round;
  }
  CountRunFrame();
}

void CountRunFrame() {
  if (run_timer.run_active) run_timer.run_frames += 1;
}

void EndRoundAtGoal() {
  RoundClear clear;
  const StageRecord* stage = RoundStage(progress.round);
  clear.stage_hash = stage ? StageHash(*stage) : 0;
  clear.round = progress.round;
  clear.free_mode = progress.free_mode;
  clear.frames = run_timer.round_frames;
  clear.misses = run_timer.round_misses;
  clear.coins_total = run_timer.coins_at_start;
  const int left = CountCoins();
  // If more coins are left than at the start, the count taken is 0 rather than negative.
  clear.coins_taken = left < clear.coins_total ? clear.coins_total - left : 0;
  run_timer.last_clear = clear;
  // Past the slots, a clear is still counted in clear_count but not stored.
  if (run_timer.clear_count < RUN_CLEAR_SLOTS) run_timer.clears[run_timer.clear_count] = clear;
  run_timer.clear_count += 1;
  run_timer.round_misses = 0;
  const bool last = PlayableRoundFrom(progress.round + 1) < 0;
  if (run_timer.run_active && last) {
    run_timer.run_active = 0;
    run_timer.run_finished = 1;
    run_timer.finished_run_frames = run_timer.run_frames;
    run_timer.finished_runs += 1;
  }
}

void CountMiss() {
  run_timer.round_misses += 1;
  run_timer.miss_count += 1;
}

void StopRunTiming() {
  run_timer.run_active = 0;
}

void FormatFrames(int32_t frames, char* out, int capacity) {
  if (frames < 0) frames = 0;
  const int32_t seconds = frames / FRAMES_PER_SECOND;
  // Example: 3725 frames is 62 seconds with 5 frames over, 5 * 100 / 60 = 8 hundredths, printed as
  // "1:02.08".
  const int32_t hundredths = frames % FRAMES_PER_SECOND * 100 / FRAMES_PER_SECOND;
  std::snprintf(out, static_cast<size_t>(capacity), "%d:%02d.%02d", seconds / 60, seconds % 60,
                hundredths);
}

void DrawHudTimer() {
  char text[24];
  const bool run = progress.free_mode == 0 && run_timer.run_active;
  FormatFrames(run ? run_timer.run_frames : run_timer.round_frames, text, sizeof text);
  DrawFramedBox(HUD_TIMER_LEFT, 0, HUD_TIMER_RIGHT, HUD_TIMER_BOTTOM, Black());
  // Right-aligned, so the digits do not shift as the minutes grow.
  const int width = KitTextWidth(text, FontHandles.prompt);
  KitDrawText(HUD_TIMER_RIGHT - 6 - width, 5, text, White(), FontHandles.prompt, Black());
}
