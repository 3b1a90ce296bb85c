// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/title_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/save_data.h"
#include "scene_driver_fixture.h"
#include "loop/game.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"

namespace {

namespace fs = std::filesystem;
using scene_driver::Frame;

using namespace scene_keys;

// The prompt's text exactly as drawn; frames are matched against it verbatim.
const char* const kPrompt = "Prease Push Any Key";

// Truncates before writing, so each call leaves exactly these bytes in the file.
void WriteSave(const std::vector<unsigned char>& bytes) {
  std::ofstream out("セーブデータ/GameData.dat", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file back, so a test can check it byte for byte.
std::vector<unsigned char> ReadSave() {
  return scene_driver::ReadFileBytes("セーブデータ/GameData.dat");
}

// Each test scripts its keys with Hold first; Run then arms the script and enters the title scene.
class TitleSceneTest : public scene_driver::SceneTest {
 protected:
  void Run() {
    Arm();
    scene = SCENE_TITLE;
    RunSceneFrames(true);
  }
};

// The blink cycle is 81 frames after the first half: shown 1-40, hidden 41-80, shown 81-121 (41
// frames), hidden 122-161 (40 frames), shown again from 162.
TEST_F(TitleSceneTest, PromptBlinksAndMusicStartsOnce) {
  Hold(170, {});
  Run();
  ASSERT_EQ(frames.size(), 170u);
  EXPECT_EQ(frames[0].CountSound("title.snd"), 1);
  // Shown on frames 1-40, hidden 41-80, then shown 41 and hidden 40 frames in turn.
  const struct {
    int frame;
    bool shown;
  } kBlink[] = {{1, true},   {40, true},   {41, false},  {80, false}, {81, true},
                {121, true}, {122, false}, {161, false}, {162, true}};
  for (const auto& c : kBlink) {
    EXPECT_EQ(frames[c.frame - 1].HasText(kPrompt), c.shown) << "frame " << c.frame;
  }
  // The music is counted over all 170 frames, so a restart in any frame would push this count
  // above one.
  int music_starts = 0;
  for (const Frame& f : frames) music_starts += f.CountSound("title.snd");
  EXPECT_EQ(music_starts, 1);
  EXPECT_EQ(scene, SCENE_TITLE);
}

// A is pressed in frame 4; that frame already shows the menu, plays the choice sound and stops the
// title music.
TEST_F(TitleSceneTest, AnyKeyButEscapeOpensTheMenu) {
  Hold(3, {});
  Hold(1, {KEY_A});
  Hold(1, {});
  Run();
  ASSERT_EQ(frames.size(), 4u) << "the loop ends at the test after the press";
  EXPECT_EQ(frames[3].scene, SCENE_MENU);
  EXPECT_EQ(frames[3].CountSound("choice.snd"), 1);
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_TITLE]), 0);
}

// Escape held from frame 3 stops the loop before frame 3 is recorded, and the scene stays on the
// title.
TEST_F(TitleSceneTest, EscapeEndsTheLoopWithoutOpeningTheMenu) {
  Hold(2, {});
  Hold(5, {ESCAPE});
  Run();
  EXPECT_EQ(frames.size(), 2u);
  EXPECT_EQ(scene, SCENE_TITLE);
}

