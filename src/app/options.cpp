// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.h"

#include <cstring>

#include "core/settings.h"
#include "core/texts.h"

namespace {

// Sets what one option asks for; false with *error on a bad value.
typedef bool (*OptionAction)(const std::string& value, LaunchOptions* options, std::string* error);

// One long option: its exact name, whether it takes a value (after `=` or as the next argument),
// and the action that stores that value in the options being built.
struct OptionSpec {
  const char* name;
  bool takes_value;
  OptionAction action;
};

// The flag actions ignore their value, which is always empty, since ParseOptions refuses `=` on an
// option that takes none; of --windowed and --fullscreen the later one wins.
bool Windowed(const std::string&, LaunchOptions* options, std::string*) {
  options->windowed = 1;
  return true;
}

bool FullScreen(const std::string&, LaunchOptions* options, std::string*) {
  options->windowed = 0;
  return true;
}

// A whole number of at most three digits in min..max; at most three digits are read, so a
// long number cannot overflow on its way to the error.
bool ReadNumber(const std::string& value, int min, int max, int* number) {
  // The loop stops at the first non-digit. The number it had built by then is thrown away because
  // digits is false, so "1x" fails. An empty value and a value of four or more characters fail
  // before the loop.
  int read = 0;
  bool digits = !value.empty() && value.size() <= 3;
  for (size_t i = 0; digits && i < value.size(); ++i) {
    digits = value[i] >= '0' && value[i] <= '9';
    read = read * 10 + (value[i] - '0');
  }
  // On failure *number is left as it was, so a field written through it keeps its default.
  if (!digits || read < min || read > max) return false;
  *number = read;
  return true;
}

bool Scale(const std::string& value, LaunchOptions* options, std::string* error) {
  // The range starts at 1, so the 0 that means "as the settings file says" cannot be asked for.
  if (!ReadNumber(value, 1, MAX_WINDOW_SCALE, &options->scale)) {
    *error = "--scale needs a whole number from 1 to " + std::to_string(MAX_WINDOW_SCALE) +
             ", not '" + value + "'";
    return false;
  }
  return true;
}

bool Speed(const std::string& value, LaunchOptions* options, std::string* error) {
  int speed = 0;
  // Read into a local so options->speed stays 0 on failure. Only multiples of ten pass: 75 may be
  // in range, but 75 % 10 is 5, so it is refused, while 70 is kept.
  if (!ReadNumber(value, MIN_GAME_SPEED, MAX_GAME_SPEED, &speed) || speed % 10 != 0) {
    *error = "--speed needs 100, 90, 80, 70, 60 or 50, not '" + value + "'";
    return false;
  }
  options->speed = speed;
  return true;
}

// Shared by both volume options, with name used only in the message. 0 is allowed because it means
// silent; the -1 default comes only from leaving the option out.
bool Volume(const char* name, const std::string& value, int* volume, std::string* error) {
  if (!ReadNumber(value, 0, MAX_VOLUME, volume)) {
    *error = std::string(name) + " needs a whole number from 0 to " + std::to_string(MAX_VOLUME) +
             ", not '" + value + "'";
    return false;
  }
  return true;
}

bool MusicVolume(const std::string& value, LaunchOptions* options, std::string* error) {
  return Volume("--music-volume", value, &options->music_volume, error);
}

bool EffectsVolume(const std::string& value, LaunchOptions* options, std::string* error) {
  return Volume("--effects-volume", value, &options->effects_volume, error);
}

bool LayerCue(const std::string&, LaunchOptions* options, std::string*) {
  options->layer_cue = true;
  return true;
}

// Paths are stored as given, with no check of the folder or file here.
bool DataDir(const std::string& value, LaunchOptions* options, std::string*) {
  options->data_dir = value;
  return true;
}

bool SaveDir(const std::string& value, LaunchOptions* options, std::string*) {
  options->save_dir = value;
  return true;
}

bool Record(const std::string& value, LaunchOptions* options, std::string*) {
  options->record_path = value;
  return true;
}

bool Watch(const std::string& value, LaunchOptions* options, std::string*) {
  options->watch_path = value;
  return true;
}

bool Trace(const std::string& value, LaunchOptions* options, std::string*) {
  options->trace_path = value;
  return true;
}

bool Lang(const std::string& value, LaunchOptions* options, std::string* error) {
  Language language;
  // ParseLanguageName decides which names count; the Language is kept in the int field, where -1
  // means none was given.
  if (!ParseLanguageName(value.c_str(), &language)) {
    *error = "--lang needs ja or en, not '" + value + "'";
    return false;
  }
  options->lang = language;
  return true;
}

bool Assist(const std::string&, LaunchOptions* options, std::string*) {
  options->assist = true;
  return true;
}

bool Pack(const std::string& value, LaunchOptions* options, std::string*) {
  options->pack_dir = value;
  return true;
}

bool Verify(const std::string& value, LaunchOptions* options, std::string*) {
  options->verify_path = value;
  return true;
}

bool Timer(const std::string&, LaunchOptions* options, std::string*) {
  options->timer = true;
  return true;
}

// HOST or HOST:PORT; the host a name or an address, the port 1..65535.
bool LiveSplit(const std::string& value, LaunchOptions* options, std::string* error) {
  // The last colon splits host from port. With no colon, colon is npos and substr takes the whole
  // value as the host, with the default port. For "::1", the host is ":" and the port 1, and the
  // host check below refuses it.
  const size_t colon = value.rfind(':');
  std::string host = value.substr(0, colon);
  int port = LIVESPLIT_DEFAULT_PORT;
  if (colon != std::string::npos) {
    const std::string digits = value.substr(colon + 1);
    port = 0;
    // At most five digits, so port cannot overflow before the range test. "70000" passes the loop,
    // but 70000 > 65535 fails it. "host:" fails here because nothing follows the colon.
    bool good = !digits.empty() && digits.size() <= 5;
    for (size_t i = 0; good && i < digits.size(); ++i) {
      good = digits[i] >= '0' && digits[i] <= '9';
      port = port * 10 + (digits[i] - '0');
    }
    if (!good || port < 1 || port > 65535) {
      *error =
          "--livesplit needs HOST or HOST:PORT with a port from 1 to 65535, not '" + value + "'";
      return false;
    }
  }
  // The host may hold only letters, digits, dots and hyphens, and must have 1 to 255 characters.
  bool host_good = !host.empty() && host.size() < 256;
  for (char c : host) {
    host_good = host_good && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9') || c == '.' || c == '-');
  }
  if (!host_good) {
    *error = "--livesplit needs a host name or address, not '" + value + "'";
    return false;
  }
  // Both fields are written only after the port and the host have each passed.
  options->livesplit_host = host;
  options->livesplit_port = port;
  return true;
}

// The names are all distinct, so FindOption's first match is the only one. --help, -h, --version
// and --check-stage are not listed because ParseOptions handles them before any lookup.
constexpr OptionSpec kOptions[] = {
    {"--record", true, Record},
    {"--watch", true, Watch},
    {"--trace", true, Trace},
    {"--windowed", false, Windowed},
    {"--fullscreen", false, FullScreen},
    {"--scale", true, Scale},
    {"--data-dir", true, DataDir},
    {"--save-dir", true, SaveDir},
    {"--lang", true, Lang},
    {"--assist", false, Assist},
    {"--pack", true, Pack},
    {"--timer", false, Timer},
    {"--livesplit", true, LiveSplit},  // HOST or HOST:PORT
    {"--verify", true, Verify},
    {"--speed", true, Speed},
    {"--layer-cue", false, LayerCue},
    {"--music-volume", true, MusicVolume},
    {"--effects-volume", true, EffectsVolume},
};

// A linear search for an exact match of the part before any `=`.
const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& entry : kOptions) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

