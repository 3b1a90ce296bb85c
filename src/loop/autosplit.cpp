// SPDX-License-Identifier: GPL-3.0-or-later
#include "loop/autosplit.h"

#include <cstdio>

#include "core/scene_state.h"
#include "platform/net_line.h"
#include "play/run_timer.h"
#include "screens/play_screen.h"

AutosplitState autosplit;

namespace {

// The server's game time: H:MM:SS.cc.
void SendGameTime(int32_t frames) {
  // Hundredths are the leftover frames scaled to 100 and rounded down; hours are not wrapped at
  // any limit.
  const int32_t seconds = frames / FRAMES_PER_SECOND;
  const int32_t hundredths = frames % FRAMES_PER_SECOND * 100 / FRAMES_PER_SECOND;
  char line[48];
  std::snprintf(line, sizeof line, "setgametime %d:%02d:%02d.%02d", seconds / 3600,
                seconds / 60 % 60, seconds % 60, hundredths);
  NetLineSend(line);
  // WatchRunForSplits compares against this to send a time only when it changed.
  autosplit.frames_sent = frames;
}

}  // namespace

bool StartAutosplit(const char* host, int port) {
  autosplit = AutosplitState{};
  // Clears made before watching began are taken as seen, so they never become splits.
  autosplit.clears_seen = run_timer.clear_count;
  autosplit.enabled = NetLineOpen(host, port) ? 1 : 0;
  NetLinePump();
  return autosplit.enabled;
}

void StopAutosplit() {
  if (autosplit.enabled) NetLineClose();
  autosplit = AutosplitState{};
}

void WatchRunForSplits() {
  if (!autosplit.enabled) return;
  NetLinePump();
  // Any change in the count since the last frame is one clear, however much it moved.
  const bool clear = run_timer.clear_count != autosplit.clears_seen;
  autosplit.clears_seen = run_timer.clear_count;
  // A new game begun while the last run was still timed (left from the pause menu).
  if (autosplit.started && run_timer.run_number != autosplit.run_number) autosplit.started = 0;
  if (!autosplit.started) {
    // Only a run from the first round is one the server times.
    if (run_timer.run_active && run_timer.run_from_start) {
      autosplit.started = 1;
      autosplit.paused = 0;
      autosplit.run_number = run_timer.run_number;
      NetLineSend("reset");
      NetLineSend("initgametime");
      NetLineSend("starttimer");
      SendGameTime(run_timer.run_frames);
    }
  } else if (clear && progress.free_mode == 0) {
    // When the clear ended the run, the running count has stopped, so the finished time is sent.
    const int32_t frames =
        run_timer.run_active ? run_timer.run_frames : run_timer.finished_run_frames;
    SendGameTime(frames);
    NetLineSend("split");
    if (!run_timer.run_active) autosplit.started = 0;  // the last goal ends the run
  } else if (!run_timer.run_active) {
    // A run that stopped without its last goal resets the server.
    NetLineSend("reset");
    autosplit.started = 0;
  } else {
    const bool paused = PlaySceneHolds();
    // The pause state is sent only when it flips, not every frame.
    if (paused != (autosplit.paused != 0)) {
      NetLineSend(paused ? "pausegametime" : "unpausegametime");
      autosplit.paused = paused ? 1 : 0;
    }
    if (run_timer.run_frames != autosplit.frames_sent) SendGameTime(run_timer.run_frames);
  }
  // Pumping again pushes out the lines queued during this frame.
  NetLinePump();
}
