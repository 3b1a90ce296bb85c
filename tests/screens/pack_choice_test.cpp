// SPDX-License-Identifier: GPL-3.0-or-later
// Packs through the menus, headless: a pack with a good stage, a bad stage and a pack.ini,
// chosen for free mode and for the story; the story's progress kept in the pack's own file.
#include "screens/pack_choice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/save_data.h"
#include "core/scene_state.h"
#include "loop/game.h"
#include "play/coins_goal.h"
#include "scene_driver_fixture.h"
#include "screens/title_menu.h"
#include "world/stage_packs.h"
#include "world/tile_map.h"

namespace {

namespace fs = std::filesystem;
using namespace scene_keys;

bool ShowsTextStarting(const scene_driver::Frame& frame, const std::string& start) {
  for (const std::string& text : frame.texts) {
    if (text.rfind(start, 0) == 0) return true;
  }
  return false;
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class PackChoiceTest : public scene_driver::SceneTest {
 protected:
  // packs/mine: 01 is round 3 of the built-in game under a title of its own, 02 has a
  // stray character, and a file of another name is no stage.
  void MakePack(const std::string& ini) {
    const std::string round3 =
        scene_driver::ReadFileText(std::string(ZELVANE_SOURCE_DIR) + "/data/stages/03.stage");
    WriteText("packs/mine/01.stage", "title Crawl First\n" + round3);
    std::string bad = round3;
    bad[bad.find("[back]") + 8] = 'X';
    WriteText("packs/mine/02.stage", bad);
    WriteText("packs/mine/notes.stage", round3);
    // 01's proof names it as it stands: free mode stars it. 02's names another stage.
    char proof[96];
    std::snprintf(proof, sizeof proof, "# zelvane proof\n# stage %016llx\n",
                  static_cast<unsigned long long>(StageHash(StageTable[2])));
    WriteText("packs/mine/01.clear", proof);
    WriteText("packs/mine/02.clear", "# zelvane proof\n# stage 0123456789abcdef\n");
    if (!ini.empty()) WriteText("packs/mine/pack.ini", ini);
    FindPacks(nullptr);
  }
  void Run() {
    Arm();
    scene = SCENE_MENU;
    RunSceneFrames(true);
  }
};

TEST_F(PackChoiceTest, FreeModeListsThePackWithItsBadStageUnplayable) {
  MakePack("title = My Pack\ntitle_ja = 僕のパック\nauthor = Me\nversion = 2\n");
  ASSERT_EQ(Packs.count, 1);
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {OK});  // フリーモード: the pack choice
  Hold(1, {});
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {OK});  // the pack
  Hold(1, {});
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {OK});  // round 2 cannot be played
  Hold(1, {});
  Hold(1, {UP});
  Hold(1, {});
  Hold(1, {OK});
  Run();
  ASSERT_EQ(frames.size(), 15u);
  EXPECT_TRUE(frames[3].HasText("標準の15ラウンド"));
  EXPECT_TRUE(frames[3].HasText("僕のパック"));
  EXPECT_TRUE(frames[5].HasText("作者：Me"));
  EXPECT_TRUE(frames[5].HasText("バージョン：2"));
  EXPECT_TRUE(frames[7].HasText("ラウンド　1"));
  EXPECT_TRUE(frames[7].HasText("ラウンド　2"));
  EXPECT_FALSE(frames[7].HasText("ラウンド　3")) << "notes.stage is no stage";
  EXPECT_TRUE(frames[7].HasText("Crawl First"));
  int stars = 0;
  for (const std::string& text : frames[7].texts) stars += text == "★";
  EXPECT_EQ(stars, 1) << "round 1 is proven, round 2 is not";
  EXPECT_TRUE(ShowsTextStarting(frames[9], "02.stage:26:2: 'X' is not a tile"))
      << ::testing::PrintToString(frames[9].texts);
  EXPECT_EQ(frames[10].CountSound("cancel.snd"), 1);
  EXPECT_EQ(frames[10].scene, SCENE_MENU);
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(progress.free_mode, 1);
  EXPECT_EQ(progress.round, 0);
  EXPECT_EQ(RoundStage(0), &OpenPack.records[0]);
  EXPECT_EQ(std::memcmp(OpenPack.records[0].layers, StageTable[2].layers, LAYER_CELLS * 2), 0);
}

TEST_F(PackChoiceTest, BadPackIniListsUnderTheFolderName) {
  MakePack("title = ok\nthis line has no equals sign\n");
  ASSERT_EQ(Packs.count, 1);
  EXPECT_STREQ(PackTitle(0), "mine");
  EXPECT_STREQ(Packs.packs[0].ini_error, "pack.ini:2: expected key = value");
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {OK});
  Hold(1, {});
  Hold(1, {DOWN});
  Run();
  EXPECT_TRUE(frames[4].HasText("mine"));
  EXPECT_TRUE(frames[4].HasText("pack.ini:2: expected key = value"));
}

TEST_F(PackChoiceTest, StoryOnAPackKeepsItsOwnSaveAndEndsAfterItsLastPlayableRound) {
  MakePack("");
  Hold(1, {OK});  // ゲームスタート: the pack choice
  Hold(1, {});
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {OK});
  Run();
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(progress.free_mode, 0);
  EXPECT_EQ(OpenPack.pack, 0);
  ASSERT_TRUE(WriteSaveData());
  EXPECT_FALSE(fs::exists("セーブデータ/GameData.dat"));
  int saves = 0;
  for (const auto& entry : fs::directory_iterator("セーブデータ/packs")) {
    saves += entry.path().extension() == ".dat";
  }
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(SaveDataExists());
  // Round 2 cannot be played: round 1 is the last.
  progress.round = 0;
  EXPECT_EQ(SceneAfterGoal(), SCENE_ALL_CLEAR);
  OpenStagePack(BUILT_IN_PACK);
  EXPECT_FALSE(SaveDataExists()) << "the built-in game's own file";
  EXPECT_EQ(SceneAfterGoal(), SCENE_ROUND_CLEAR);
}

TEST_F(PackChoiceTest, WithoutPacksTheMenusGoStraightOn) {
  FindPacks(nullptr);
  EXPECT_EQ(Packs.count, 0);
  Hold(1, {OK});
  Run();
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(RoundCount(), STAGE_COUNT);
}

}  // namespace
