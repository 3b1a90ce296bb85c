// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/play_screen.h"
#include "screens/pause_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit_testing.h"
#include "core/key_bindings.h"
#include "core/save_data.h"
#include "play/play_frame.h"
#include "scene_driver_fixture.h"
#include "loop/game.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "world/round_records.h"
#include "play/round_setup.h"

namespace {

namespace fs = std::filesystem;
using scene_driver::Frame;

using namespace scene_keys;

const char* const kSavePrompt = "ゲームを保存しますか？";

using scene_driver::ReadFileBytes;

// Where a sound's sounding buffer is, or -1 while none sounds.
int PlayingPosition(int slot) {
  for (int b = 0; b < 3; ++b) {
    const int pos = KitSoundBufferPosition(SoundTable[slot], b);
    if (pos >= 0) return pos;
  }
  return -1;
}

class PauseMenuTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    progress = ProgressState{4, 2, 1, 3, 0, 0};  // round 5, story game
    PrepareRound();
    scene = SCENE_PLAY;
  }
  // Opens the pause menu as the play frame does when Option went down in its sample; the
  // script starts with the menu's first frame.
  void OpenPause() {
    Arm();
    HeldCounters[SPACE] = 1;
    if (StartPauseFrames()) RunSceneFrames(false, [] { return !PlaySceneHolds(); });
  }
  // `count` presses of `key`, each followed by a frame with nothing held.
  void Tap(int key, int count = 1) {
    for (int i = 0; i < count; ++i) {
      Hold(1, {key});
      Hold(1, {});
    }
  }
  bool PromptShown() const {
    for (const Frame& f : frames) {
      if (f.HasText(kSavePrompt)) return true;
    }
    return false;
  }
};

TEST_F(PauseMenuTest, OptionIsNeededToOpen) {
  Hold(3, {});
  Arm();
  HeldCounters[SPACE] = 2;  // held from before: no fresh press
  if (StartPauseFrames()) RunSceneFrames(false, [] { return !PlaySceneHolds(); });
  EXPECT_TRUE(frames.empty());
}

TEST_F(PauseMenuTest, ShowsRoundAndEntriesWithTheOptionSound) {
  Hold(2, {});
  OpenPause();
  ASSERT_EQ(frames.size(), 2u) << "the menu stays open until the window closes";
  for (const char* text :
       {"ラウンド　5", "続ける", "セーブ", "メニューに戻る", "キーコンフィグ", "設定", "終了"})
    EXPECT_TRUE(frames[0].HasText(text)) << text;
  EXPECT_EQ(frames[0].sounds, std::vector<std::string>{"option.snd"});
  EXPECT_TRUE(frames[1].sounds.empty());
}

// Round music and a coin sound stop with the menu and go on from where they stopped; the
// round timer stands still meanwhile.
TEST_F(PauseMenuTest, SoundsStopAndResumeWhereTheyStopped) {
  std::vector<int> music, coin, timer;
  Hold(10, {});
  Hold(3, {SPACE});  // frame 11 opens the menu; held on, it does not close it
  Hold(3, {});
  Hold(1, {SPACE});  // frame 17: a fresh press closes it
  Hold(3, {});
  Arm();
  KitPlaySound(SoundTable[SND_BGM], KIT_PLAY_LOOP, 1);
  on_flip = [&](int frame) {
    if (frame == 8) PlaySoundOnce(SND_COIN);
    music.push_back(PlayingPosition(SND_BGM));
    coin.push_back(PlayingPosition(SND_COIN));
    timer.push_back(round_state.round_timer);
  };
  StartPlayFrames();
  RunSceneFrames(false);
  ASSERT_EQ(frames.size(), 20u);

  EXPECT_EQ(frames[10].sounds, std::vector<std::string>{"option.snd"});
  for (int f = 11; f <= 16; ++f) {
    EXPECT_TRUE(frames[f - 1].HasText("続ける")) << "frame " << f;
    EXPECT_EQ(music[f - 1], -1) << "frame " << f;
    EXPECT_EQ(coin[f - 1], -1) << "frame " << f;
    EXPECT_EQ(timer[f - 1], timer[9] - 1) << "frame " << f;
  }
  // Frame 17 resumes both, in slot order; one frame of sound later than frame 10.
  EXPECT_EQ(frames[16].sounds, (std::vector<std::string>{"bgm.snd", "coin.snd"}));
  EXPECT_FALSE(frames[16].HasText("続ける"));
  const int step = music[9] - music[8];
  ASSERT_GT(step, 0);
  ASSERT_GT(coin[9], 0);
  EXPECT_EQ(music[16], music[9] + step);
  EXPECT_EQ(coin[16], coin[9] + step);
  EXPECT_EQ(timer[16], timer[9] - 1);
  EXPECT_EQ(timer[17], timer[9] - 2);
  EXPECT_EQ(scene, SCENE_PLAY);
}

