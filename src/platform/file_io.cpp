#include "platform/file_io.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/game_paths.h"

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
// Resolved paths fit here; one longer is treated as a file that cannot be opened.
constexpr int kPathCapacity = 4096;

constexpr int kTempCapacity = kPathCapacity + 8;

// The file's path and, beside it, the temporary file it is written through.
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
}  // namespace

#if defined(__unix__) || defined(__APPLE__)

// The system's calls directly: stdio would allocate a FILE (and a buffer) for every save and
// load during play, and a directory can be synced only through a descriptor.
namespace {
long ReadAll(int fd, unsigned char* buffer, long capacity) {
  long total = 0;
  while (total < capacity) {
    const ssize_t n = read(fd, buffer + total, static_cast<size_t>(capacity - total));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? -1 : total;
    total += n;
  }
  // Count what lies beyond, so a longer file is told apart from an exact one.
  unsigned char rest[64];
  for (;;) {
    const ssize_t n = read(fd, rest, sizeof rest);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? -1 : total;
    total += n;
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
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const long total = ReadAll(fd, buffer, capacity);
  close(fd);
  return total;
}

bool WriteFileAtomically(const char* name, const unsigned char* data, long size) {
  char path[kPathCapacity];
  char temp[kTempCapacity];
  if (!ResolveWithTemp(name, path, temp)) return false;
  constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  // The folder is made only when the file cannot be opened: the usual save allocates nothing.
  int fd = open(temp, kFlags, 0666);
  if (fd < 0) {
    if (!MakeParentFolder(path)) return false;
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

#else

long ReadSmallFile(const char* name, unsigned char* buffer, long capacity) {
  char path[kPathCapacity];
  if (!ResolveGamePath(name, path, sizeof path)) return -1;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  long total = static_cast<long>(std::fread(buffer, 1, static_cast<size_t>(capacity), f));
  if (total == capacity) {
    unsigned char rest[64];
    size_t n;
    while ((n = std::fread(rest, 1, sizeof rest, f)) > 0) total += static_cast<long>(n);
  }
  std::fclose(f);
  return total;
}

bool WriteFileAtomically(const char* name, const unsigned char* data, long size) {
  char path[kPathCapacity];
  char temp[kTempCapacity];
  if (!ResolveWithTemp(name, path, temp)) return false;
  std::FILE* f = std::fopen(temp, "wb");
  if (!f) {
    if (!MakeParentFolder(path)) return false;
    f = std::fopen(temp, "wb");
    if (!f) return false;
  }
  bool ok = std::fwrite(data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    std::error_code error;  // std::rename may refuse to replace a file here
    std::filesystem::rename(temp, path, error);
    ok = !error;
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

#endif

bool MakeScratchFolder(const char* prefix, std::string* path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return false;
#if defined(__unix__) || defined(__APPLE__)
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return false;
  *path = pattern;
  return true;
#else
  // create_directory reports whether it made the folder, so a name taken is tried again.
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    const fs::path candidate =
        base / (std::string(prefix) + std::to_string(fs::file_time_type::clock::now()
                                                          .time_since_epoch()
                                                          .count() ^ attempt));
    if (fs::create_directory(candidate, ec) && !ec) {
      *path = candidate.string();
      return true;
    }
  }
  return false;
#endif
}

#if defined(__unix__) || defined(__APPLE__)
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
#else
namespace {
constexpr int kWrittenFiles = 8;
std::FILE* written_files[kWrittenFiles];
}  // namespace

int OpenWrittenFile(const char* path) {
  for (int i = 0; i < kWrittenFiles; ++i) {
    if (written_files[i]) continue;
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
  written_files[handle] = nullptr;
  const bool flushed = std::fflush(f) == 0;
  return std::fclose(f) == 0 && flushed;
}
#endif
