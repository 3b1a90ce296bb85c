// SPDX-License-Identifier: GPL-3.0-or-later
// Autosplitting (--livesplit): the timing server's plain text commands sent from the in-game
// timer. The story run's first play frame starts the server's timer, each goal splits, the
// game time is set from the in-game timer and paused while the pause menu is open, and a run
// given up (game over, back to the title) resets it. Watching the run changes nothing in it.
#pragma once

#include <cstdint>

// Written by this file only.
struct AutosplitState {
  uint8_t enabled;
  uint8_t started;  // the server's timer runs for the current run
  uint8_t paused;
  int32_t run_number;   // of the run the server times
  int32_t clears_seen;  // run_timer.clear_count when last looked at
  int32_t frames_sent;  // the game time last set
};
extern AutosplitState autosplit;

// Names the server; false when its host has no address (the game plays on without it).
bool StartAutosplit(const char* host, int port);
void StopAutosplit();
// After each frame: what the frame changed, sent on.
void WatchRunForSplits();
