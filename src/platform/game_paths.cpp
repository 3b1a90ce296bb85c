// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/game_paths.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// These are the folders that ResolveGamePath maps names into; both stay empty until
// SetGameFolders, so until then names resolve relative to the working folder.
GameFolders folders;

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error) && !fs::is_directory(path, error);
}

// The per-user folder of an installed game, from the XDG base directory rules: a relative
// $XDG_DATA_HOME is to be ignored.
std::string UserSaveFolder(const FolderSearch& search) {
  // A relative $XDG_DATA_HOME is ignored. For example "/x/data" gives "/x/data/zelvane", or else
  // HOME "/home/p" gives "/home/p/.local/share/zelvane"; with neither set the result is empty,
  // which FindGameFolders reports.
  if (!search.xdg_data_home.empty() && search.xdg_data_home[0] == '/') {
    return (fs::path(search.xdg_data_home) / "zelvane").lexically_normal().string();
  }
  if (!search.home.empty()) {
    return (fs::path(search.home) / ".local/share/zelvane").lexically_normal().string();
  }
  return std::string();
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

bool FindGameFolders(const FolderSearch& search, GameFolders* out, std::string* error) {
  GameFolders found;
  const fs::path binary(search.binary_folder);
  const bool known_binary = !search.binary_folder.empty();
  bool installed = false;
  // The layouts are tried in order and the first match wins: portable and build trees keep saves
  // beside the data, while an installed layout names only the data and goes on to the user folder
  // for saves.
  if (known_binary && IsFile(binary / "portable")) {
    found.data = found.save = binary.lexically_normal().string();
  } else if (known_binary && IsFile(binary / "CMakeCache.txt")) {
    found.data = found.save = (binary / "game").lexically_normal().string();
  } else if (known_binary && IsFolder(binary / ".." / "share" / "zelvane")) {
    found.data = (binary / ".." / "share" / "zelvane").lexically_normal().string();
    installed = true;
  } else if (known_binary && IsFolder(binary / ".." / "share" / "games" / "zelvane")) {
    // A distribution's games layout: /usr/games and /usr/share/games.
    found.data = (binary / ".." / "share" / "games" / "zelvane").lexically_normal().string();
    installed = true;
  }
  // An override wins over any layout, the portable one included, and is made absolute against the
  // working folder.
  if (!search.data_override.empty()) found.data = Absolute(search.data_override);
  if (!search.save_override.empty()) {
    found.save = Absolute(search.save_override);
  } else if (installed || found.save.empty()) {
    found.save = UserSaveFolder(search);
  }

  if (found.data.empty()) {
    *error =
        "cannot find the game's data (no share/zelvane or share/games/zelvane beside the "
        "folder of the binary " +
        search.binary_folder + "); name it with --data-dir DIR";
    return false;
  }
  if (!IsFolder(found.data)) {
    *error = "the data folder " + found.data + " does not exist";
    return false;
  }
  if (found.save.empty()) {
    *error = "no folder for the saves: HOME is not set; name one with --save-dir DIR";
    return false;
  }
  *out = found;
  return true;
}

std::string RunningBinaryFolder(const char* argv0) {
#ifndef __EMSCRIPTEN__  // the browser's program names its folders itself
  // SDL asks the system (on Linux, /proc/self/exe) and gives the folder with a slash after it.
  if (char* base = SDL_GetBasePath()) {
    // SDL's path ends in a slash, so parent_path only drops that slash: "/opt/z/" gives "/opt/z".
    const fs::path folder = fs::path(base).parent_path();
    SDL_free(base);
    if (!folder.empty()) return folder.lexically_normal().string();
  }
#endif
  // A bare name found through PATH has no slash and cannot be placed relative to the working
  // folder, so the folder is reported unknown.
  if (!argv0 || !std::strchr(argv0, '/')) return std::string();
  std::error_code error;
  const fs::path binary = fs::absolute(argv0, error);
  if (error || binary.empty()) return std::string();
  return binary.parent_path().lexically_normal().string();
}

void SetGameFolders(const GameFolders& chosen) {
  folders = chosen;
}

bool ResolveGamePath(const char* name, char* out, int capacity) {
  if (!name || !out || capacity <= 0) return false;
  // Only セーブデータ itself, names under it and the settings file go to the save folder; every other
  // name goes to the data folder.
  const bool saved = StartsWith(name, "セーブデータ/") || std::strcmp(name, "セーブデータ") == 0 ||
                     std::strcmp(name, SettingsFileName) == 0;
  const std::string& folder = saved ? folders.save : folders.data;
  int written;
  // With data folder "/d", "画像/a.png" becomes "/d/画像/a.png"; an absolute name or an empty folder
  // leaves the name as given.
  if (name[0] == '/' || folder.empty()) {
    written = std::snprintf(out, static_cast<size_t>(capacity), "%s", name);
  } else {
    written = std::snprintf(out, static_cast<size_t>(capacity), "%s/%s", folder.c_str(), name);
  }
  // A result cut short by snprintf makes written reach capacity, so a path that does not fit is
  // refused rather than handed back truncated.
  return written >= 0 && written < capacity;
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return path;
  return absolute.lexically_normal().string();
}

const GameFolders& ChosenGameFolders() {
  return folders;
}

int ListFolder(const char* path, bool want_folders, char (*names)[FOLDER_NAME_CAPACITY],
               int capacity) {
  std::error_code error;
  fs::directory_iterator it(path, error);
  if (error) return -1;
  int count = 0;
  for (; it != fs::directory_iterator() && count < capacity; it.increment(error)) {
    if (error) break;
    // is_directory follows links, so links to folders are listed as folders; symlink_status does
    // not, so a link is never listed as a regular file.
    const bool listed = want_folders ? it->is_directory(error)
                                     : it->symlink_status(error).type() == fs::file_type::regular;
    if (error || !listed) continue;
    const std::string name = it->path().filename().string();
    // A name of FOLDER_NAME_CAPACITY bytes or more would not fit with its terminator, so it is
    // skipped and takes no slot.
    if (name.size() >= FOLDER_NAME_CAPACITY) continue;
    std::memcpy(names[count], name.c_str(), name.size() + 1);
    count++;
  }
  // Arrays cannot be swapped by std::sort; a folder holds few entries.
  char held[FOLDER_NAME_CAPACITY];
  // This is an insertion sort by strcmp, which compares bytes as unsigned char, so UTF-8 names
  // come out in code point order.
  for (int i = 1; i < count; ++i) {
    std::memcpy(held, names[i], sizeof held);
    int j = i;
    for (; j > 0 && std::strcmp(names[j - 1], held) > 0; --j) {
      std::memcpy(names[j], names[j - 1], sizeof held);
    }
    std::memcpy(names[j], held, sizeof held);
  }
  return count;
}
