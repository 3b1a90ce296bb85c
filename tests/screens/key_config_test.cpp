// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/key_config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/key_bindings.h"
#include "screens/title_menu.h"
#include "scene_driver_fixture.h"
#include "screens/pause_menu.h"
#include "screens/play_screen.h"
#include "loop/game.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "play/round_setup.h"

namespace {

namespace fs = std::filesystem;
using scene_driver::Frame;

using namespace scene_keys;

const char* const kKeyConfigFile = "セーブデータ/KeyConfig.dat";
const char* const kQuestion = "セーブしますか？";

using scene_driver::ReadFileBytes;

enum Variant { MENU_VARIANT, PAUSE_VARIANT };

// Runs either variant; Screen(i) is the i-th frame of the key configuration screen.
class KeyConfigTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    progress.round = 0;
    PrepareRound();  // the pause variant draws the frozen round
  }
  // Call before scripting the screen's own frames.
  // The screen's first frame has nothing fresh; Screen(0) is the frame after it.
  void Open(Variant v) {
    variant = v;
    offset = 1;
    if (variant == MENU_VARIANT) {
      Tap(DOWN, 3);
      Hold(1, {OK});  // キーコンフィグ on the main list
      offset += 7;
    }
    Hold(1, {});
  }
  void Run() {
    Arm();
    on_flip = [this](int) {
      modes.push_back(MenuState.mode);
      screens.push_back(MenuState.screen);
    };
    if (variant == MENU_VARIANT) {
      scene = SCENE_MENU;
      RunSceneFrames(true);
    } else {
      scene = SCENE_PLAY;
      StartPauseKeyConfigFrames();
      RunSceneFrames(false, [] { return !PauseKeyConfigOpen(); });
    }
  }
  void Tap(int key, int count = 1) {
    for (int i = 0; i < count; ++i) {
      Hold(1, {key});
      Hold(1, {});
    }
  }
  // Moves the cursor from row 0 to `row` the short way round.
  void GoToRow(int row) {
    if (row <= 8) {
      Tap(DOWN, row);
    } else {
      Tap(UP, 17 - row);
    }
  }
  const Frame& Screen(size_t i) const { return frames.at(offset + i); }
  size_t ScreenFrames() const { return frames.size() - offset; }
  int Mode(size_t i) const { return modes.at(offset + i); }

  Variant variant = MENU_VARIANT;
  size_t offset = 0;
  std::vector<int> modes;    // MenuState.mode after each frame (menu variant)
  std::vector<int> screens;  // MenuState.screen after each frame
};

// Top of the drawn cursor picture in the cursor column, or -1 when none is drawn.
int CursorTop() {
  for (int y = 21; y < 459; ++y) {
    for (int x = 110; x < 125; ++x) {
      if (KitReadPixel(x, y) != 0) return y;
    }
  }
  return -1;
}

TEST_F(KeyConfigTest, CursorSkipsTheSpacersAndWraps) {
  Open(PAUSE_VARIANT);
  std::vector<int> tops;
  Tap(DOWN, 17);
  Tap(UP);
  Arm();
  on_flip = [&](int) { tops.push_back(CursorTop()); };
  scene = SCENE_PLAY;
  StartPauseKeyConfigFrames();
  RunSceneFrames(false, [] { return !PauseKeyConfigOpen(); });
  ASSERT_EQ(tops.size(), 37u);  // the opening frame, then the taps
  ASSERT_GE(tops[0], 50);
  const int picture_offset = tops[0] - 50;  // blank rows at the top of the picture
  const int kRowY[17] = {50,  70,  90,  110, 130, 150, 190, 210, 230,
                         250, 270, 290, 310, 330, 350, 390, 410};
  for (int k = 1; k <= 17; ++k) {
    const int row = k % 17;  // the 17th Down wraps to row 0
    EXPECT_EQ(tops[2 * k - 1] - picture_offset, kRowY[row]) << "after " << k << " Down";
  }
  EXPECT_EQ(tops[35] - picture_offset, 410) << "Up on row 0 goes to row 16";
}

