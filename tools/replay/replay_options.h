// SPDX-License-Identifier: GPL-3.0-or-later
// zelvane-replay's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "playback/runner.h"

struct StageRender {
  int stage;               // 1..15, or 0 for a stage file
  std::string stage_file;  // a .stage file when stage is 0
  std::string path;
};

struct ReplayOptions {
  std::string workdir;      // empty: the current directory
  std::string script_path;  // "-" for standard input; empty: no script
  std::string trace_path;   // empty: no trace
  std::string record_path;  // empty: no recording
  std::vector<FrameShot> shots;
  bool has_seed = false;
  uint32_t seed = 0;
  int64_t max_frames = 0;  // 0: no limit
  bool assist = false;     // draw the other layer dimmed while playing
  bool timer = false;      // the in-game timer on the HUD
  bool no_ghost = false;   // free mode without the best clear's ghost
  bool records = false;    // the player's records kept in the save folder, as the game does
  bool layer_cue = false;  // mark the character's layer beyond its colours
  bool english = false;    // --lang en; Japanese otherwise, whatever the locale
  std::string pack_dir;    // --pack DIR: a stage pack, listed first
  bool dump_stages = false;
  std::vector<StageRender> renders;
  bool help = false;
};

extern const char* const kReplayUsage;

// Parses argv[1..]. Both "--opt value" and "--opt=value" are accepted.
bool ParseReplayOptions(const std::vector<std::string>& args, ReplayOptions* options,
                        std::string* error);
