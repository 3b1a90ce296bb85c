// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "playback/capture.h"
#include "playback/proof_check.h"
#include "platform/kit.h"
#include "playback/recording.h"
#include "playback/runner.h"
#include "playback/script.h"
#include "playback/verify.h"
#include "loop/autosplit.h"
#include "loop/game.h"
#include "platform/game_paths.h"
#include "app/options.h"
#include "core/assets.h"
#include "core/settings.h"
#include "core/texts.h"
#include "play/map_draw.h"
#include "world/stage_file.h"
#include "world/stage_packs.h"
#include "world/records.h"

#ifndef ZELVANE_VERSION
#define ZELVANE_VERSION "unknown"
#endif

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The window the watched game runs in, for the runner's game entry.
GameSettings watched_window;

int RunWatchedGame() {
  return RunGame(watched_window, nullptr);
}

// Plays a recording back in the window, from the save files it started with (in a scratch
// folder: the player's own are neither read nor changed). 0, or 2 for an unreadable file.
int Watch(const LaunchOptions& options, GameFolders folders, const GameSettings& window) {
  std::ifstream file(options.watch_path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) {
    std::fprintf(stderr, "zelvane: cannot read %s\n", options.watch_path.c_str());
    return 2;
  }
  ReplayRun run;
  ScriptError error;
  RecordingHeader header;
  if (!ParseScript(text, &run.steps, &error) || !ReadRecordingHeader(text, &header)) {
    std::fprintf(stderr, "zelvane: %s:%d: %s\n", options.watch_path.c_str(), error.line,
                 error.line ? error.message.c_str() : "bad recording header");
    return 2;
  }
  StartStateFolder start_state;
  if (header.is_recording) {
    if (!start_state.Make(header)) {
      std::fprintf(stderr, "zelvane: cannot make a scratch save folder\n");
      return 1;
    }
    folders.save = start_state.path();
    SetGameFolders(folders);
  }
  run.has_script = true;
  run.has_seed = header.has_seed;
  run.seed = header.seed;
  run.trace_path = options.trace_path;
  run.windowed = true;
  watched_window = window;
  run.game = RunWatchedGame;
  const int code = RunReplay(run);
  return code == kExitUntilFailed ? 0 : code;  // a watch that was ended early is no error
}

// --check-stage: each file's verdict on a line, and for a good stage with a proof of a clear
// beside it (NN.clear), the proof replayed; 0 when every file is good and every proof holds.
int CheckStageFiles(const std::vector<std::string>& files) {
  bool all_good = true;
  for (const std::string& name : files) {
    StageRecord record;
    StageInfo info;
    char message[512];
    if (!ReadStageFile(name.c_str(), name.c_str(), &record, &info, message, sizeof message)) {
      std::printf("%s\n", message);
      all_good = false;
      continue;
    }
    const size_t dot = name.rfind(".stage");
    const std::string proof_name =
        (dot != std::string::npos && dot + 6 == name.size() ? name.substr(0, dot) : name) +
        ".clear";
    std::ifstream proof_file(proof_name, std::ios::binary);
    if (!proof_file.is_open()) {
      std::printf("%s: good; no proof of a clear\n", name.c_str());
      continue;
    }
    const std::string proof((std::istreambuf_iterator<char>(proof_file)),
                            std::istreambuf_iterator<char>());
    std::string why;
    if (CheckProof(record, proof, &why) == PROOF_CLEARS) {
      std::printf("%s: good, cleared by its proof\n", name.c_str());
    } else {
      std::printf("%s: good; %s\n", name.c_str(), why.c_str());
      all_good = false;
    }
  }
  return all_good ? 0 : 1;
}

}  // namespace

namespace {
// --timer turned the timer on for this run only.
bool timer_from_command_line = false;
}  // namespace

void PutSettingsInForce(const GameSettings& saved, const LaunchOptions& options,
                        GameSettings* window) {
  *window = saved;
  if (options.windowed >= 0) window->fullscreen = options.windowed ? 0 : 1;
  if (options.scale > 0) window->scale = options.scale;
  // The command line over the settings file over the locale. The window the player ends with
  // is written back, as chosen on the command line or while playing; no other option is:
  // each holds for this run only.
  SetLanguage(ChooseLanguage(options.lang, saved.lang, std::getenv("LC_ALL"),
                             std::getenv("LC_MESSAGES"), std::getenv("LANG")));
  show_other_layer = options.assist || saved.assist ? 1 : 0;
  show_layer_cue = options.layer_cue || saved.layer_cue ? 1 : 0;
  sound_volumes.music = options.music_volume >= 0 ? options.music_volume : saved.music_volume;
  sound_volumes.effects =
      options.effects_volume >= 0 ? options.effects_volume : saved.effects_volume;
  ApplySoundVolumes();  // sounds already loaded (a test's) take them at once
  KitSetGameSpeed(options.speed > 0 ? options.speed : saved.speed);
  game_settings = saved;
  // A player who has turned the assist on needs no hint where it is.
  if (show_other_layer) game_settings.assist_hints = ASSIST_HINT_LIMIT;
  // The HUD reads the timer from the settings, so --timer turns it on there, and only the
  // player's own choice in the options is written back.
  timer_from_command_line = options.timer && !saved.timer;
  if (options.timer) game_settings.timer = 1;
}

