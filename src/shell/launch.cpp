/*
 * Parses the options, answering help and version with 0 and a bad option with 2, then finds the
 * data and save folders from the binary's folder, the overrides, XDG_DATA_HOME and HOME, and
 * routes the kit's paths through them. The saved window settings, overridden by the options, start
 * the game, and the settings it ends with are written back when they differ from those read.
 */
#include "shell/launch.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/kit.h"
#include "shell/game.h"
#include "shell/game_paths.h"
#include "shell/options.h"
#include "shell/settings.h"

#ifndef ZELVANE_VERSION
#define ZELVANE_VERSION "unknown"
#endif

namespace {

// An unset variable becomes an empty string.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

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
    case OPTIONS_RUN:
      break;
  }

  FolderSearch search;
  // With no argv[0], nullptr is passed.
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

  const WindowSettings saved = ReadSettings();
  WindowSettings window = saved;
  // windowed below 0 means not given; 1 turns fullscreen off.
  if (options.windowed >= 0) window.fullscreen = options.windowed ? 0 : 1;
  // A scale of 0 or less keeps the saved one.
  if (options.scale > 0) window.scale = options.scale;
  WindowSettings ended_with = window;
  const int result = RunGame(window, &ended_with);
  if (result == -1) {
    std::fprintf(stderr, "zelvane: cannot open the game's window (is a display available?)\n");
    return result;
  }
  // Written only when something changed, so that merely playing leaves the save folder as is.
  if (!(ended_with == saved) && !WriteSettings(ended_with)) {
    std::fprintf(stderr, "zelvane: cannot write %s/%s\n", folders.save.c_str(), SettingsFileName);
  }
  return result;
}