// A counter of 4 marks OK as held since before this screen, so the five frames that keep it down
// open nothing; only the release in frame 6 and the press in frame 7 open the menu.
TEST_F(TitleSceneTest, KeyHeldFromBeforeNeedsAFreshPress) {
  HeldCounters[OK] = 4;  // still down from the screen before
  Hold(5, {OK});
  Hold(1, {});
  Hold(1, {OK});
  Hold(1, {});
  Run();
  ASSERT_EQ(frames.size(), 7u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(frames[i].scene, SCENE_TITLE) << "frame " << i + 1;
  EXPECT_EQ(frames[6].scene, SCENE_MENU);
}

// Records the cursor and the lives at every flip, so index n - 1 holds their values after frame n.
class MenuSceneTest : public scene_driver::SceneTest {
 protected:
  void Run() {
    Arm();
    scene = SCENE_MENU;
    on_flip = [this](int) {
      cursors.push_back(MenuState.cursor);
      lives_seen.push_back(progress.lives);
    };
    RunSceneFrames(true);
  }
  std::vector<int> cursors;
  std::vector<int> lives_seen;
};

// Lives are set to 3 before the run, yet the first frame already shows 1, while free_mode stays 0.
TEST_F(MenuSceneTest, ShowsTheSevenEntriesWithOneLifeForFreeMode) {
  progress.lives = 3;
  Hold(2, {});
  Run();
  ASSERT_EQ(frames.size(), 2u);
  for (const char* entry : {"ゲームスタート", "フリーモード", "ゲーム説明", "キーコンフィグ",
                            "ステージエディット", "設定", "終了"}) {
    EXPECT_TRUE(frames[0].HasText(entry)) << entry;
  }
  EXPECT_EQ(frames[0].texts.size(), 7u);
  EXPECT_EQ(lives_seen[0], 1);
  EXPECT_EQ(progress.free_mode, 0);
}

// There are seven entries, 0 to 6, so Up from 0 gives 6 and Down from 6 gives 0; a key only moves
// the cursor on the frame it goes down.
TEST_F(MenuSceneTest, CursorWrapsBothWays) {
  Hold(1, {UP});  // 0 -> 6
  Hold(1, {});
  Hold(1, {DOWN});  // 6 -> 0
  Hold(1, {DOWN});  // held: no move
  Hold(1, {});
  Hold(1, {DOWN});  // 0 -> 1
  Hold(1, {});
  Hold(1, {UP, DOWN});  // both: stays, two cursor sounds
  Run();
  EXPECT_EQ(cursors, (std::vector<int>{6, 6, 0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(frames[0].CountSound("cursor.snd"), 1);
  EXPECT_EQ(frames[3].CountSound("cursor.snd"), 0);
  EXPECT_EQ(frames[7].CountSound("cursor.snd"), 2);
}

// One menu entry, reached by pressing Down a given number of times from the top of the list.
struct EntryCase {
  const char* name;
  int downs;          // presses of Down before OK
  uint32_t scene;     // scene code after OK
  int screen;         // MenuState.screen after OK
  const char* sound;  // started in the OK frame, or nullptr for none
};

class MenuEntryTest : public MenuSceneTest, public ::testing::WithParamInterface<EntryCase> {};

// Each Down takes a press frame and a release frame, so OK lands at index 2 * downs; for example
// three Downs put OK in frame 7, at index 6.
TEST_P(MenuEntryTest, OkActsOnTheHighlightedEntry) {
  const EntryCase& c = GetParam();
  for (int i = 0; i < c.downs; ++i) {
    Hold(1, {DOWN});
    Hold(1, {});
  }
  Hold(1, {OK});
  Hold(1, {});
  Run();
  const Frame& ok_frame = frames[2 * c.downs];
  EXPECT_EQ(ok_frame.scene, c.scene);
  EXPECT_EQ(MenuState.screen, c.screen);
  if (c.sound != nullptr) {
    EXPECT_EQ(ok_frame.sounds, std::vector<std::string>{c.sound});
  } else {
    EXPECT_TRUE(ok_frame.sounds.empty());
  }
}

// Sub-screens keep the menu scene and are told apart by MenuState.screen (1, 2 or 4); each case's
// name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Entries, MenuEntryTest,
    ::testing::Values(EntryCase{"NewGameWithoutSave", 0, SCENE_PLAY, 0, nullptr},
                      EntryCase{"FreeMode", 1, SCENE_MENU, 1, "choice.snd"},
                      EntryCase{"Tutorial", 2, SCENE_TUTORIAL, 0, "choice.snd"},
                      EntryCase{"KeyConfig", 3, SCENE_MENU, 2, "choice.snd"},
                      EntryCase{"StageEditor", 4, SCENE_EDITOR, 0, "choice.snd"},
                      EntryCase{"Options", 5, SCENE_MENU, 4, "choice.snd"},
                      EntryCase{"Quit", 6, SCENE_QUIT, 0, nullptr}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// With no save file, OK on the first entry resets every progress field that had been set to a
// nonzero value.
TEST_F(MenuSceneTest, NewGameWithoutSaveStartsRoundOne) {
  progress = ProgressState{7, 0, 5, 9, 1, 0};
  Hold(1, {OK});
  Run();
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(progress.round, 0);
  EXPECT_EQ(progress.lives, 3);
  EXPECT_EQ(progress.clear_streak, 0);
  EXPECT_EQ(progress.miss_count, 0);
  EXPECT_EQ(progress.free_mode, 0);
}

// OK and Cancel pressed together on the second entry return to the title, and the loop stops after
// three frames.
TEST_F(MenuSceneTest, OkAndCancelTogetherGoBackToTheTitle) {
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {OK, CANCEL});  // on フリーモード
  Hold(1, {});
  Run();
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(scene, SCENE_TITLE);
}

// Unlike OK on an entry, Cancel starts no sound.
TEST_F(MenuSceneTest, CancelGoesBackToTheTitleSilently) {
  Hold(1, {CANCEL});
  Run();
  EXPECT_EQ(scene, SCENE_TITLE);
  EXPECT_TRUE(frames[0].sounds.empty());
}

// Frames: 1 Down, 2 OK, 3 the free-mode screen, 4 Cancel, 5-10 three release-and-Down pairs, 11
// OK, 12 the key screen, 13 Cancel, 14 the list. The three Downs reach the fourth entry only
// because the cursor went back to 0.
TEST_F(MenuSceneTest, SubScreensCancelBackToTheMainListStart) {
  Hold(1, {DOWN});
  Hold(1, {OK});  // フリーモード
  Hold(1, {});
  Hold(1, {CANCEL});
  for (int i = 0; i < 3; ++i) {
    Hold(1, {});
    Hold(1, {DOWN});
  }
  Hold(1, {OK});  // キーコンフィグ
  Hold(1, {});
  Hold(1, {CANCEL});
  Hold(1, {});
  Run();
  ASSERT_EQ(frames.size(), 14u);
  EXPECT_TRUE(frames[2].HasText("ラウンド　1"));
  EXPECT_EQ(frames[3].CountSound("cancel.snd"), 1);
  EXPECT_EQ(frames[3].scene, SCENE_MENU);
  EXPECT_TRUE(frames[11].HasText("決定")) << "the key configuration screen";
  EXPECT_EQ(frames[12].CountSound("cancel.snd"), 1);
  EXPECT_TRUE(frames[13].HasText("ゲームスタート")) << "back on the main list";
  EXPECT_EQ(cursors[13], 0) << "the main list starts over on its first entry";
  EXPECT_EQ(progress.free_mode, 0);
}

// Each test starts with this save file already written, which sends OK on the first entry to the
// new-or-load prompt.
class NewOrLoadTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    // round 5, lives 2, streak 1, misses 4
    saved = {5, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0};
    WriteSave(saved);
  }
  std::vector<unsigned char> saved;
};

// The choice sound plays in the OK frame, but the prompt first shows in the frame after it.
TEST_F(NewOrLoadTest, SaveFileOpensThePromptOnTheNextFrame) {
  Hold(1, {OK});
  Hold(1, {});
  Run();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].CountSound("choice.snd"), 1);
  EXPECT_FALSE(frames[0].HasText("新しく始める"));
  EXPECT_TRUE(frames[1].HasText("新しく始める"));
  EXPECT_TRUE(frames[1].HasText("ロードする"));
  EXPECT_FALSE(frames[1].HasText("フリーモード"));
  EXPECT_EQ(scene, SCENE_MENU);
}

