// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD by tools/pacing: writes the moment the game's main thread wakes
// from each absolute-deadline sleep (the frame pacer's wait) to the file named by
// ZELVANE_PACING_LOG, as CLOCK_MONOTONIC nanoseconds, one little-endian int64 each.
// Unlike tracing the system call, this never stops the game, so it measures the game's
// pacing and not the tracer's.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

using SleepFn = int (*)(clockid_t, int, const timespec*, timespec*);

static int log_fd = -2;  // -2: not opened yet; -1: no log asked for

extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* request,
                               timespec* remain) noexcept {
  static const auto real = reinterpret_cast<SleepFn>(dlsym(RTLD_NEXT, "clock_nanosleep"));
  const int result = real(clock, flags, request, remain);
  if (!(flags & TIMER_ABSTIME) || syscall(SYS_gettid) != getpid()) return result;
  if (log_fd == -2) {
    const char* path = std::getenv("ZELVANE_PACING_LOG");
    log_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }
  if (log_fd >= 0) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t ns = int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
    if (write(log_fd, &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) log_fd = -1;
  }
  return result;
}
