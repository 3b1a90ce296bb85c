// SPDX-License-Identifier: GPL-3.0-or-later
// The two files the game writes must survive a kill at any moment and a folder that refuses
// them: the file on disk is always exactly the old content or exactly the new, a temporary
// file left behind is ignored by the next start and gone after the next save, and the game
// goes on running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/key_bindings.h"
#include "core/save_data.h"
#include "scene_driver_fixture.h"
#include "core/scene_state.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// One file the game writes, with two contents to switch between.
struct WrittenFile {
  const char* name;
  const char* path;
  // Sets the game's state to a variant and saves it; false when the save says it failed.
  bool (*write)(int variant);
  bool (*loads_as)(int variant);  // the game's load gives that variant
};

bool WriteProgress(int variant) {
  progress = variant == 0 ? ProgressState{4, 0, 2, 3, 0, 0} : ProgressState{11, 7, 5, 1, 0, 0};
  return WriteSaveData();
}
bool LoadsProgress(int variant) {
  progress = ProgressState{};
  ReadSaveData();
  const ProgressState want =
      variant == 0 ? ProgressState{4, 0, 2, 3, 0, 0} : ProgressState{11, 7, 5, 1, 0, 0};
  return progress.round == want.round && progress.lives == want.lives &&
         progress.clear_streak == want.clear_streak && progress.miss_count == want.miss_count;
}

int32_t Binding(int variant, int slot) {
  return variant == 0 ? DefaultBindings[slot] : KeyNameScanCodes[slot * 5];
}
bool WriteBindings(int variant) {
  for (int i = 0; i < ACTION_COUNT; ++i) KeyBindings[i] = Binding(variant, i);
  SaveKeyBindings();  // tells nobody: the screen leaves either way
  return true;
}
bool LoadsBindings(int variant) {
  for (int i = 0; i < ACTION_COUNT; ++i) KeyBindings[i] = -1;
  LoadKeyBindings();
  for (int i = 0; i < ACTION_COUNT; ++i) {
    if (KeyBindings[i] != Binding(variant, i)) return false;
  }
  return true;
}

const WrittenFile kFiles[] = {
    {"GameData", SaveDataPath, WriteProgress, LoadsProgress},
    {"KeyConfig", KeyConfigPath, WriteBindings, LoadsBindings},
};

using scene_driver::ReadFileBytes;

// Everything in the save folder but the game's two files.
std::vector<std::string> StrayFiles() {
  std::vector<std::string> stray;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("セーブデータ", error)) {
    const std::string name = entry.path().filename().string();
    if (name != "GameData.dat" && name != "KeyConfig.dat") stray.push_back(name);
  }
  return stray;
}

// Runs `body` in a child process and returns its exit code (or 128 + signal).
template <typename Body>
int InChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SaveKillTest : public ::testing::TestWithParam<WrittenFile> {
 protected:
  scene_driver::TempWorkdir workdir;
};

TEST_P(SaveKillTest, KilledWhileSavingLeavesTheOldOrTheNewFile) {
  const WrittenFile& file = GetParam();
  Bytes contents[2];
  for (int v : {1, 0}) {
    file.write(v);
    contents[v] = ReadFileBytes(file.path);
    ASSERT_FALSE(contents[v].empty());
  }
  ASSERT_NE(contents[0], contents[1]);

  // Kills land anywhere within a few saves' time: measure how long one save takes here.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) file.write(i % 2);
  const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count() /
                       20;
  std::uniform_int_distribution<long> delay_us(0, 3 * save_us + 200);
  std::mt19937 rng(12345);

  constexpr int kKills = 1000;
  int seen[2] = {0, 0};
  int temp_left = 0;
  for (int kill_no = 0; kill_no < kKills; ++kill_no) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Saves the two contents in turn until killed.
      for (int v = kill_no % 2;; v ^= 1) file.write(v);
    }
    usleep(static_cast<useconds_t>(delay_us(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const Bytes now = ReadFileBytes(file.path);
    const int variant = now == contents[0] ? 0 : now == contents[1] ? 1 : -1;
    ASSERT_NE(variant, -1) << "kill " << kill_no << " left " << now.size() << " bytes";
    ++seen[variant];
    // A start after the kill reads what is there, whatever temporary file lies beside it.
    ASSERT_TRUE(file.loads_as(variant)) << "kill " << kill_no;
    temp_left += StrayFiles().empty() ? 0 : 1;
  }
  // Both contents come up: the kills did land between saves and not only before the first.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  std::printf("%s: %d kills, old/new %d/%d, a temporary file left by %d\n", file.name, kKills,
              seen[0], seen[1], temp_left);

  // The next save clears away whatever a kill left.
  file.write(0);
  EXPECT_EQ(ReadFileBytes(file.path), contents[0]);
  EXPECT_TRUE(StrayFiles().empty());
}

// A folder that refuses the file: the save is lost, the old file stays whole, nothing is
// left behind, and the game goes on (the child returns from the save and loads).
enum class Refusal { kDiskFull, kReadOnlyFolder, kFileForFolder };

struct RefusalCase {
  const char* name;
  Refusal refusal;
};

class SaveRefusedTest : public ::testing::TestWithParam<std::tuple<WrittenFile, RefusalCase>> {
 protected:
  scene_driver::TempWorkdir workdir;
};

TEST_P(SaveRefusedTest, OldFileStaysAndTheGameGoesOn) {
  const WrittenFile& file = std::get<0>(GetParam());
  const Refusal refusal = std::get<1>(GetParam()).refusal;
  file.write(0);
  const Bytes old = ReadFileBytes(file.path);

  if (refusal == Refusal::kFileForFolder) {
    fs::remove_all("セーブデータ");
    std::ofstream("セーブデータ") << "not a folder";
  }
  if (refusal == Refusal::kReadOnlyFolder) {
    chmod(".", 0755);
    chmod("セーブデータ", 0555);
  }
  const int code = InChild([&] {
    if (refusal == Refusal::kDiskFull) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{4, 4};  // smaller than either file
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Permissions do not stop root: the child gives up its rights first.
    if (refusal == Refusal::kReadOnlyFolder && geteuid() == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    }
    // The save file's writer tells the pause menu, which tells the player.
    if (file.write(1) && file.path == SaveDataPath) _exit(6);
    // Still running: the load gives the old file, or the defaults without a folder.
    if (refusal != Refusal::kFileForFolder && !file.loads_as(0)) _exit(4);
    if (refusal == Refusal::kFileForFolder && SaveDataExists()) _exit(5);
  });
  chmod("セーブデータ", 0755);
  EXPECT_EQ(code, 0);

  if (refusal == Refusal::kFileForFolder) {
    EXPECT_TRUE(fs::is_regular_file("セーブデータ"));
  } else {
    EXPECT_EQ(ReadFileBytes(file.path), old);
    EXPECT_TRUE(StrayFiles().empty());
  }
}

const RefusalCase kRefusals[] = {
    {"DiskFull", Refusal::kDiskFull},
    {"ReadOnlyFolder", Refusal::kReadOnlyFolder},
    {"FileForFolder", Refusal::kFileForFolder},
};

INSTANTIATE_TEST_SUITE_P(Files, SaveKillTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Files, SaveRefusedTest,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::ValuesIn(kRefusals)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