struct LeaveCase {
  const char* name;
  std::vector<int> taps;  // one fresh press each, then the last one chooses
  uint8_t free_mode;
  uint32_t scene;     // after the menu
  bool prompt;        // the save prompt was shown
  const char* sound;  // started in the choosing frame, or nullptr
};

class PauseLeaveTest : public PauseMenuTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PauseLeaveTest, LeavesAsChosen) {
  const LeaveCase& c = GetParam();
  progress.free_mode = c.free_mode;
  Hold(1, {});  // the opening press is still held in the first frame
  for (int key : c.taps) Tap(key);
  Tap(OK);  // the answer "はい" when the prompt comes
  Hold(2, {});
  OpenPause();
  EXPECT_EQ(scene, c.scene);
  EXPECT_EQ(PromptShown(), c.prompt);
  EXPECT_EQ(fs::exists(SaveDataPath), c.prompt) << "only the prompt's はい wrote";
  const size_t choosing = 2 * c.taps.size() - 1;
  if (c.prompt) {
    // The prompt runs inside the choosing frame and flips it.
    ASSERT_GT(frames.size(), choosing);
    EXPECT_EQ(frames[choosing].CountSound("choice.snd"), 1);
    EXPECT_EQ(frames.back().sounds, std::vector<std::string>{"choice.snd"}) << "the answer";
  } else {
    // The menu closes inside the choosing frame, which shows the round without it.
    ASSERT_EQ(frames.size(), choosing + 1);
    EXPECT_FALSE(frames.back().HasText("続ける"));
    const std::vector<std::string> expected =
        c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
    EXPECT_EQ(frames.back().sounds, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PauseLeaveTest,
    ::testing::Values(
        LeaveCase{"Cancel", {SPACE}, 0, SCENE_PLAY, false, nullptr},
        LeaveCase{"Continue", {OK}, 0, SCENE_PLAY, false, nullptr},
        LeaveCase{"BackToMenuAsks", {DOWN, DOWN, OK}, 0, SCENE_MENU, true, "choice.snd"},
        LeaveCase{
            "QuitAsks", {DOWN, DOWN, DOWN, DOWN, DOWN, OK}, 0, SCENE_QUIT, true, "choice.snd"},
        LeaveCase{"UpOnContinueIsQuit", {UP, OK}, 0, SCENE_QUIT, true, "choice.snd"},
        LeaveCase{"FreeModeBackToMenu", {DOWN, DOWN, OK}, 1, SCENE_MENU, false, "choice.snd"},
        LeaveCase{"FreeModeQuit", {UP, OK}, 1, SCENE_QUIT, false, "choice.snd"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(PauseMenuTest, SavedRoundLeavesWithoutAsking) {
  Tap(DOWN);
  Tap(OK);  // セーブ: the menu stays open
  Tap(DOWN);
  Tap(OK);  // メニューに戻る
  Hold(2, {});
  OpenPause();
  EXPECT_EQ(frames[2].CountSound("choice.snd"), 1);
  EXPECT_TRUE(frames[3].HasText("続ける")) << "still open after saving";
  EXPECT_EQ(progress.saved_in_round, 1);
  EXPECT_EQ(ReadFileBytes("セーブデータ/GameData.dat"),
            (std::vector<unsigned char>{4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}));
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(scene, SCENE_MENU);
}

// With a plain file where the save folder belongs, "セーブ" says it failed, the round counts
// as unsaved, and the prompt's "はい" stays on the prompt instead of leaving.
TEST_F(PauseMenuTest, FailedSaveIsToldAndLeavingAsksAgain) {
  const char* const notice = "セーブできませんでした";
  fs::remove_all("セーブデータ");
  std::ofstream("セーブデータ") << "keep";
  Tap(DOWN);
  Tap(OK);  // frame 3: セーブ fails
  Hold(3, {});
  Tap(DOWN);  // frame 8: any press clears the notice
  Tap(OK);    // frame 10: メニューに戻る asks
  Tap(OK);    // frame 12: はい fails too
  Tap(RIGHT);
  Tap(OK);  // frame 16: いいえ leaves
  OpenPause();
  EXPECT_EQ(progress.saved_in_round, 0);
  EXPECT_EQ(frames[2].sounds, std::vector<std::string>{"cancel.snd"});
  for (int f = 3; f <= 7; ++f) EXPECT_TRUE(frames[f - 1].HasText(notice)) << "frame " << f;
  EXPECT_FALSE(frames[7].HasText(notice));
  EXPECT_TRUE(frames[9].HasText(kSavePrompt)) << "leaving asks again";
  EXPECT_FALSE(frames[9].HasText(notice));
  EXPECT_EQ(frames[11].sounds, std::vector<std::string>{"cancel.snd"});
  for (int f = 12; f <= 13; ++f) {
    EXPECT_TRUE(frames[f - 1].HasText(kSavePrompt)) << "frame " << f;
    EXPECT_TRUE(frames[f - 1].HasText(notice)) << "frame " << f;
  }
  EXPECT_FALSE(frames[13].HasText(notice));
  ASSERT_EQ(frames.size(), 16u);
  EXPECT_EQ(frames[15].sounds, std::vector<std::string>{"choice.snd"});
  EXPECT_EQ(scene, SCENE_MENU);
  EXPECT_TRUE(fs::is_regular_file("セーブデータ")) << "never deleted";
}

TEST_F(PauseMenuTest, FreeModeStillSaves) {
  progress.free_mode = 1;
  Tap(DOWN);
  Tap(OK);
  OpenPause();
  EXPECT_EQ(ReadFileBytes("セーブデータ/GameData.dat").size(), 16u);
  EXPECT_EQ(progress.saved_in_round, 1);
}

struct AnswerCase {
  const char* name;
  std::vector<int> keys;  // pressed on the prompt before OK
  bool saved;
};

class SavePromptTest : public PauseMenuTest, public ::testing::WithParamInterface<AnswerCase> {};

// Left and Right wrap over the two answers; Cancel does nothing.
TEST_P(SavePromptTest, AnswerDecidesTheSave) {
  const AnswerCase& c = GetParam();
  Tap(DOWN, 2);
  Tap(OK);  // メニューに戻る opens the prompt in the same frame
  for (int key : c.keys) Tap(key);
  Tap(OK);
  Hold(1, {});
  OpenPause();
  EXPECT_EQ(scene, SCENE_MENU);
  EXPECT_EQ(fs::exists("セーブデータ/GameData.dat"), c.saved);
  // The prompt opens in the choosing frame and stays until OK, whatever came before.
  const size_t answered = 6 + 2 * c.keys.size();
  ASSERT_EQ(frames.size(), answered + 1) << "the answering frame is flipped, cleared";
  for (size_t i = 4; i < answered; ++i) EXPECT_TRUE(frames[i].HasText(kSavePrompt)) << i;
  EXPECT_FALSE(frames[answered].HasText(kSavePrompt));
  EXPECT_EQ(frames[answered].sounds, std::vector<std::string>{"choice.snd"});
  for (size_t k = 0; k < c.keys.size(); ++k) {
    const bool moves = c.keys[k] == LEFT || c.keys[k] == RIGHT;
    EXPECT_EQ(frames[6 + 2 * k].CountSound("cursor.snd"), moves ? 1 : 0) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePromptTest,
                         ::testing::Values(AnswerCase{"YesFirst", {}, true},
                                           AnswerCase{"LeftWrapsToNo", {LEFT}, false},
                                           AnswerCase{"RightToNo", {RIGHT}, false},
                                           AnswerCase{"RightWrapsBackToYes", {RIGHT, RIGHT}, true},
                                           AnswerCase{"LeftThenRight", {LEFT, RIGHT}, true},
                                           AnswerCase{"CancelDoesNothing", {SPACE, SPACE}, true},
                                           AnswerCase{"CancelKeepsNo", {LEFT, SPACE}, false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                           return info.param.name;
                         });

// After the key configuration the menu is back on its entry, and a new Cancel key works.
TEST_F(PauseMenuTest, KeyConfigReturnsWithNewBindingsInEffect) {
  Tap(DOWN, 3);
  Tap(OK);    // キーコンフィグ
  Tap(DOWN);  // row 1, キャンセル
  Tap(OK);
  Tap(KEY_C);  // Cancel is C now
  Tap(KEY_C);  // leaves: changed, so the prompt
  Tap(OK);     // はい
  Tap(SPACE);  // only Option now: nothing
  Tap(OK);     // on キーコンフィグ again
  Tap(KEY_C);  // leaves at once: nothing changed this time
  Tap(KEY_C);  // closes the pause menu
  OpenPause();
  EXPECT_EQ(KeyBindings[KEY_CANCEL], KEY_C);
  EXPECT_EQ(ReadFileBytes("セーブデータ/KeyConfig.dat").size(), 60u);
  ASSERT_EQ(frames.size(), 25u);
  EXPECT_TRUE(frames[6].HasText("決定")) << "the key configuration opened";
  EXPECT_TRUE(frames[16].HasText("続ける")) << "back in the pause menu in the same frame";
  EXPECT_TRUE(frames[18].HasText("続ける")) << "Space no longer closes it";
  EXPECT_TRUE(frames[20].HasText("決定")) << "OK acted on キーコンフィグ again";
  EXPECT_TRUE(frames[22].HasText("続ける"));
  EXPECT_EQ(scene, SCENE_PLAY) << "closed by the new Cancel key";
}

TEST_F(PauseMenuTest, EscapeLeavesWithoutResuming) {
  Hold(2, {});
  Hold(3, {1});
  Arm();
  KitPlaySound(SoundTable[SND_BGM], KIT_PLAY_LOOP, 1);
  HeldCounters[SPACE] = 1;
  if (StartPauseFrames()) RunSceneFrames(false, [] { return !PlaySceneHolds(); });
  EXPECT_EQ(frames.size(), 2u);
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_BGM]), 0);
  EXPECT_EQ(scene, SCENE_PLAY);
}

}  // namespace
