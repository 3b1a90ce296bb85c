// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_options.h"

#include <charconv>
#include <limits>

#include "world/stage_table.h"

// Printed on stdout for --help and after the error on stderr when the arguments are bad.
const char* const kReplayUsage =
    "usage: zelvane-replay [--workdir DIR] [--script FILE|-] [--trace FILE]\n"
    "                      [--record FILE] [--shot N:PNG]... [--seed N] [--max-frames N]\n"
    "                      [--assist] [--layer-cue] [--timer] [--records] [--no-ghost]\n"
    "                      [--lang ja|en] [--pack DIR]\n"
    "       zelvane-replay --dump-stages\n"
    "       zelvane-replay [--workdir DIR] --render-stage N:PNG|FILE.stage:PNG...\n"
    "\n"
    "Runs the game headless from an input script, title screen first.\n"
    "  --workdir DIR     the game's folder (pictures, sounds, save data); default: here\n"
    "  --script FILE     input script, - for standard input; without one the keys stay up\n"
    "                    and --max-frames is needed\n"
    "  --trace FILE      JSON Lines, one object per frame\n"
    "  --record FILE     write the input played as a recording (a script)\n"
    "  --shot N:PNG      write frame N as a PNG picture (repeatable)\n"
    "  --seed N          random seed\n"
    "  --max-frames N    close the window after frame N\n"
    "  --assist          while playing, show the other layer dimmed and the coins left\n"
    "  --timer           show the in-game timer on the HUD\n"
    "  --records         read and write the player's records (Records.dat) in the save\n"
    "                    folder, as the game does; without it none are kept\n"
    "  --no-ghost        free mode shows no ghost of the best clear\n"
    "  --layer-cue       mark the character's layer beyond its colours (back-layer wall\n"
    "                    grooves, a front/back sign in the corner)\n"
    "  --lang ja|en      the texts' language; Japanese unless en is given\n"
    "  --pack DIR        a stage pack's folder, listed first (free mode, Game Start)\n"
    "  --dump-stages     print the stage table as JSON\n"
    "  --render-stage N:PNG  draw both layers of stage N (1..15) as a 1120x960 picture;\n"
    "                    FILE.stage:PNG draws a stage file\n"
    "Exit codes: 0 done, 1 an output could not be written, 2 bad arguments or script,\n"
    "3 an 'until' never came true, 4 the game stopped drawing frames.\n";

namespace {

// The whole text must be one number in T's range: "12x" fails because the parse stops at x,
// "4294967296" overflows a uint32_t, and a leading "+" or space is refused. For an unsigned T,
// "-1" fails too.
template <typename T>
bool ParseNumber(const std::string& text, T* value) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "N:PATH", split at the first colon so that the path may hold colons of its own.
bool ParseNumberAndPath(const std::string& text, int64_t* number, std::string* path) {
  // "12:C:\a.png" gives 12 and "C:\a.png". "5:" is refused because its path is empty.
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  *path = text.substr(colon + 1);
  return ParseNumber(text.substr(0, colon), number) && !path->empty();
}

bool Fail(std::string* error, std::string message) {
  *error = std::move(message);
  return false;
}

}  // namespace

