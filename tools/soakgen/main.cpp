// SPDX-License-Identifier: GPL-3.0-or-later
// zelvane-soakgen --workdir DIR --frames N --seed S --solutions DIR --out SCRIPT [--trace FILE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "soak_player.h"
#include "world/records.h"
#include "world/stage_packs.h"

int main(int argc, char** argv) {
  SoakOptions options;
  std::string workdir;
  // Options come in name-value pairs; a lone trailing argument is never read here but leaves argc
  // even, which the check below refuses.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--workdir") {
      workdir = value;
    } else if (name == "--frames") {
      // strtoll yields 0 for text that is not a number, which the frames check then refuses.
      options.frames = std::strtoll(value.c_str(), nullptr, 10);
    } else if (name == "--seed") {
      options.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (name == "--solutions") {
      // Paths are made absolute before the working directory changes to workdir, so relative ones
      // keep meaning the directory the tool was started in.
      options.solutions_dir = std::filesystem::absolute(value).string();
    } else if (name == "--trace") {
      options.trace_path = std::filesystem::absolute(value).string();
    } else if (name == "--out") {
      options.script_path = std::filesystem::absolute(value).string();
    } else {
      std::fprintf(stderr, "zelvane-soakgen: unknown option %s\n", name.c_str());
      return 2;
    }
  }
  // --seed may be left out, keeping whatever SoakOptions holds. Status 2 marks usage and setup
  // errors; otherwise RunSoakPlayer's own status is returned.
  if (argc % 2 != 1 || workdir.empty() || options.script_path.empty() || options.frames <= 0) {
    std::fprintf(stderr,
                 "usage: zelvane-soakgen --workdir DIR --frames N --seed S --solutions DIR "
                 "--out SCRIPT [--trace FILE]\n");
    return 2;
  }
  std::error_code error;
  // The error_code overload reports a failure instead of throwing.
  std::filesystem::current_path(workdir, error);
  if (error) {
    std::fprintf(stderr, "zelvane-soakgen: cannot enter %s\n", workdir.c_str());
    return 2;
  }
  // As zelvane-replay --records does, so both see the same packs and records.
  FindPacks(nullptr);
  if (!LoadRecords()) {
    std::fprintf(stderr, "zelvane-soakgen: cannot read or set aside the records file\n");
    return 2;
  }
  return RunSoakPlayer(options);
}
