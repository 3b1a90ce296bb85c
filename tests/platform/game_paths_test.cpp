// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its data and saves: each layout, the overrides, the failures, and the
// mapping of the game's relative names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scene_driver_fixture.h"
#include "core/save_data.h"
#include "platform/file_io.h"
#include "platform/game_paths.h"

namespace fs = std::filesystem;

namespace {

// Builds folder layouts under the test's own TempWorkdir, and turns relative names into absolute,
// normalised paths for comparison.
class FoldersTest : public ::testing::Test {
 protected:
  // Creates any missing parent folders first, then an empty file; marker files such as
  // CMakeCache.txt and portable are made this way.
  void Touch(const std::string& relative) {
    fs::create_directories((root() / relative).parent_path());
    std::ofstream(root() / relative) << "";
  }
  void Folder(const std::string& relative) { fs::create_directories(root() / relative); }
  fs::path root() const { return fs::path(workdir.path()); }
  // lexically_normal puts the expected paths in the form FindGameFolders returns, so they compare
  // as plain strings.
  std::string At(const std::string& relative) const {
    return (root() / relative).lexically_normal().string();
  }

  scene_driver::TempWorkdir workdir;
};

// A CMakeCache.txt marks a build tree, whose data and saves both go to its game folder. A bin or
// games folder points to share/zelvane or share/games/zelvane beside it. A file named portable
// keeps both data and saves in the binary's own folder.
TEST_F(FoldersTest, LayoutsAndOverrides) {
  Touch("build/CMakeCache.txt");
  Folder("build/game");
  Folder("usr/bin");
  Folder("usr/share/zelvane");
  Folder("deb/usr/games");
  Folder("deb/usr/share/games/zelvane");
  Touch("portable/portable");
  Folder("elsewhere/data");
  Folder("bare");

  struct Case {
    const char* what;
    std::string binary, data_override, save_override, xdg, home;
    std::string data, save;
  };
  // When the save folder is not the build tree's or the portable folder, saves go to
  // XDG_DATA_HOME/zelvane if that path is absolute, and otherwise to HOME/.local/share/zelvane.
  // Each override replaces only its own folder, and a relative override is taken from the working
  // directory.
  const Case cases[] = {
      {"build tree", At("build"), "", "", At("xdg"), At("home"), At("build/game"),
       At("build/game")},
      {"installed, XDG_DATA_HOME", At("usr/bin"), "", "", At("xdg"), At("home"),
       At("usr/share/zelvane"), At("xdg/zelvane")},
      {"installed, HOME only", At("usr/bin"), "", "", "", At("home"), At("usr/share/zelvane"),
       At("home/.local/share/zelvane")},
      {"installed, relative XDG_DATA_HOME is ignored", At("usr/bin"), "", "", "rel", At("home"),
       At("usr/share/zelvane"), At("home/.local/share/zelvane")},
      {"installed in the games layout", At("deb/usr/games"), "", "", At("xdg"), At("home"),
       At("deb/usr/share/games/zelvane"), At("xdg/zelvane")},
      {"portable", At("portable"), "", "", At("xdg"), At("home"), At("portable"), At("portable")},
      {"both overridden", At("build"), At("elsewhere/data"), At("elsewhere/saves"), At("xdg"),
       At("home"), At("elsewhere/data"), At("elsewhere/saves")},
      {"data overridden in a build tree", At("build"), At("elsewhere/data"), "", "", "",
       At("elsewhere/data"), At("build/game")},
      {"save overridden when installed", At("usr/bin"), "", At("elsewhere/saves"), "", "",
       At("usr/share/zelvane"), At("elsewhere/saves")},
      {"bare binary with a data folder", At("bare"), At("elsewhere/data"), "", At("xdg"), "",
       At("elsewhere/data"), At("xdg/zelvane")},
      {"relative override, from the working directory", At("bare"), "elsewhere/data",
       "elsewhere/saves", "", "", At("elsewhere/data"), At("elsewhere/saves")},
  };
  for (const Case& c : cases) {
    GameFolders folders;
    std::string error;
    // The FolderSearch fields go in this order: binary folder, data override, save override,
    // XDG_DATA_HOME, HOME.
    ASSERT_TRUE(FindGameFolders({c.binary, c.data_override, c.save_override, c.xdg, c.home},
                                &folders, &error))
        << c.what << ": " << error;
    EXPECT_EQ(folders.data, c.data) << c.what;
    EXPECT_EQ(folders.save, c.save) << c.what;
  }
}

TEST_F(FoldersTest, MissingDataOrSaveFolderIsReported) {
  Folder("bare");
  Touch("build/CMakeCache.txt");  // a build tree whose assets were never generated
  Folder("usr/bin");
  Folder("usr/share/zelvane");
  struct Case {
    const char* what;
    FolderSearch search;
    const char* message_part;
  };
  // Each failure's message names what to change: the --data-dir or --save-dir option, or the
  // folder that was looked for.
  const Case cases[] = {
      {"no layout", {At("bare"), "", "", "", At("home")}, "--data-dir"},
      {"unknown binary folder", {"", "", "", "", At("home")}, "--data-dir"},
      {"build tree without game/", {At("build"), "", "", "", ""}, "build/game"},
      {"data override that is missing", {At("bare"), At("nowhere"), "", "", At("home")}, "nowhere"},
      {"installed without HOME", {At("usr/bin"), "", "", "", ""}, "--save-dir"},
  };
  for (const Case& c : cases) {
    GameFolders folders;
    std::string error;
    EXPECT_FALSE(FindGameFolders(c.search, &folders, &error)) << c.what;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(FoldersTest, NamesResolveToTheirFolder) {
  SetGameFolders({"/data", "/saves"});
  struct Case {
    const char* name;
    const char* path;
  };
  // Names under 画像 and 音楽 resolve into the data folder, セーブデータ names and zelvane.ini resolve into
  // the save folder, and an absolute path stays as it is.
  const Case cases[] = {
      {"画像/Title.ghp", "/data/画像/Title.ghp"},
      {"音楽/bgm.snd", "/data/音楽/bgm.snd"},
      {"セーブデータ/GameData.dat", "/saves/セーブデータ/GameData.dat"},
      {"セーブデータ/KeyConfig.dat", "/saves/セーブデータ/KeyConfig.dat"},
      {"zelvane.ini", "/saves/zelvane.ini"},
      {"/abs/file", "/abs/file"},
  };
  char out[256];
  for (const Case& c : cases) {
    ASSERT_TRUE(ResolveGamePath(c.name, out, sizeof out)) << c.name;
    EXPECT_STREQ(out, c.path);
  }
  // An eight-byte buffer cannot hold the joined path, so resolving reports failure.
  EXPECT_FALSE(ResolveGamePath("画像/Title.ghp", out, 8)) << "a path that does not fit";

  // With empty folders, no mapping is applied and names come back exactly as given.
  SetGameFolders({});
  ASSERT_TRUE(ResolveGamePath("セーブデータ/GameData.dat", out, sizeof out));
  EXPECT_STREQ(out, "セーブデータ/GameData.dat") << "no folders: as given";
}

TEST_F(FoldersTest, FirstSaveMakesTheSaveFolder) {
  const std::string saves = At("home/.local/share/zelvane");
  SetGameFolders({At("data"), saves});
  // The save folder does not exist yet; the first WriteSaveData must create it along with its
  // セーブデータ subfolder.
  EXPECT_FALSE(SaveDataExists());
  WriteSaveData();
  // The folders are cleared before the checks, so the relative check below looks only in the
  // working directory.
  SetGameFolders({});
  EXPECT_TRUE(fs::exists(saves + "/セーブデータ/GameData.dat"));
  EXPECT_EQ(fs::file_size(saves + "/セーブデータ/GameData.dat"), 16u);
  EXPECT_FALSE(fs::exists("セーブデータ/GameData.dat")) << "nothing lands in the working folder";
}

// The tests sit beside the build's game/ folder, as the game does. The system names the
// folder, whatever argv[0] says: as a bare name, the folder could not be found from it.
TEST(RunningBinaryFolder, IsTheFolderTheSystemRunsThisProgramFrom) {
  // The build folder is the parent of the game directory that the build passes in.
  const fs::path build = fs::path(ZELVANE_GAME_DIR).parent_path();
  // A null argv[0], a bare name and a relative path must all yield the same absolute folder, with
  // no trailing slash.
  for (const char* argv0 : {static_cast<const char*>(nullptr), "platform_game_paths_test",
                            "elsewhere/platform_game_paths_test"}) {
    const std::string folder = RunningBinaryFolder(argv0);
    ASSERT_FALSE(folder.empty()) << (argv0 ? argv0 : "no argv[0]");
    EXPECT_TRUE(fs::path(folder).is_absolute()) << folder;
    EXPECT_NE(folder.back(), '/') << folder;
    EXPECT_TRUE(fs::equivalent(folder, build)) << folder << " is not " << build;
  }
}

}  // namespace
