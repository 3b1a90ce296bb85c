// SPDX-License-Identifier: GPL-3.0-or-later
// Where a file of the game and its temporary file are, and the folder a first save makes:
// the same for both ways of reading and writing (file_io_posix.cpp, file_io_portable.cpp).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/file_io_internal.h"
#include "platform/game_paths.h"

namespace file_io {

bool ResolveWithTemp(const char* name, char (&path)[kPathCapacity], char (&temp)[kTempCapacity]) {
  if (!ResolveGamePath(name, path, sizeof path)) return false;
  return std::snprintf(temp, sizeof temp, "%s.tmp", path) < static_cast<int>(sizeof temp);
}

bool MakeParentFolder(const char* path) {
  // A missing folder is made; anything else in its place (a plain file) is left alone and the
  // write fails.
  std::error_code made;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, made);
  return !made;
}

}  // namespace file_io
