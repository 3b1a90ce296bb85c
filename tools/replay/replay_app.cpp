// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_app.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kit.h"
#include "replay_options.h"
#include "core/key_bindings.h"
#include "core/save_data.h"
#include "png_file.h"
#include "playback/recording.h"
#include "playback/runner.h"
#include "playback/script.h"
#include "core/assets.h"
#include "core/settings.h"
#include "core/texts.h"
#include "play/map_draw.h"
#include "stage_tools.h"
#include "world/stage_file.h"
#include "world/records.h"
#include "world/stage_packs.h"

namespace {

namespace fs = std::filesystem;

// Prints the message with the tool's prefix on stderr and hands back code, so callers can write
// return Complain(...).
int Complain(int code, const std::string& message) {
  std::fprintf(stderr, "zelvane-replay: %s\n", message.c_str());
  return code;
}

// "-" reads all of standard input. Reaching end of file is not a failure; only a file that cannot
// be opened or a read error gives false.
bool ReadScriptText(const std::string& path, std::string* text) {
  if (path == "-") {
    std::ostringstream buffer;
    buffer << std::cin.rdbuf();
    *text = buffer.str();
    return !std::cin.bad();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// Output paths are named relative to where the command was given, not to the game folder.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // On failure the path is kept as given.
  return ec ? path : absolute.string();
}

bool EnterWorkdir(const std::string& workdir) {
  // An empty workdir means staying in the current folder. On failure the reason is printed here,
  // so callers only return kExitBadInput.
  if (workdir.empty()) return true;
  std::error_code ec;
  fs::current_path(workdir, ec);
  if (ec) {
    Complain(kExitBadInput, "cannot enter --workdir " + workdir + ": " + ec.message());
    return false;
  }
  return true;
}

// Opens a stage file as the one round to draw; false with FILE:LINE:COLUMN when it is bad.
bool OpenStageFile(const std::string& path, std::string* message) {
  StageRecord record;
  StageInfo info;
  // ReadStageFile writes its FILE:LINE:COLUMN message into this buffer, at most 512 bytes with the
  // terminator.
  char line[512];
  if (!ReadStageFile(path.c_str(), path.c_str(), &record, &info, line, sizeof line)) {
    *message = line;
    return false;
  }
  OpenLooseStage(record, info);
  return true;
}

int DumpStages() {
  const std::string json = StageTableJson();
  // A short write or a failing flush means the JSON did not fully reach stdout, which is reported
  // as an output failure.
  if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout)) {
    return Complain(kExitOutputFailed, "cannot write the stage table");
  }
  return kExitOk;
}

int RenderStages(const ReplayOptions& options) {
  // Paths are made absolute before EnterWorkdir changes the current folder; otherwise a relative
  // PNG or stage path would be looked up inside the workdir.
  std::vector<StageRender> renders = options.renders;
  for (StageRender& render : renders) {
    render.path = Absolute(render.path);
    if (!render.stage_file.empty()) render.stage_file = Absolute(render.stage_file);
  }
  if (!EnterWorkdir(options.workdir)) return kExitBadInput;
  KitSetHeadless(1);
  if (KitStart() != 0) return Complain(kExitOutputFailed, "the kit could not start");
  LoadAssets();
  int code = kExitOk;
  // A negative handle means that picture did not load. Setting code skips the render loop, but
  // KitEnd still runs.
  if (ImageHandles.map < 0 || ImageHandles.chr < 0 || ImageHandles.enemy < 0) {
    code = Complain(kExitOutputFailed,
                    "the game's pictures are missing (画像/ under the working folder; "
                    "see --workdir)");
  }
  // The loop stops at the first failure, so renders after it are not written.
  for (size_t i = 0; code == kExitOk && i < renders.size(); ++i) {
    int stage = renders[i].stage;
    // Each render first opens the built-in pack again, also before a stage file is opened in its
    // place.
    OpenStagePack(BUILT_IN_PACK);
    if (stage == 0) {
      std::string message;
      if (!OpenStageFile(renders[i].stage_file, &message)) {
        code = Complain(kExitBadInput, message);
        break;
      }
      // The opened stage file is drawn as stage 1.
      stage = 1;
    }
    const std::vector<uint32_t> picture = DrawStagePicture(stage);
    std::string error;
    if (!WritePngRgb(renders[i].path, kStagePictureWidth, kStagePictureHeight, picture, &error)) {
      code = Complain(kExitOutputFailed, "cannot write " + renders[i].path + ": " + error);
    }
  }
  KitEnd();
  return code;
}

