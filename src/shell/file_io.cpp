#include "shell/file_io.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "shell/game_paths.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace {
// Resolved paths fit here; one longer is treated as a file that cannot be opened.
constexpr int kPathCapacity = 4096;
}  // namespace

long ReadSmallFile(const char* name, unsigned char* buffer, long capacity) {
  char path[kPathCapacity];
  if (!ResolveGamePath(name, path, sizeof path)) return -1;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  // Read straight into the caller's buffer: no stdio buffer to allocate.
  std::setvbuf(f, nullptr, _IONBF, 0);
  long total = static_cast<long>(std::fread(buffer, 1, static_cast<size_t>(capacity), f));
  if (total == capacity) {
    // Count what lies beyond, so a longer file is told apart from an exact one.
    unsigned char rest[64];
    size_t n;
    while ((n = std::fread(rest, 1, sizeof rest, f)) > 0) total += static_cast<long>(n);
  }
  std::fclose(f);
  return total;
}

// Saving happens during play, so the usual path allocates nothing: the folder is made only
// when the file cannot be opened, the write is unbuffered (one call), and the rename is the C
// library's where it replaces the old file atomically.
bool WriteFileAtomically(const char* name, const unsigned char* data, long size) {
  char path[kPathCapacity];
  if (!ResolveGamePath(name, path, sizeof path)) return false;
  char temp[kPathCapacity + 8];
  if (std::snprintf(temp, sizeof temp, "%s.tmp", path) >= static_cast<int>(sizeof temp)) {
    return false;
  }
  std::FILE* f = std::fopen(temp, "wb");
  if (!f) {
    // A missing folder is made; anything else in its place (a plain file) is left alone and
    // the write fails.
    std::error_code made;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, made);
    if (made) return false;
    f = std::fopen(temp, "wb");
    if (!f) return false;
  }
  std::setvbuf(f, nullptr, _IONBF, 0);
  bool ok = std::fwrite(data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
  ok = std::fflush(f) == 0 && ok;
#if defined(__unix__) || defined(__APPLE__)
  ok = fsync(fileno(f)) == 0 && ok;
#endif
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
#if defined(__unix__) || defined(__APPLE__)
    ok = std::rename(temp, path) == 0;
#else
    std::error_code error;  // std::rename may refuse to replace a file here
    std::filesystem::rename(temp, path, error);
    ok = !error;
#endif
  }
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
