// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's program. The page lays the game's files out under /game and calls
// main once; the frame loop then runs as on the desktop, handing the page control at each
// flip. With --script it is the page's test hook: the real game, headless, driven by an
// input script through the same runner zelvane-replay uses, its trace written to --trace.
//
//   zelvane_web                          play; saves and settings in the browser's storage
//   zelvane_web --script F --trace T [--seed N] [--lang en] [--assist] [--pack DIR]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/settings.h"
#include "core/texts.h"
#include "loop/game.h"
#include "play/map_draw.h"
#include "platform/game_paths.h"
#include "platform/kit.h"
#include "platform/kit_web.h"
#include "playback/recording.h"
#include "playback/runner.h"
#include "playback/script.h"
#include "world/stage_packs.h"

namespace {

constexpr char kDataFolder[] = "/game";
constexpr char kSaveFolder[] = "/save";

int Play() {
  KitWebMountSaves(kSaveFolder);
  SetGameFolders(GameFolders{kDataFolder, kSaveFolder});
  KitSetPathResolver(ResolveGamePath);
  FindPacks(nullptr);
  const GameSettings saved = ReadSettings();
  SetLanguage(ChooseLanguage(-1, saved.lang, std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                             std::getenv("LANG")));
  show_other_layer = saved.assist ? 1 : 0;
  GameSettings ended_with = saved;
  const int result = RunGame(saved, &ended_with);
  if (result == 0 && !(ended_with == saved)) WriteSettings(ended_with);
  return result;
}

struct TestOptions {
  std::string script, trace, pack, save = "/run";
  bool english = false, assist = false, has_seed = false;
  uint32_t seed = 0;
};

int RunScript(const TestOptions& options) {
  std::ifstream file(options.script, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.is_open()) {
    std::fprintf(stderr, "zelvane: cannot read %s\n", options.script.c_str());
    return kExitBadInput;
  }
  ReplayRun run;
  ScriptError error;
  RecordingHeader header;
  if (!ParseScript(text, &run.steps, &error) || !ReadRecordingHeader(text, &header)) {
    std::fprintf(stderr, "zelvane: %s:%d: %s\n", options.script.c_str(), error.line,
                 error.message.c_str());
    return kExitBadInput;
  }
  run.has_script = true;
  run.trace_path = options.trace;
  run.has_seed = options.has_seed || header.has_seed;
  run.seed = options.has_seed ? options.seed : header.seed;
  show_other_layer = options.assist ? 1 : 0;
  SetLanguage(options.english ? LANGUAGE_ENGLISH : LANGUAGE_JAPANESE);
  // A fresh save folder of its own, as the desktop's clearing scripts get.
  SetGameFolders(GameFolders{kDataFolder, options.save});
  KitSetPathResolver(ResolveGamePath);
  FindPacks(options.pack.empty() ? nullptr : options.pack.c_str());
  return RunReplay(run);
}

}  // namespace

int main(int argc, char** argv) {
  TestOptions options;
  bool test = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--script" && has_value) {
      options.script = argv[++i];
      test = true;
    } else if (arg == "--trace" && has_value) {
      options.trace = argv[++i];
    } else if (arg == "--save" && has_value) {
      options.save = argv[++i];
    } else if (arg == "--pack" && has_value) {
      options.pack = argv[++i];
    } else if (arg == "--seed" && has_value) {
      options.has_seed = true;
      options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--lang" && has_value) {
      options.english = std::strcmp(argv[++i], "en") == 0;
    } else if (arg == "--assist") {
      options.assist = true;
    } else {
      std::fprintf(stderr, "zelvane: unknown argument %s\n", arg.c_str());
      KitWebRunFinished(kExitBadInput);
      return kExitBadInput;
    }
  }
  const int code = test ? RunScript(options) : Play();
  KitWebRunFinished(code);
  return code;
}
