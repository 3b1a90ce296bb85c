// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real game, headless, from a parsed input script through the kit's hooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "playback/script.h"

// A picture of one frame to write.
struct FrameShot {
  int64_t frame;  // 1-based flip number
  std::string path;
};

enum ReplayExit {
  kExitOk = 0,
  kExitOutputFailed = 1,
  kExitBadInput = 2,
  kExitUntilFailed = 3,
  kExitHang = 4,
};

// KitProcessMessages calls in a row without a flip that count as a hung game.
constexpr int kHangLimit = 1000000;

struct ReplayRun {
  std::vector<ScriptStep> steps;
  bool has_script = false;  // without one the keys stay up until max_frames
  std::string trace_path;   // empty: none
  std::string record_path;  // empty: none; the input played, as a recording
  std::vector<FrameShot> shots;
  bool has_seed = false;
  uint32_t seed = 0;
  int64_t max_frames = 0;  // 0: no limit
  // Watching in the window instead of running headless: the script's input replaces the
  // devices', at the window's own pace. game runs the game (default GameMain).
  bool windowed = false;
  int (*game)() = nullptr;
  // Set: receives the number of the last frame the script played.
  int64_t* frames_played = nullptr;
};

// Runs GameMain in the current directory and returns the exit code. Messages go to stderr.
int RunReplay(const ReplayRun& run);
