// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line.
#pragma once

#include <string>
#include <vector>

struct LaunchOptions {
  int windowed = -1;  // 1 --windowed, 0 --fullscreen, -1 as the settings file says
  int scale = 0;      // --scale N; 0 as the settings file says
  std::string data_dir;
  std::string save_dir;
  std::string record_path;  // --record FILE: the run's input, as a replay script
  std::string watch_path;   // --watch FILE: play a recording back in the window
  std::string trace_path;   // --trace FILE: the replay trace, written by the game itself
  int lang = -1;            // --lang ja|en: a Language; -1 as the settings file or locale says
  bool assist = false;      // --assist: the other layer shown dimmed while playing
  std::string pack_dir;     // --pack DIR: one stage pack's folder, listed first
  int speed = 0;            // --speed N: game speed in percent; 0 as the settings file says
  bool layer_cue = false;   // --layer-cue: the character's layer marked beyond its colours
  int music_volume = -1;    // --music-volume N: 0..10; -1 as the settings file says
  int effects_volume = -1;  // --effects-volume N: 0..10; -1 as the settings file says
  std::vector<std::string> stage_files;  // --check-stage FILE...: the files to check
  std::string verify_path;               // --verify FILE: play a recording headless, report it
  bool timer = false;                    // --timer: the in-game timer on the HUD, this run
  std::string livesplit_host;            // --livesplit HOST[:PORT]: the timing server
  int livesplit_port = 0;
};

// The timing server's usual port.
constexpr int LIVESPLIT_DEFAULT_PORT = 16834;

enum OptionsOutcome {
  OPTIONS_RUN,
  OPTIONS_HELP,
  OPTIONS_VERSION,
  OPTIONS_CHECK_STAGES,
  OPTIONS_VERIFY,
  OPTIONS_BAD
};

// Reads argv[1..argc-1]; options take their value as the next argument or after `=`. On
// OPTIONS_BAD, *error says what is wrong.
OptionsOutcome ParseOptions(int argc, const char* const* argv, LaunchOptions* options,
                            std::string* error);

// The --help text: usage, options and the keys.
const char* UsageText();
