// SPDX-License-Identifier: GPL-3.0-or-later
// What the kit asks of the system, in standard C++, where kit_os_linux.cpp does not serve:
// the clock and the pacer's sleep from <chrono> and <thread>; no GPU probe (the renderer's
// own name decides) and no sound library to quieten.
#include <chrono>
#include <thread>

#include "platform/kit_internal.h"

namespace kit {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SleepUntilNs(int64_t deadline) {
  const std::chrono::steady_clock::time_point due(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::nanoseconds(deadline)));
  std::this_thread::sleep_until(due);
}

bool NoGpuDevice() {
  return false;
}

void QuietAlsa() {}

void ReturnLargeBlocks() {}

}  // namespace kit