TEST_F(KeyConfigTest, ShowsLabelsAndTheBoundKeys) {
  Open(MENU_VARIANT);
  Run();
  const Frame& f = frames.at(offset - 1);
  for (const char* text : {"決定", "キャンセル", "ギブアップ", "デフォルトに戻す", "セーブ/終了"})
    EXPECT_TRUE(f.HasText(text)) << text;
  // 19 labels (two of them blank spacers), the 15 names, then the two pages and how to turn.
  ASSERT_EQ(f.texts.size(), 19u + 15u + 3u);
  const std::vector<std::string> names(f.texts.begin() + 19, f.texts.begin() + 34);
  EXPECT_EQ(names, (std::vector<std::string>{"Z", "Space", "↑", "↓", "←", "→", "Z", "A", "←", "→",
                                             "↓", "↑", "X", "Space", "Enter"}));
  EXPECT_EQ(std::vector<std::string>(f.texts.begin() + 34, f.texts.end()),
            (std::vector<std::string>{"キーボード", "パッド", "←→：キーボード／パッド"}));
}

TEST_F(KeyConfigTest, EditedNameBlinksGreenWithoutCursor) {
  Open(PAUSE_VARIANT);
  GoToRow(7);  // マップチェンジ, "A"
  Hold(1, {OK});
  Hold(170, {});
  std::vector<bool> green, cursor;
  Arm();
  on_flip = [&](int) {
    bool any_green = false;
    for (int y = 210; y < 230 && !any_green; ++y) {  // row 7
      for (int x = 400; x < 440; ++x) {
        const int32_t p = KitReadPixel(x, y);
        if ((p & 0xFF00FF) == 0 && (p & 0x00FF00) > 0x008000) any_green = true;
      }
    }
    green.push_back(any_green);
    cursor.push_back(CursorTop() >= 0);
  };
  scene = SCENE_PLAY;
  StartPauseKeyConfigFrames();
  RunSceneFrames(false, [] { return !PauseKeyConfigOpen(); });
  // The waiting state starts with the frame after OK: shown 41 frames, hidden 40, and so on.
  const size_t first = offset + 15;
  ASSERT_EQ(frames.size(), first + 170);
  const struct {
    int waiting_frame;  // 1 is the first frame of the waiting state
    bool shown;
  } kBlink[] = {{1, true},  {41, true},  {42, false}, {81, false},
                {82, true}, {122, true}, {123, false}};
  for (const auto& c : kBlink) {
    const size_t i = first + c.waiting_frame - 1;
    EXPECT_EQ(frames[i].HasText("A"), c.shown) << "waiting frame " << c.waiting_frame;
    EXPECT_EQ(green[i], c.shown) << "waiting frame " << c.waiting_frame;
    EXPECT_FALSE(cursor[i]) << "waiting frame " << c.waiting_frame;
  }
  EXPECT_FALSE(green[first - 1]) << "white while selecting";
  EXPECT_TRUE(cursor[first - 1]);
}

struct WaitCase {
  const char* name;
  int row;
  int key;
  bool accepted;       // bound to the row's slot
  bool still_waiting;  // refused as a duplicate
  const char* sound;   // started in the key's frame
};

class KeyWaitTest : public KeyConfigTest, public ::testing::WithParamInterface<WaitCase> {};

