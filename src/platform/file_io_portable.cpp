// SPDX-License-Identifier: GPL-3.0-or-later
// The game's small files in standard C++, where file_io_posix.cpp's system calls are missing:
// stdio for reading and writing, std::filesystem for the rename and the scratch folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file_io.h"
#include "platform/file_io_internal.h"
#include "platform/game_paths.h"

using file_io::kPathCapacity;
using file_io::kTempCapacity;

long ReadSmallFile(const char* name, unsigned char* buffer, long capacity) {
  char path[kPathCapacity];
  if (!ResolveGamePath(name, path, sizeof path)) return -1;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  // A file that fills the buffer is probed for one byte more, so with capacity 16 an exact 16-byte
  // file returns 16 and any longer one 17; an empty file returns 0.
  long total = static_cast<long>(std::fread(buffer, 1, static_cast<size_t>(capacity), f));
  if (total == capacity) {
    unsigned char rest;
    total += static_cast<long>(std::fread(&rest, 1, 1, f));
  }
  std::fclose(f);
  return total;
}

bool WriteFileAtomically(const char* name, const unsigned char* data, long size) {
  char path[kPathCapacity];
  char temp[kTempCapacity];
  if (!file_io::ResolveWithTemp(name, path, temp)) return false;
  std::FILE* f = std::fopen(temp, "wb");
  // The folder is made only when the temporary file cannot be opened, and then the open is tried
  // once more.
  if (!f) {
    if (!file_io::MakeParentFolder(path)) return false;
    f = std::fopen(temp, "wb");
    if (!f) return false;
  }
  bool ok = std::fwrite(data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
  // Each call comes before && ok, so the flush and the close still run after a failed write while
  // any earlier failure is kept.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    std::error_code error;  // std::rename may refuse to replace a file here
    // The error_code overload reports a failed rename through error instead of throwing.
    std::filesystem::rename(temp, path, error);
    ok = !error;
  }
  // Any failure removes the temporary file, so the file at path is left as it was before the call.
  if (!ok) {
    std::remove(temp);
    return false;
  }
  return true;
}

bool GameFileExists(const char* name) {
  char path[kPathCapacity];
  if (!ResolveGamePath(name, path, sizeof path)) return false;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool MakeScratchFolder(const char* prefix, std::string* path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return false;
  // create_directory reports whether it made the folder, so a name taken is tried again.
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    // The name joins prefix and the clock's tick count XORed with the attempt number, so each
    // retry within one tick still tries a new name.
    const fs::path candidate =
        base /
        (std::string(prefix) +
         std::to_string(fs::file_time_type::clock::now().time_since_epoch().count() ^ attempt));
    if (fs::create_directory(candidate, ec) && !ec) {
      *path = candidate.string();
      return true;
    }
  }
  return false;
}

namespace {
constexpr int kWrittenFiles = 8;
// Handles are indices into these eight slots and nullptr marks a free one, so at most eight files
// are open at once.
std::FILE* written_files[kWrittenFiles];
}  // namespace

int OpenWrittenFile(const char* path) {
  for (int i = 0; i < kWrittenFiles; ++i) {
    if (written_files[i]) continue;
    // A failed open leaves the slot nullptr, so the slot stays free.
    written_files[i] = std::fopen(path, "wb");
    return written_files[i] ? i : -1;
  }
  return -1;
}

bool WriteFileAt(int handle, const void* data, long size, int64_t offset) {
  if (handle < 0 || handle >= kWrittenFiles || !written_files[handle]) return false;
  std::FILE* f = written_files[handle];
  return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fwrite(data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
}

bool CloseWrittenFile(int handle) {
  if (handle < 0 || handle >= kWrittenFiles || !written_files[handle]) return false;
  std::FILE* f = written_files[handle];
  // The slot is freed before the close, so the handle is given back even when the flush or the
  // close fails.
  written_files[handle] = nullptr;
  const bool flushed = std::fflush(f) == 0;
  return std::fclose(f) == 0 && flushed;
}