bool ParseReplayOptions(const std::vector<std::string>& args, ReplayOptions* options,
                        std::string* error) {
  *options = ReplayOptions();
  // Set by every option that only a replay uses; the mode checks after the loop depend on it.
  bool game_options = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool has_inline_value = false;
    const size_t equals = name.find('=');
    // Only names starting with "--" are split, at the first '=', so "--workdir=a=b" gives the
    // value "a=b" while "-h=x" stays whole and is an unknown option.
    if (name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      has_inline_value = true;
    }
    // An inline value is used even when empty ("--workdir=" gives ""), which the empty checks
    // below catch. Otherwise the next argument is consumed by advancing i, even if it looks like
    // an option.
    const auto take_value = [&]() {
      if (has_inline_value) return true;
      if (i + 1 >= args.size()) {
        *error = name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    // Switches refuse any inline value, even an empty one such as "--assist=".
    const auto no_value = [&]() {
      if (!has_inline_value) return true;
      *error = name + " takes no value";
      return false;
    };

    if (name == "--help" || name == "-h") {
      if (!no_value()) return false;
      options->help = true;
    } else if (name == "--dump-stages") {
      if (!no_value()) return false;
      options->dump_stages = true;
    } else if (name == "--workdir") {
      if (!take_value()) return false;
      if (value.empty()) return Fail(error, "--workdir needs a folder");
      // A repeated --workdir, --trace, --record or --pack keeps the last value; only --script
      // given twice is an error.
      options->workdir = value;
    } else if (name == "--script") {
      if (!take_value()) return false;
      if (value.empty()) return Fail(error, "--script needs a file or -");
      if (!options->script_path.empty()) return Fail(error, "--script given twice");
      options->script_path = value;
      game_options = true;
    } else if (name == "--trace") {
      if (!take_value()) return false;
      if (value.empty()) return Fail(error, "--trace needs a file");
      options->trace_path = value;
      game_options = true;
    } else if (name == "--record") {
      if (!take_value()) return false;
      if (value.empty()) return Fail(error, "--record needs a file");
      options->record_path = value;
      game_options = true;
    } else if (name == "--shot") {
      if (!take_value()) return false;
      FrameShot shot;
      // Frames count from 1, so "0:a.png" is refused.
      if (!ParseNumberAndPath(value, &shot.frame, &shot.path) || shot.frame < 1) {
        return Fail(error, "--shot wants N:PNG with a frame N from 1, got '" + value + "'");
      }
      options->shots.push_back(std::move(shot));
      game_options = true;
    } else if (name == "--seed") {
      if (!take_value()) return false;
      // seed is a uint32_t, so the range in the message is the one ParseNumber enforces.
      if (!ParseNumber(value, &options->seed)) {
        return Fail(error, "--seed wants a number from 0 to 4294967295, got '" + value + "'");
      }
      options->has_seed = true;
      game_options = true;
    } else if (name == "--max-frames") {
      if (!take_value()) return false;
      // A given --max-frames must be at least 1; 0 only means no limit when the option is absent.
      if (!ParseNumber(value, &options->max_frames) || options->max_frames < 1) {
        return Fail(error, "--max-frames wants a frame count from 1, got '" + value + "'");
      }
      game_options = true;
    } else if (name == "--assist") {
      if (!no_value()) return false;
      options->assist = true;
      game_options = true;
    } else if (name == "--timer") {
      if (!no_value()) return false;
      options->timer = true;
      game_options = true;
    } else if (name == "--no-ghost") {
      if (!no_value()) return false;
      options->no_ghost = true;
      game_options = true;
    } else if (name == "--records") {
      if (!no_value()) return false;
      // --records, --pack and --workdir do not mark a replay, so on their own they leave no mode
      // and get "nothing to do", and with --render-stage they pass without effect.
      options->records = true;
    } else if (name == "--layer-cue") {
      if (!no_value()) return false;
      options->layer_cue = true;
      game_options = true;
    } else if (name == "--lang") {
      if (!take_value()) return false;
      if (value != "ja" && value != "en")
        return Fail(error, "--lang wants ja or en, got '" + value + "'");
      options->english = value == "en";
      game_options = true;
    } else if (name == "--pack") {
      if (!take_value()) return false;
      if (value.empty()) return Fail(error, "--pack needs a folder");
      options->pack_dir = value;
    } else if (name == "--render-stage") {
      if (!take_value()) return false;
      int64_t stage = 0;
      StageRender render;
      // The last ".stage:" splits the value, so the PNG path cannot hold ".stage:" but the stage
      // file's path can. For "a.stage:b.png", file_end is 1, stage_file is the first 7 characters
      // "a.stage" and the picture is "b.png". ".stage:x.png" has no name before the suffix and
      // falls through to the number form, which refuses it.
      const size_t file_end = value.rfind(".stage:");
      if (file_end != std::string::npos && file_end > 0) {
        render.stage = 0;
        render.stage_file = value.substr(0, file_end + 6);
        render.path = value.substr(file_end + 7);
        if (render.path.empty())
          return Fail(error, "--render-stage " + value + " names no picture");
        options->renders.push_back(std::move(render));
        continue;
      }
      // The number form takes stages 1 to STAGE_COUNT only.
      if (!ParseNumberAndPath(value, &stage, &render.path) || stage < 1 || stage > STAGE_COUNT) {
        return Fail(error,
                    "--render-stage wants N:PNG or FILE.stage:PNG with a stage N from 1 to " +
                        std::to_string(STAGE_COUNT) + ", got '" + value + "'");
      }
      render.stage = static_cast<int>(stage);
      options->renders.push_back(std::move(render));
    } else {
      *error = "unknown option '" + args[i] + "'";
      return false;
    }
  }
  // --help skips the mode checks, so "--help --dump-stages" is accepted and only shows the usage.
  if (options->help) return true;
  const int modes =
      (options->dump_stages ? 1 : 0) + (options->renders.empty() ? 0 : 1) + (game_options ? 1 : 0);
  if (modes > 1) {
    *error = "--dump-stages, --render-stage and a replay cannot be combined";
    return false;
  }
  // A replay ends only through its script or --max-frames, so "--trace t.jsonl" alone is refused;
  // so is a command line with no mode, such as "--workdir d".
  if (modes == 0 || (game_options && options->script_path.empty() && options->max_frames == 0)) {
    // Without a script nothing would ever close the window.
    *error = "nothing to do: give --script, --max-frames, --dump-stages or --render-stage";
    return false;
  }
  return true;
}
