// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target shares: a scratch working folder and a file to hand to a loader.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Makes a fresh folder in the system's temp directory, with an empty セーブデータ inside, and
// makes it the working directory, so the game's relative file names land there. Removed at
// exit.
void EnterScratchFolder();
// Writes the bytes to path (relative to the working directory), replacing what was there.
void WriteInput(const char* path, const uint8_t* data, size_t size);
// Starts the kit headless; loads stay until it ends, so call RecycleKit after each load: every
// `loads` loads it starts the kit afresh.
void StartHeadlessKit();
void RecycleKit(int loads);

}  // namespace fuzz

// Fails loudly, in fuzzing and in the regression replay alike: libFuzzer reports the trap
// as a crash with the input that caused it.
#define FUZZ_CHECK(condition)                                            \
  do {                                                                   \
    if (!(condition)) fuzz::CheckFailed(#condition, __FILE__, __LINE__); \
  } while (0)

namespace fuzz {
[[noreturn]] void CheckFailed(const char* what, const char* file, int line);
}  // namespace fuzz
