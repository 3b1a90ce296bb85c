// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the game's small files: the size told for short, exact and longer files, and files
// that are no files at all (a pipe, an endless device) read at once instead of hanging.
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scene_driver_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(SmallFileTest, SizeOfShortExactAndLongerFiles) {
  scene_driver::TempWorkdir workdir;
  const struct {
    long length;
    long expected;
  } cases[] = {{0, 0}, {5, 5}, {16, 16}, {17, 17}, {100000, 17}};
  for (const auto& c : cases) {
    std::ofstream("file.bin", std::ios::binary) << std::string(c.length, 'x');
    unsigned char buffer[16];
    EXPECT_EQ(ReadSmallFile("file.bin", buffer, sizeof buffer), c.expected) << c.length;
  }
  unsigned char buffer[16];
  EXPECT_EQ(ReadSmallFile("missing.bin", buffer, sizeof buffer), -1);
}

TEST(SmallFileTest, PipesAndEndlessDevicesDoNotHang) {
  scene_driver::TempWorkdir workdir;
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  fs::create_symlink("/dev/zero", "zero");
  unsigned char buffer[64];
  EXPECT_EQ(ReadSmallFile((fs::current_path() / "pipe").c_str(), buffer, sizeof buffer), 0);
  EXPECT_EQ(ReadSmallFile((fs::current_path() / "zero").c_str(), buffer, sizeof buffer), 65);
}

}  // namespace
