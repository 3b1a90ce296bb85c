// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/save_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scene_driver_fixture.h"
#include "core/scene_state.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A path relative to the working directory, which the fixture's TempWorkdir provides.
const fs::path kSaveFile = fs::path("セーブデータ/GameData.dat");

using scene_driver::ReadFileBytes;

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  // trunc removes the old contents, so a shorter file leaves no stale bytes behind it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void SetProgress(int32_t round, int32_t lives, int32_t clear_streak, int32_t miss_count) {
  progress.round = round;
  progress.lives = lives;
  progress.clear_streak = clear_streak;
  progress.miss_count = miss_count;
}

void ExpectProgress(int32_t round, int32_t lives, int32_t clear_streak, int32_t miss_count) {
  EXPECT_EQ(progress.round, round);
  EXPECT_EQ(progress.lives, lives);
  EXPECT_EQ(progress.clear_streak, clear_streak);
  EXPECT_EQ(progress.miss_count, miss_count);
}

// directory_iterator gives no fixed order; the tests below only compare listings with a single
// entry.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

class SaveDataTest : public ::testing::Test {
 protected:
  // Each test starts from a default-constructed ProgressState.
  void SetUp() override { progress = ProgressState{}; }
  scene_driver::TempWorkdir workdir;
};

TEST_F(SaveDataTest, WritesFourLittleEndianIntegers) {
  SetProgress(4, 0, 2, 3);
  EXPECT_TRUE(WriteSaveData());
  // The four fields are written in order as int32 values, round, lives, clear_streak and
  // miss_count, each little-endian, so round 4 becomes 04 00 00 00.
  EXPECT_EQ(ReadFileBytes(kSaveFile), (Bytes{4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));

  // Bytes of a wide value land in little-endian order whatever the machine.
  SetProgress(14, 0x01020304, 0, -1);
  WriteSaveData();
  // 0x01020304 comes out as 04 03 02 01, and -1 comes out as four 0xff bytes, its two's complement
  // form.
  EXPECT_EQ(ReadFileBytes(kSaveFile),
            (Bytes{14, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}));
}

TEST_F(SaveDataTest, RoundTripsAndKeepsOnlyTheLastSave) {
  SetProgress(9, 7, 1, 12);
  WriteSaveData();
  SetProgress(4, 0, 2, 3);  // lives 0 is a valid state: the last life is being played
  WriteSaveData();
  // Sixteen bytes show that the second save replaced the file and did not append to it.
  EXPECT_EQ(fs::file_size(kSaveFile), 16u);

  // The -5 values mark every field, so each field that passes the check below must have come from
  // the file.
  SetProgress(-5, -5, -5, -5);
  progress.free_mode = 1;
  ReadSaveData();
  ExpectProgress(4, 0, 2, 3);
  EXPECT_EQ(progress.free_mode, 1) << "the free-mode flag is not stored";
}

TEST_F(SaveDataTest, MissingFileLoadsAsNewGame) {
  SetProgress(8, 8, 8, 8);
  ReadSaveData();
  // A new game is round 0, 3 lives, and zero for clear_streak and miss_count.
  ExpectProgress(0, 3, 0, 0);
}

struct BadFileCase {
  const char* name;
  Bytes bytes;
};

class SaveDataBadFileTest : public SaveDataTest,
                            public ::testing::WithParamInterface<BadFileCase> {};

// A rejected file must give the new-game values, not the 8s set before the read and not part of
// the file.
TEST_P(SaveDataBadFileTest, LoadsAsNewGame) {
  WriteBytes(kSaveFile, GetParam().bytes);
  SetProgress(8, 8, 8, 8);
  ReadSaveData();
  ExpectProgress(0, 3, 0, 0);
}

// Files are rejected for having 15 or 17 bytes, for a round outside 0..14 (-1, 15, and 0x7f000000
// read little-endian), or for negative lives.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveDataBadFileTest,
    ::testing::Values(
        BadFileCase{"Empty", {}},
        BadFileCase{"Short", {4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}},
        BadFileCase{"Long", {4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}},
        BadFileCase{"RoundMinusOne", {0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        BadFileCase{"RoundFifteen", {15, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        BadFileCase{"RoundHuge", {0, 0, 0, 0x7f, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        BadFileCase{"LivesMinusOne", {4, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 1, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

TEST_F(SaveDataTest, LastRoundLoads) {
  // Round 14 is accepted while 15 is rejected, so 14 is the highest round that loads.
  WriteBytes(kSaveFile, {14, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ReadSaveData();
  ExpectProgress(14, 1, 0, 0);
}

TEST_F(SaveDataTest, SaveLeavesNoTemporaryFileBehind) {
  SetProgress(1, 2, 3, 4);
  WriteSaveData();
  WriteSaveData();
  // Two saves in a row leave only the save file, with no temporary file beside it.
  EXPECT_EQ(FolderEntries("セーブデータ"), std::vector<std::string>{"GameData.dat"});
}

TEST_F(SaveDataTest, FailedSaveKeepsWhatWasThere) {
  // A folder in the file's place cannot be replaced: the save fails after the temporary
  // file was written, which must then go away again.
  fs::create_directory(kSaveFile);
  fs::path inside = kSaveFile / "keep";
  WriteBytes(inside, {1});
  SetProgress(1, 2, 3, 4);
  EXPECT_FALSE(WriteSaveData());
  EXPECT_TRUE(fs::is_directory(kSaveFile));
  EXPECT_EQ(ReadFileBytes(inside), Bytes{1});
  // The only entry is the directory named GameData.dat, which shows the temporary file was removed
  // after the failed replace.
  EXPECT_EQ(FolderEntries("セーブデータ"), std::vector<std::string>{"GameData.dat"});
}

TEST_F(SaveDataTest, MissingFolderIsCreated) {
  fs::remove_all("セーブデータ");
  SetProgress(1, 2, 3, 4);
  EXPECT_TRUE(WriteSaveData());
  EXPECT_TRUE(SaveDataExists());
  SetProgress(0, 0, 0, 0);
  ReadSaveData();
  ExpectProgress(1, 2, 3, 4);
}

// A plain file where the folder belongs is not ours to remove: the save fails and says so.
TEST_F(SaveDataTest, PlainFileInPlaceOfTheFolderFailsAndStays) {
  fs::remove_all("セーブデータ");
  // A two-byte plain file takes the save folder's name, so the folder cannot be created.
  WriteBytes("セーブデータ", {7, 7});
  SetProgress(1, 2, 3, 4);
  EXPECT_FALSE(WriteSaveData());
  EXPECT_TRUE(fs::is_regular_file("セーブデータ"));
  EXPECT_EQ(ReadFileBytes("セーブデータ"), (Bytes{7, 7}));
  // With no folder there is no save file, so SaveDataExists reports false.
  EXPECT_FALSE(SaveDataExists());
}

TEST_F(SaveDataTest, ExistenceTestChangesNothing) {
  EXPECT_FALSE(SaveDataExists());
  EXPECT_FALSE(fs::exists(kSaveFile));

  const Bytes stored{2, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  WriteBytes(kSaveFile, stored);
  SetProgress(8, 8, 8, 8);
  // The existence check neither loads the file into progress nor rewrites it.
  EXPECT_TRUE(SaveDataExists());
  ExpectProgress(8, 8, 8, 8);
  EXPECT_EQ(ReadFileBytes(kSaveFile), stored);
}

}  // namespace
