// SPDX-License-Identifier: GPL-3.0-or-later
// What the kit asks of Linux: the monotonic clock and the absolute-deadline sleep the frame
// pacer waits in (tools/pacing_probe times that very call), whether the machine has a GPU
// device node, alsa-lib kept quiet and glibc's heap kept from holding freed large blocks.
// kit_os_portable.cpp stands in elsewhere.
#include <dirent.h>
#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/kit_internal.h"

namespace {

// alsa-lib prints its own errors (no card, unknown PCM) to stderr while SDL probes for a
// device; the kit reports nothing, so it gives alsa-lib a silent error handler when present.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

namespace kit {

int64_t NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void SleepUntilNs(int64_t deadline) {
  timespec ts{static_cast<time_t>(deadline / 1000000000LL),
              static_cast<long>(deadline % 1000000000LL)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

bool NoGpuDevice() {
  DIR* dir = opendir("/dev/dri");
  if (!dir) return true;
  bool found = false;
  while (const dirent* e = readdir(dir)) {
    if (std::strncmp(e->d_name, "renderD", 7) == 0 || std::strncmp(e->d_name, "card", 4) == 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return !found;
}

void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // the copy SDL loads too
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(SilentAlsaError);
}

void ReturnLargeBlocks() {
#if defined(__GLIBC__)
  // Set once, the threshold no longer rises after each large free (glibc's default), so every
  // block of 128 KB or more keeps its own mapping: 2 MB less resident in the window.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace kit