OptionsOutcome ParseOptions(int argc, const char* const* argv, LaunchOptions* options,
                            std::string* error) {
  // Everything is built in a local copy, so on OPTIONS_BAD, OPTIONS_HELP and OPTIONS_VERSION
  // *options is left untouched.
  LaunchOptions parsed;
  for (int i = 1; i < argc; ++i) {
    // A null entry becomes the empty string, which then fails as an unknown option.
    const std::string argument = argv[i] ? argv[i] : "";
    // Help and version end the parse at once. Arguments after them are never checked, so a bad one
    // later still gives help.
    if (argument == "--help" || argument == "-h") return OPTIONS_HELP;
    if (argument == "--version") return OPTIONS_VERSION;
    // Every later argument is taken as a file, even one beginning with "--".
    if (argument == "--check-stage") {
      // Every argument after it is a file to check.
      for (++i; i < argc; ++i) parsed.stage_files.push_back(argv[i] ? argv[i] : "");
      if (parsed.stage_files.empty()) {
        *error = "--check-stage needs at least one stage file";
        return OPTIONS_BAD;
      }
      *options = parsed;  // --data-dir before it still says where the pictures are
      return OPTIONS_CHECK_STAGES;
    }
    // The name is everything before the first `=`; "--scale=3" gives the name "--scale" and the
    // value "3". Only arguments that begin with "--" are looked up, so "-x" or a bare word is
    // unknown.
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionSpec* entry = argument.rfind("--", 0) == 0 ? FindOption(name) : nullptr;
    if (!entry) {
      *error = "unknown option '" + argument + "'";
      return OPTIONS_BAD;
    }
    std::string value;
    if (equals != std::string::npos) {
      // A flag given any `=`, even "--assist=", is refused.
      if (!entry->takes_value) {
        *error = name + " takes no value";
        return OPTIONS_BAD;
      }
      value = argument.substr(equals + 1);
    } else if (entry->takes_value) {
      // The next argument is taken as the value whatever it looks like. "--data-dir --assist" sets
      // data_dir to "--assist" and skips that argument.
      if (i + 1 >= argc || !argv[i + 1]) {
        *error = name + " needs a value";
        return OPTIONS_BAD;
      }
      value = argv[++i];
    }
    // Catches "--scale=" and an empty next argument before any action sees them.
    if (entry->takes_value && value.empty()) {
      *error = name + " needs a value";
      return OPTIONS_BAD;
    }
    if (!entry->action(value, &parsed, error)) return OPTIONS_BAD;
  }
  // These combination checks come after every argument is read, so they hold whatever order the
  // options were given in.
  if (!parsed.record_path.empty() && !parsed.watch_path.empty()) {
    *error = "--record and --watch cannot go together";
    return OPTIONS_BAD;
  }
  if (!parsed.verify_path.empty() && (!parsed.record_path.empty() || !parsed.watch_path.empty())) {
    *error = "--verify goes with neither --record nor --watch";
    return OPTIONS_BAD;
  }
  *options = parsed;
  // --verify turns the run into a headless check. It is returned only when neither --record nor
  // --watch was given.
  return parsed.verify_path.empty() ? OPTIONS_RUN : OPTIONS_VERIFY;
}

