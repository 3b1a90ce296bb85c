// SPDX-License-Identifier: GPL-3.0-or-later
// Two runs of the generator write identical files; every file the game loads is there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "asset_reader.h"
#include "assetgen.h"
#include "core/asset_names.h"

namespace {

// mkdtemp fills in the X's in place and creates the folder; failure gives an empty string, which
// the tests assert against.
std::string TempDir(const char* tag) {
  std::string t =
      (std::filesystem::temp_directory_path() / "zelvane_assetgen_").string() + tag + "_XXXXXX";
  char* d = mkdtemp(t.data());
  return d ? std::string(d) : std::string();
}

TEST(Generator, TwoRunsWriteIdenticalFiles) {
  std::string a = TempDir("a"), b = TempDir("b");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  std::string err;
  ASSERT_TRUE(ag::GenerateAll(a, &err)) << err;
  ASSERT_TRUE(ag::GenerateAll(b, &err)) << err;
  for (const auto& f : ag::PictureFiles()) {
    auto x = agtest::ReadFile(a + "/画像/" + f), y = agtest::ReadFile(b + "/画像/" + f);
    // Checked for content too, so two unreadable files cannot pass as equal empty vectors.
    EXPECT_FALSE(x.empty()) << f;
    EXPECT_TRUE(x == y) << f;
  }
  for (const auto& f : ag::SoundFiles()) {
    auto x = agtest::ReadFile(a + "/音楽/" + f), y = agtest::ReadFile(b + "/音楽/" + f);
    EXPECT_FALSE(x.empty()) << f;
    EXPECT_TRUE(x == y) << f;
  }
  struct stat st;
  // The generator also makes the save folder.
  EXPECT_EQ(stat((a + "/セーブデータ").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  std::string cmd = "rm -rf '" + a + "' '" + b + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(Generator, KeepsFilesInTheSaveFolderAndLeavesNoTempFiles) {
  std::string a = TempDir("keep");
  std::string err;
  ASSERT_TRUE(ag::GenerateAll(a, &err)) << err;
  // A save file written between two runs must come through the second run still 16 bytes long.
  std::string save = a + "/セーブデータ/GameData.dat";
  FILE* f = std::fopen(save.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("0123456789abcdef", f);
  std::fclose(f);
  ASSERT_TRUE(ag::GenerateAll(a, &err)) << err;
  EXPECT_EQ(agtest::ReadFile(save).size(), 16u);
  // test -z succeeds only when find prints nothing, so any leftover file with ".tmp" in its name
  // fails the check.
  std::string cmd = "test -z \"$(find '" + a + "' -name '*.tmp*')\"";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::error_code ignored;
  std::filesystem::remove_all(a, ignored);
}

TEST(Generator, FailsWithAMessageWhenTheFolderCannotBeWritten) {
  std::string a = TempDir("fail");
  // The output path is a regular file, so the generator cannot create folders under it and must
  // fail with a message.
  std::string blocker = a + "/file";
  FILE* f = std::fopen(blocker.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  std::string err;
  EXPECT_FALSE(ag::GenerateAll(blocker, &err));
  EXPECT_FALSE(err.empty());
  std::error_code ignored;
  std::filesystem::remove_all(a, ignored);
}

// Splits a comma-separated list and sorts it, so the order the build lists names in does not
// matter.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) out.push_back(item);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<std::string> ListedPictures() {
  return Sorted(std::vector<std::string>(std::begin(PictureFileNames), std::end(PictureFileNames)));
}

std::vector<std::string> ListedSounds() {
  std::vector<std::string> names(std::begin(SoundFileNames), std::end(SoundFileNames));
  // The tutorial page sound is not in SoundFileNames but is written and loaded with the other
  // sounds.
  names.push_back(TutorialPageSoundFile);
  return Sorted(names);
}

// The generator writes exactly the files of the game's list, none twice.
TEST(Generator, WritesEveryListedFile) {
  // Comparing sorted vectors also catches a name written twice, since the lengths would differ.
  EXPECT_EQ(Sorted(ag::PictureFiles()), ListedPictures());
  EXPECT_EQ(Sorted(ag::SoundFiles()), ListedSounds());
}

// The build reads the same list out of the header to declare what the generator writes; a
// name it misses would stay stale after the generator changed.
TEST(Generator, TheBuildDeclaresEveryListedFile) {
  // The ZELVANE_DECLARED_ macros are the comma-separated lists the build declares.
  EXPECT_EQ(Split(ZELVANE_DECLARED_PICTURES), ListedPictures());
  EXPECT_EQ(Split(ZELVANE_DECLARED_SOUNDS), ListedSounds());
  std::vector<std::string> sizes;
  for (int size : ag::kDesktopIconSizes) sizes.push_back(std::to_string(size));
  EXPECT_EQ(Split(ZELVANE_DECLARED_ICON_SIZES), Sorted(sizes));
}

TEST(Generator, TheBuildWroteEveryFile) {
  // These read the files the build wrote into the game folder, not the temporary folders above.
  for (const auto& f : ag::PictureFiles())
    EXPECT_FALSE(agtest::ReadFile(agtest::PicturePath(f)).empty()) << f;
  for (const auto& f : ag::SoundFiles())
    EXPECT_FALSE(agtest::ReadFile(agtest::SoundPath(f)).empty()) << f;
}

}  // namespace
