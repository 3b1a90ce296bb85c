// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's files live. The game opens them by the relative names it has always used
// (画像/…, 音楽/…, セーブデータ/…, the settings file); ResolveGamePath maps such a name to the
// data folder or the save folder.
#pragma once

#include <string>

// The settings file, kept in the save folder beside セーブデータ.
constexpr char SettingsFileName[] = "zelvane.ini";

struct GameFolders {
  std::string data;  // holds 画像 and 音楽
  std::string save;  // holds セーブデータ and the settings file
};

// What the folders are chosen from.
struct FolderSearch {
  std::string binary_folder;  // the folder of the running binary
  std::string data_override;  // --data-dir, or empty
  std::string save_override;  // --save-dir, or empty
  std::string xdg_data_home;  // $XDG_DATA_HOME, or empty
  std::string home;           // $HOME, or empty
};

// The layout, from the binary's surroundings: a build tree (CMakeCache.txt beside the
// binary) keeps both in its game/; a `portable` marker beside the binary keeps both there;
// an install (<binary>/../share/zelvane) saves in $XDG_DATA_HOME/zelvane (default
// ~/.local/share/zelvane). --data-dir and --save-dir win over the layout. false with a
// message when the data folder does not exist or no save folder can be named.
bool FindGameFolders(const FolderSearch& search, GameFolders* folders, std::string* error);

// The folder of the running binary, as the system knows it (SDL_GetBasePath), else from
// argv[0] when that names a path; empty if unknown.
std::string RunningBinaryFolder(const char* argv0);

// The folders later resolutions use. Empty folders (the default) leave names relative to
// the working directory, as the replay runner and the tests use them.
void SetGameFolders(const GameFolders& folders);

// Writes the path to open for a game file name into out: names under セーブデータ/ and the
// settings file go to the save folder, the rest to the data folder; absolute names stay.
// false when it does not fit.
bool ResolveGamePath(const char* name, char* out, int capacity);

// The path made absolute against the working folder, tidied; as given when that fails.
std::string Absolute(const std::string& path);

// The folders SetGameFolders chose (empty names before it, or when running relative).
const GameFolders& ChosenGameFolders();

// The names in a folder, sorted bytewise: its sub-folders (links to folders included) when
// `folders`, else its regular files (a link is never listed as a file, so nothing a folder's
// contents name leads outside it). Names of NAME_CAPACITY bytes or more, and those past
// capacity, are left out. Returns the count, or -1 when the folder cannot be read.
constexpr int FOLDER_NAME_CAPACITY = 128;
int ListFolder(const char* path, bool folders, char (*names)[FOLDER_NAME_CAPACITY], int capacity);