const char* UsageText() {
  // The text is a string literal, so the pointer stays valid for the whole run and needs no
  // freeing.
  return "usage: zelvane [--windowed | --fullscreen] [--scale N] [--data-dir DIR]\n"
         "               [--save-dir DIR] [--lang ja|en] [--assist] [--pack DIR]\n"
         "               [--speed N] [--layer-cue] [--music-volume N] [--effects-volume N]\n"
         "               [--record FILE | --watch FILE] [--trace FILE] [--timer]\n"
         "               [--livesplit HOST[:PORT]] [--version] [--help]\n"
         "       zelvane --check-stage FILE...\n"
         "       zelvane --verify FILE\n"
         "\n"
         "  --windowed       play in a window\n"
         "  --fullscreen     play on the whole screen (Alt+Enter switches while playing)\n"
         "  --scale N        the window's size: N times 640x480 (1 to 8)\n"
         "  --data-dir DIR   the folder holding the pictures (画像) and sounds (音楽)\n"
         "  --save-dir DIR   the folder for the saves (セーブデータ) and zelvane.ini\n"
         "  --lang ja|en     the game's language (by default the system's: Japanese for a\n"
         "                   Japanese or C locale, English for any other)\n"
         "  --assist         while playing, show the other layer dimmed and the coins left\n"
         "  --pack DIR       list the stage pack in DIR first (free mode and Game Start)\n"
         "  --speed N        game speed in percent: 100, 90, 80, 70, 60 or 50 (time runs\n"
         "                   slower; the game itself plays the same)\n"
         "  --layer-cue      mark the character's layer beyond its colours: grooves on the\n"
         "                   back layer's walls and a front/back sign in the corner\n"
         "  --music-volume N, --effects-volume N\n"
         "                   the volumes, 0 (silent) to 10\n"
         "  --check-stage FILE...\n"
         "                   check stage files: FILE:LINE:COLUMN for each fault, exit 0 when\n"
         "                   all are good\n"
         "  --record FILE    write the run's input to FILE, to watch or replay it later\n"
         "  --watch FILE     play a recording back (Space holds it, Escape ends it)\n"
         "  --trace FILE     write the game's state after every frame (JSON Lines)\n"
         "  --timer          show the in-game timer while playing (timer=1 in zelvane.ini)\n"
         "  --livesplit HOST[:PORT]\n"
         "                   send the run's splits to a timing server (port 16834 by\n"
         "                   default); the game plays on when none listens\n"
         "  --verify FILE    play a recording headless and print what it achieved: rounds,\n"
         "                   times, misses, version, stages and options; exit 0 when it\n"
         "                   plays to its end as recorded\n"
         "  --version        print the version and exit\n"
         "  --help           print this help and exit\n"
         "\n"
         "The options screen (main menu or pause menu) sets the window, language, volumes,\n"
         "assist, timer, speed and layer cue and keeps them in zelvane.ini in the save\n"
         "folder (lines such as lang=en, assist=1, speed=70). The window mode and scale\n"
         "the game ends with are remembered, whether set there, above, by Alt+Enter or by\n"
         "the window's edge; the other options above hold for one run only.\n"
         "Saves live in $XDG_DATA_HOME/zelvane (default ~/.local/share/zelvane) when the\n"
         "game is installed.\n"
         "\n"
         "Keys (the game keys can be changed on the key configuration screen):\n"
         "  Left, Right   walk                 Z        jump; OK in menus\n"
         "  Down          crouch               A        map change (to the other layer)\n"
         "  Up            pick up or put down a tool\n"
         "  X             use the tool         Space    pause; Cancel in menus\n"
         "  Enter         give up the round    Escape   quit at once\n"
         "  Alt+Enter     full screen on or off\n"
         "  Mouse         left click places a warp point, right click removes them\n";
}