int Replay(const ReplayOptions& options) {
  // Made absolute now, before the working folder changes below.
  const std::string pack_dir = options.pack_dir.empty() ? "" : Absolute(options.pack_dir);
  ReplayRun run;
  RecordingHeader header;
  if (!options.script_path.empty()) {
    std::string text;
    if (!ReadScriptText(options.script_path, &text)) {
      return Complain(kExitBadInput, "cannot read the script " + options.script_path + ": " +
                                         std::strerror(errno));
    }
    ScriptError error;
    if (!ParseScript(text, &run.steps, &error)) {
      const std::string name = options.script_path == "-" ? "<stdin>" : options.script_path;
      return Complain(kExitBadInput,
                      name + ":" + std::to_string(error.line) + ": " + error.message);
    }
    run.has_script = true;
    // The header is read from the same script text; the seed and the start state come from it.
    if (!ReadRecordingHeader(text, &header)) {
      return Complain(kExitBadInput, "bad recording header in " + options.script_path);
    }
  }
  if (!options.trace_path.empty()) run.trace_path = Absolute(options.trace_path);
  if (!options.record_path.empty()) run.record_path = Absolute(options.record_path);
  run.shots = options.shots;
  for (FrameShot& shot : run.shots) shot.path = Absolute(shot.path);
  // An explicit --seed wins over the recording's. With a header seed of 7 and --seed 3 the run
  // uses 3; without --seed both flag and value come from the header.
  run.has_seed = options.has_seed || header.has_seed;
  run.seed = options.has_seed ? options.seed : header.seed;
  run.max_frames = options.max_frames;
  // These game globals are set before the folder change and the run, which reads them.
  show_other_layer = options.assist ? 1 : 0;
  game_settings.timer = options.timer ? 1 : 0;
  game_settings.ghost = options.no_ghost ? 0 : 1;
  show_layer_cue = options.layer_cue ? 1 : 0;
  SetLanguage(options.english ? LANGUAGE_ENGLISH : LANGUAGE_JAPANESE);
  StartStateFolder start_state;
  // A recording runs inside a scratch folder that start_state builds from the header, placed under
  // the workdir or "." when none is given. start_state stays alive until RunReplay has returned.
  if (header.is_recording) {
    if (!start_state.Make(header, options.workdir.empty() ? "." : options.workdir)) {
      return Complain(kExitOutputFailed, "cannot make a scratch folder for the recording");
    }
    if (!EnterWorkdir(start_state.path())) return kExitBadInput;
  } else if (!EnterWorkdir(options.workdir)) {
    return kExitBadInput;
  }
  // Packs are searched after the folder change; pack_dir is already absolute, so it still names
  // the folder the user meant.
  FindPacks(pack_dir.empty() ? nullptr : pack_dir.c_str());
  // Records are read only with --records.
  if (options.records && !LoadRecords()) {
    return Complain(kExitOutputFailed, "cannot read or set aside the records file");
  }
  return RunReplay(run);
}

}  // namespace

int ReplayMain(int argc, char** argv) {
  // argv[0], the program name, is skipped.
  const std::vector<std::string> args(argv + 1, argv + argc);
  ReplayOptions options;
  std::string error;
  if (!ParseReplayOptions(args, &options, &error)) {
    // On a bad command line the reason and then the usage go to stderr.
    std::fprintf(stderr, "zelvane-replay: %s\n%s", error.c_str(), kReplayUsage);
    return kExitBadInput;
  }
  if (options.help) {
    std::fputs(kReplayUsage, stdout);
    return kExitOk;
  }
  // ParseReplayOptions refuses combinations, so at most one of these modes is set; the replay is
  // the remaining case.
  if (options.dump_stages) return DumpStages();
  if (!options.renders.empty()) return RenderStages(options);
  return Replay(options);
}
