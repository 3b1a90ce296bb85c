// SPDX-License-Identifier: GPL-3.0-or-later
// The game's small files through the system's own calls: stdio would allocate a FILE (and a
// buffer) for every save and load during play, and a folder can be synced only through a
// descriptor. file_io_portable.cpp does the same in standard C++ where POSIX is missing.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file_io.h"
#include "platform/file_io_internal.h"
#include "platform/game_paths.h"

using file_io::kPathCapacity;
using file_io::kTempCapacity;

namespace {

long ReadAll(int fd, unsigned char* buffer, long capacity) {
  long total = 0;
  while (total < capacity) {
    const ssize_t n = read(fd, buffer + total, static_cast<size_t>(capacity - total));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? -1 : total;
    total += n;
  }
  // One byte more tells a longer file from an exact one; reading on to count it all would
  // hang on a huge file or an endless one (a link to a device).
  unsigned char rest;
  for (;;) {
    const ssize_t n = read(fd, &rest, 1);
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? -1 : total + n;
  }
}

bool WriteAll(int fd, const unsigned char* data, long size) {
  long done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, static_cast<size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// After the rename, so the new name itself survives a power cut; a failure here leaves a
// complete file under one name or the other, so it is not reported.
void SyncFolderOf(const char* path) {
  char folder[kPathCapacity];
  const char* slash = std::strrchr(path, '/');
  if (!slash) {
    std::strcpy(folder, ".");
  } else {
    const size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
    std::memcpy(folder, path, length);
    folder[length] = '\0';
  }
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

long ReadSmallFile(const char* name, unsigned char* buffer, long capacity) {
  char path[kPathCapacity];
  if (!ResolveGamePath(name, path, sizeof path)) return -1;
  // Non-blocking, so that a pipe put in place of a file reads as empty instead of waiting.
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  const long total = ReadAll(fd, buffer, capacity);
  close(fd);
  return total;
}

bool WriteFileAtomically(const char* name, const unsigned char* data, long size) {
  char path[kPathCapacity];
  char temp[kTempCapacity];
  if (!file_io::ResolveWithTemp(name, path, temp)) return false;
  constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  // The folder is made only when the file cannot be opened: the usual save allocates nothing.
  int fd = open(temp, kFlags, 0666);
  if (fd < 0) {
    if (!file_io::MakeParentFolder(path)) return false;
    fd = open(temp, kFlags, 0666);
    if (fd < 0) return false;
  }
  bool ok = WriteAll(fd, data, size);
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temp, path) == 0;
  if (!ok) {
    unlink(temp);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool GameFileExists(const char* name) {
  char path[kPathCapacity];
  if (!ResolveGamePath(name, path, sizeof path)) return false;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool MakeScratchFolder(const char* prefix, std::string* path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return false;
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return false;
  *path = pattern;
  return true;
}

int OpenWrittenFile(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd < 0 ? -1 : fd;
}

bool WriteFileAt(int handle, const void* data, long size, int64_t offset) {
  return handle >= 0 && ::pwrite(handle, data, static_cast<size_t>(size), offset) == size;
}

bool CloseWrittenFile(int handle) {
  if (handle < 0) return false;
  const bool synced = ::fsync(handle) == 0;
  return ::close(handle) == 0 && synced;
}