// Frame 3's Down selects the second answer and frame 5's OK loads it; starting from the load plays
// no sound.
TEST_F(NewOrLoadTest, LoadTakesTheSavedProgress) {
  Hold(1, {OK});
  Hold(1, {});
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {OK});
  Run();
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(progress.round, 5);
  EXPECT_EQ(progress.lives, 2);
  EXPECT_EQ(progress.clear_streak, 1);
  EXPECT_EQ(progress.miss_count, 4);
  EXPECT_TRUE(frames[4].sounds.empty());
}

// Choosing the first answer starts a fresh game without writing to the file.
TEST_F(NewOrLoadTest, NewGameLeavesTheSaveFileAlone) {
  Hold(1, {OK});
  Hold(1, {});
  Hold(1, {OK});
  Run();
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(progress.round, 0);
  EXPECT_EQ(progress.lives, 3);
  EXPECT_EQ(progress.clear_streak, 0);
  EXPECT_EQ(progress.miss_count, 0);
  EXPECT_EQ(ReadSave(), saved);
}

// Up from answer 0 wraps to 1; Cancel goes back to the list with the cursor at 0, while
// MenuState.choice keeps the answer that was highlighted.
TEST_F(NewOrLoadTest, ChoiceWrapsAndSurvivesCancel) {
  Hold(1, {OK});
  Hold(1, {});
  Hold(1, {UP});      // 0 -> 1 (wraps)
  Hold(1, {CANCEL});  // back to the list
  Hold(1, {});
  Hold(1, {OK});  // the prompt again
  Hold(1, {});
  Run();
  EXPECT_EQ(frames[3].CountSound("cancel.snd"), 1);
  EXPECT_TRUE(frames[4].HasText("ゲームスタート"));
  EXPECT_EQ(cursors[4], 0);
  EXPECT_EQ(MenuState.mode, 1);
  EXPECT_EQ(MenuState.choice, 1) << "the highlighted answer is kept";
}

// With both keys down in the prompt, OK wins and the highlighted first answer starts a new game.
TEST_F(NewOrLoadTest, OkAndCancelTogetherStillStartTheGame) {
  Hold(1, {OK});
  Hold(1, {});
  Hold(1, {OK, CANCEL});
  Run();
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(progress.lives, 3);
}

// This file is shorter than the one written in SetUp, and choosing load from it gives the same
// progress as a new game.
TEST_F(NewOrLoadTest, BrokenSaveLoadsAsNewGame) {
  WriteSave({20, 0, 0, 0, 2, 0, 0, 0});
  Hold(1, {OK});
  Hold(1, {});
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {OK});
  Run();
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(progress.round, 0);
  EXPECT_EQ(progress.lives, 3);
}

}  // namespace
