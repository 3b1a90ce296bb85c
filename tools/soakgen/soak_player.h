// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random player for soak runs: plays the real game headless, choosing each frame's
// input from what the game shows, and writes that input as a script for zelvane-replay.
#pragma once

#include <cstdint>
#include <string>

struct SoakOptions {
  int64_t frames = 50000;
  uint32_t seed = 1;
  std::string solutions_dir;  // clearing scripts, stageNN.txt
  std::string script_path;    // where the input goes
  std::string trace_path;     // the game's trace as it played, for comparison; empty: none
};

// Runs the game in the current directory. Returns 0, or 1 when the script could not be
// written or the game stopped early. Prints the scenes reached.
int RunSoakPlayer(const SoakOptions& options);
