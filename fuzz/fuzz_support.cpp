// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kit.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {
// Empty until EnterScratchFolder succeeds; once set, later calls to it return at once.
std::string scratch;

void RemoveScratch() {
  std::error_code error;
  // Leaves the scratch folder before removing it, so the working directory is not the one deleted;
  // errors are ignored at exit.
  fs::current_path(fs::temp_directory_path(error), error);
  if (!scratch.empty()) fs::remove_all(scratch, error);
}
}  // namespace

void EnterScratchFolder() {
  if (!scratch.empty()) return;
  std::string pattern = (fs::temp_directory_path() / "zelvane-fuzz-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so it gets a writable, nul-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    std::perror("zelvane-fuzz: cannot make a scratch folder");
    std::abort();
  }
  scratch = buffer.data();
  fs::create_directory(fs::path(scratch) / "セーブデータ");
  fs::current_path(scratch);
  std::atexit(RemoveScratch);
}

void WriteInput(const char* path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) {
    std::perror("zelvane-fuzz: cannot write the input file");
    std::abort();
  }
  // An empty input leaves an empty file; a short write aborts.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void CheckFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}

void StartHeadlessKit() {
  KitSetHeadless(1);
  if (KitStart() != 0) CheckFailed("KitStart() == 0", __FILE__, __LINE__);
}

void RecycleKit(int loads) {
  static int loads_since_start = 0;
  // Counts every call; with loads 200, calls 1 to 199 return and call 200 ends and restarts the
  // kit, resetting the count.
  if (++loads_since_start < loads) return;
  KitEnd();
  StartHeadlessKit();
  loads_since_start = 0;
}

}  // namespace fuzz