GameSettings SettingsToKeep(const GameSettings& window_end) {
  GameSettings kept = game_settings;
  kept.fullscreen = window_end.fullscreen;
  kept.scale = window_end.scale;
  if (timer_from_command_line && kept.timer == 1) kept.timer = 0;
  return kept;
}

int ZelvaneMain(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  switch (ParseOptions(argc, argv, &options, &error)) {
    case OPTIONS_HELP:
      std::fputs(UsageText(), stdout);
      return 0;
    case OPTIONS_VERSION:
      std::printf("zelvane %s\n", ZELVANE_VERSION);
      return 0;
    case OPTIONS_BAD:
      std::fprintf(stderr, "zelvane: %s\nTry 'zelvane --help' for the options.\n", error.c_str());
      return 2;
    case OPTIONS_CHECK_STAGES:
    case OPTIONS_VERIFY:
    case OPTIONS_RUN:
      break;
  }

  FolderSearch search;
  search.binary_folder = RunningBinaryFolder(argc > 0 ? argv[0] : nullptr);
  search.data_override = options.data_dir;
  search.save_override = options.save_dir;
  search.xdg_data_home = Environment("XDG_DATA_HOME");
  search.home = Environment("HOME");
  GameFolders folders;
  if (!FindGameFolders(search, &folders, &error)) {
    std::fprintf(stderr, "zelvane: %s\n", error.c_str());
    return 1;
  }
  SetGameFolders(folders);
  KitSetPathResolver(ResolveGamePath);
  // Proofs are replayed with the game's own pictures and sounds, found as for a game.
  if (!options.stage_files.empty()) return CheckStageFiles(options.stage_files);
  if (!options.verify_path.empty()) {
    return VerifyRecording(options.verify_path, folders.data, stdout);
  }
  FindPacks(options.pack_dir.c_str());

  const GameSettings saved = ReadSettings();
  GameSettings window;
  PutSettingsInForce(saved, options, &window);
  if (!options.watch_path.empty()) return Watch(options, folders, window);

  // The player's records: only a game played here keeps them (never a watched recording).
  if (!LoadRecords()) {
    std::fprintf(stderr,
                 "zelvane: %s/%s cannot be read or set aside; records are not kept "
                 "in this run\n",
                 folders.save.c_str(), RecordsPath);
  } else if (records.set_aside) {
    std::fprintf(stderr, "zelvane: %s/%s was damaged: kept as %s, the records start afresh\n",
                 folders.save.c_str(), RecordsPath, RecordsBadPath);
  }

  // A recording needs the seed written down, so it is chosen here rather than by the kit.
  if (!options.record_path.empty()) {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    KitSetSeed(static_cast<uint32_t>(now ^ (now >> 32)));
  }
  if (!options.livesplit_host.empty() &&
      !StartAutosplit(options.livesplit_host.c_str(), options.livesplit_port)) {
    std::fprintf(stderr, "zelvane: %s has no address; playing without the timing server\n",
                 options.livesplit_host.c_str());
  }
  PlayCapture capture;
  if (!capture.Start("zelvane", options.record_path, options.trace_path, true)) return 1;
  GameSettings window_end = window;
  const int result = RunGame(window, &window_end);
  StopAutosplit();
  const GameSettings ended_with = SettingsToKeep(window_end);
  if (!capture.Finish() && result == 0) return 1;
  if (result == -1) {
    const char* why = KitStartError();
    std::fprintf(stderr, "zelvane: %s\n", why[0] != '\0' ? why : "cannot open the game's window");
    return 1;
  }
  // Written only when something changed, so that merely playing leaves the save folder as is.
  if (!(ended_with == saved) && !WriteSettings(ended_with)) {
    std::fprintf(stderr, "zelvane: cannot write %s/%s\n", folders.save.c_str(), SettingsFileName);
  }
  return result;
}