// Cancel afterwards asks to save exactly when a key was assigned.
TEST_P(KeyWaitTest, KeyIsAcceptedOrRefused) {
  const WaitCase& c = GetParam();
  const int before = KeyBindings[c.row];
  Open(MENU_VARIANT);
  GoToRow(c.row);
  Tap(OK);
  Tap(c.key);
  Tap(CANCEL);
  Hold(1, {});
  Run();
  const size_t key_frame = 2 * (c.row <= 8 ? c.row : 17 - c.row) + 2;
  EXPECT_EQ(Screen(key_frame).sounds, std::vector<std::string>{c.sound});
  EXPECT_EQ(KeyBindings[c.row], c.accepted ? c.key : before);
  EXPECT_EQ(Mode(key_frame), c.still_waiting ? 1 : 0);
  const size_t after_cancel = key_frame + 3;
  if (c.still_waiting) {
    EXPECT_EQ(Mode(after_cancel), 1) << "Cancel does not back out of the waiting state";
  } else {
    EXPECT_EQ(Screen(after_cancel).HasText(kQuestion), c.accepted);
    EXPECT_EQ(screens[offset + after_cancel], c.accepted ? 2 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyWaitTest,
    ::testing::Values(WaitCase{"CancelKeyForOk", 0, CANCEL, false, true, "cancel.snd"},
                      WaitCase{"OkKeyForRight", 5, OK, false, true, "cancel.snd"},
                      WaitCase{"MapChangeKeyForJump", 6, KEY_A, false, true, "cancel.snd"},
                      WaitCase{"GameKeyForOk", 0, KEY_X, true, false, "choice.snd"},
                      WaitCase{"JumpKeyForGiveUp", 14, OK, false, true, "cancel.snd"},
                      WaitCase{"OwnKeyAgain", 13, CANCEL, true, false, "choice.snd"},
                      WaitCase{"FreeKeyForUp", 2, KEY_Q, true, false, "choice.snd"},
                      WaitCase{"UnbindableKey", 0, GRAVE, false, false, "cancel.snd"}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST_F(KeyConfigTest, DefaultsThenCancelLeavesWithoutAsking) {
  KeyBindings[KEY_MAP_CHANGE] = KEY_Q;
  KeyBindings[KEY_GIVE_UP] = KEY_V;
  Open(MENU_VARIANT);
  GoToRow(15);
  Tap(OK);
  Tap(CANCEL);
  Hold(1, {});
  Run();
  EXPECT_EQ(std::memcmp(KeyBindings, DefaultBindings, sizeof KeyBindings), 0);
  EXPECT_FALSE(Screen(4).HasText("A"));
  EXPECT_TRUE(Screen(5).HasText("A")) << "the restored name shows from the next frame";
  EXPECT_EQ(Screen(6).sounds, std::vector<std::string>{"cancel.snd"});
  EXPECT_EQ(screens[offset + 6], 0) << "left at once";
  for (size_t i = 0; i < ScreenFrames(); ++i) EXPECT_FALSE(Screen(i).HasText(kQuestion));
  EXPECT_TRUE(Screen(7).HasText("ゲームスタート"));
  EXPECT_FALSE(fs::exists(kKeyConfigFile));
}

TEST_F(KeyConfigTest, SaveRowWritesAndLeaves) {
  Open(MENU_VARIANT);
  GoToRow(16);
  Tap(OK);
  Run();
  EXPECT_EQ(Screen(2).sounds, std::vector<std::string>{"choice.snd"});
  EXPECT_EQ(screens[offset + 2], 0);
  EXPECT_EQ(ReadFileBytes(kKeyConfigFile).size(), 60u);
}

// The pad's page, driven by keys: a recording keeps the pad's presses as their keys and the
// controls' own codes, and replayed they bind as the pad did. The control still held from
// the OK that began the wait is no answer; saving writes both files.
class PadPageTest : public KeyConfigTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(PadPageTest, BindsTheControlPressedAfreshAndSavesBothFiles) {
  constexpr int PAD_A = PAD_CONTROL_FIRST_CODE + KIT_PAD_A;
  constexpr int PAD_B = PAD_CONTROL_FIRST_CODE + KIT_PAD_B;
  Open(GetParam());
  Tap(RIGHT);  // the pad's page
  GoToRow(KEY_JUMP);
  // The pad's A, as a recording holds it: OK's key and its own code. Held on from the OK
  // into the wait, it is no answer.
  Hold(3, {OK, PAD_A});
  Hold(1, {});
  Tap(PAD_B);
  Tap(CANCEL);
  Tap(OK);  // "はい"
  Run();
  EXPECT_EQ(PadBindings[KIT_PAD_B][GROUP_GAME], KEY_JUMP);
  EXPECT_EQ(PadBindings[KIT_PAD_A][GROUP_GAME], PAD_NO_ACTION) << "A's Jump went to B";
  EXPECT_EQ(PadBindings[KIT_PAD_A][GROUP_MENU], KEY_OK);
  EXPECT_EQ(ReadFileBytes("セーブデータ/PadConfig.dat").size(), 96u);
  EXPECT_EQ(ReadFileBytes(kKeyConfigFile).size(), 60u);
}

INSTANTIATE_TEST_SUITE_P(Variants, PadPageTest, ::testing::Values(MENU_VARIANT, PAUSE_VARIANT));

TEST_F(KeyConfigTest, AKeyGivesUpThePadPagesWait) {
  Open(MENU_VARIANT);
  Tap(RIGHT);
  GoToRow(KEY_JUMP);
  Tap(OK);
  Tap(KEY_Q);
  Tap(CANCEL);
  Hold(1, {});
  Run();
  EXPECT_EQ(Mode(15), 1);
  EXPECT_EQ(Screen(16).sounds, std::vector<std::string>{"cancel.snd"});
  EXPECT_EQ(Mode(16), 0);
  EXPECT_EQ(std::memcmp(PadBindings, DefaultPadBindings, sizeof PadBindings), 0);
  EXPECT_EQ(KeyBindings[KEY_JUMP], DefaultBindings[KEY_JUMP]);
  EXPECT_EQ(screens[offset + 18], 0) << "nothing changed: left without asking";
}

struct AnswerCase {
  const char* name;
  std::vector<int> keys;  // pressed on the prompt before OK
  bool saved;
  const char* sound;  // of the answer
};

class KeyConfigPromptTest : public KeyConfigTest,
                            public ::testing::WithParamInterface<AnswerCase> {};

// The new binding stays in effect either way; only はい puts it in the file.
TEST_P(KeyConfigPromptTest, AnswerDecidesTheFile) {
  const AnswerCase& c = GetParam();
  Open(MENU_VARIANT);
  GoToRow(7);
  Tap(OK);
  Tap(KEY_Q);   // マップチェンジ := Q
  Tap(CANCEL);  // the prompt, on はい
  for (int key : c.keys) Tap(key);
  Tap(OK);
  Run();
  const size_t answer_frame = 14 + 6 + 2 * c.keys.size();
  EXPECT_TRUE(Screen(answer_frame - 1).HasText(kQuestion));
  EXPECT_EQ(Screen(answer_frame).sounds, std::vector<std::string>{c.sound});
  EXPECT_EQ(screens[offset + answer_frame], 0);
  EXPECT_TRUE(Screen(answer_frame + 1).HasText("ゲームスタート"));
  EXPECT_EQ(KeyBindings[KEY_MAP_CHANGE], KEY_Q);
  EXPECT_EQ(fs::exists(kKeyConfigFile), c.saved);
  LoadKeyBindings();  // as the next start does
  EXPECT_EQ(KeyBindings[KEY_MAP_CHANGE], c.saved ? KEY_Q : KEY_A);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KeyConfigPromptTest,
    ::testing::Values(AnswerCase{"Yes", {}, true, "choice.snd"},
                      AnswerCase{"LeftWrapsToNo", {LEFT}, false, "cancel.snd"},
                      AnswerCase{"RightWrapsBackToYes", {RIGHT, RIGHT}, true, "choice.snd"},
                      AnswerCase{"CancelDoesNothing", {CANCEL, RIGHT}, false, "cancel.snd"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

struct ScanCase {
  const char* name;
  Variant variant;
  int first, second;  // both fresh in one waiting frame on ジャンプ (Z)
  int bound;          // ジャンプ afterwards
  std::vector<std::string> sounds;
};

class KeyScanTest : public KeyConfigTest, public ::testing::WithParamInterface<ScanCase> {};

// The menu screen looks at every fresh key of the frame; the pause screen stops at the
// first one it binds or refuses as unbindable.
TEST_P(KeyScanTest, SeveralKeysInOneFrame) {
  const ScanCase& c = GetParam();
  Open(c.variant);
  GoToRow(6);
  Tap(OK);
  Hold(1, {c.first, c.second});
  Hold(1, {});
  Run();
  EXPECT_EQ(Screen(14).sounds, c.sounds);
  EXPECT_EQ(KeyBindings[KEY_JUMP], c.bound);
}

INSTANTIATE_TEST_SUITE_P(
    Scans, KeyScanTest,
    ::testing::Values(
        ScanCase{"MenuBindsEachLastStays",
                 MENU_VARIANT,
                 KEY_Q,
                 KEY_V,
                 KEY_V,
                 {"choice.snd", "choice.snd"}},
        ScanCase{"PauseBindsFirst", PAUSE_VARIANT, KEY_Q, KEY_V, KEY_Q, {"choice.snd"}},
        ScanCase{"MenuGoesOnAfterUnbindable",
                 MENU_VARIANT,
                 GRAVE,
                 KEY_V,
                 KEY_V,
                 {"cancel.snd", "choice.snd"}},
        ScanCase{"PauseStopsAtUnbindable", PAUSE_VARIANT, GRAVE, KEY_V, OK, {"cancel.snd"}},
        ScanCase{"MenuRefusesAfterBinding",
                 MENU_VARIANT,
                 KEY_Q,
                 KEY_A,
                 KEY_Q,
                 {"choice.snd", "cancel.snd"}},
        ScanCase{"PauseStopsAfterBinding", PAUSE_VARIANT, KEY_Q, KEY_A, KEY_Q, {"choice.snd"}},
        ScanCase{"MenuBindsNothingAfterDuplicate", MENU_VARIANT, KEY_A, KEY_V, OK, {"cancel.snd"}},
        ScanCase{
            "PauseBindsNothingAfterDuplicate", PAUSE_VARIANT, KEY_A, KEY_V, OK, {"cancel.snd"}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

}  // namespace
