// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/input.h"
#include "core/scene_state.h"
#include "core/settings.h"
#include "core/texts.h"
#include "loop/game.h"
#include "platform/kit.h"
#include "play/map_draw.h"
#include "play/round_setup.h"
#include "scene_driver_fixture.h"
#include "screens/pause_menu.h"
#include "screens/play_screen.h"
#include "screens/title_menu.h"
#include "world/round_records.h"

namespace {

using namespace scene_keys;
using scene_driver::Frame;

// The scripts run the real menu scenes. Every tap costs two frames, so the frame indices below are
// counted in pairs.
class OptionsTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    KitApplyWindow(1, 0);  // the kit keeps the last test's window
  }
  // A released frame follows each press, so the next press of the same key is fresh.
  void Tap(int key, int count = 1) {
    for (int i = 0; i < count; ++i) {
      Hold(1, {key});
      Hold(1, {});
    }
  }
  // From the main list: down to "設定" and into it.
  void OpenFromMainList() {
    // The main list's cursor starts on row 0, so MAIN_ENTRY_OPTIONS presses of Down land on 設定.
    Tap(DOWN, MAIN_ENTRY_OPTIONS);
    Tap(OK);
  }
  void RunMenu() {
    Arm();
    scene = SCENE_MENU;
    RunSceneFrames(true);
  }
  // Reads zelvane.ini as it was written. A parse failure is reported, but the struct is still
  // returned, so the checks that follow also fail.
  static GameSettings FileSettings() {
    GameSettings read;
    const std::string text = scene_driver::ReadFileText("zelvane.ini");
    EXPECT_TRUE(ParseSettings(text.data(), static_cast<long>(text.size()), &read)) << text;
    return read;
  }
};

// taps are pressed on the entry itself, after the cursor has reached it.
struct EntryCase {
  const char* name;
  int entry;
  std::vector<int> taps;  // on the entry
  // What must be in force afterwards, and kept in the settings.
  std::function<void(const GameSettings&)> check;
};

// Every entry is paired with both languages by Combine below.
class OptionsEntryTest : public OptionsTest,
                         public ::testing::WithParamInterface<std::tuple<EntryCase, Language>> {};

// Each entry changed from the main list's options in either language: in force at once,
// kept in game_settings and written to zelvane.ini when the screen is left.
TEST_P(OptionsEntryTest, TakesEffectAtOnceAndIsWritten) {
  // The language is set before the screen opens, so the entry is worked with texts in that
  // language.
  const EntryCase& c = std::get<0>(GetParam());
  SetLanguage(std::get<1>(GetParam()));
  OpenFromMainList();
  Tap(DOWN, c.entry);
  for (int key : c.taps) Tap(key);
  Hold(1, {CANCEL});
  Hold(1, {});
  RunMenu();
  ASSERT_FALSE(frames.empty());
  // The final Hold(1, {}) adds one frame after leaving, so the cancel sound lands on the
  // second-to-last frame.
  const Frame& leaving = frames[frames.size() - 2];
  EXPECT_EQ(leaving.CountSound("cancel.snd"), 1);
  EXPECT_TRUE(frames.back().HasText(GameText("ゲームスタート"))) << "back on the main list";
  // The same check runs on the live settings and on the file, so a value can't be applied without
  // being saved, or saved without being applied.
  c.check(game_settings);
  c.check(FileSettings());
}

// The three scale taps show the steps: Left at Auto does nothing, one Right gives 1 and a second
// Right gives 2. Each volume case also checks that the other volume is still 10.
const EntryCase kEntries[] = {
    {"Display",
     OPTIONS_ENTRY_DISPLAY,
     {OK},
     [](const GameSettings& s) {
       EXPECT_EQ(KitIsWindowed(), 0);
       EXPECT_EQ(s.fullscreen, 1);
     }},
    {"ScaleStopsAtAutoAndSteps",
     OPTIONS_ENTRY_SCALE,
     {LEFT, RIGHT, RIGHT},
     [](const GameSettings& s) {
       EXPECT_EQ(KitWindowScale(), 2);
       EXPECT_EQ(s.scale, 2);
     }},
    {"Language",
     OPTIONS_ENTRY_LANGUAGE,
     {RIGHT},
     [](const GameSettings& s) { EXPECT_EQ(s.lang, CurrentLanguage()); }},
    {"MusicVolume",
     OPTIONS_ENTRY_MUSIC_VOLUME,
     {RIGHT, LEFT, LEFT, LEFT},
     [](const GameSettings& s) {
       EXPECT_EQ(sound_volumes.music, 7);
       EXPECT_EQ(sound_volumes.effects, 10);
       EXPECT_EQ(s.music_volume, 7);
     }},
    {"EffectsVolumeWrapsOnOk",
     OPTIONS_ENTRY_EFFECTS_VOLUME,
     {OK, OK},
     [](const GameSettings& s) {
       EXPECT_EQ(sound_volumes.effects, 1);
       EXPECT_EQ(sound_volumes.music, 10);
       EXPECT_EQ(s.effects_volume, 1);
     }},
    {"Assist",
     OPTIONS_ENTRY_ASSIST,
     {OK},
     [](const GameSettings& s) {
       EXPECT_EQ(show_other_layer, 1);
       EXPECT_EQ(s.assist, 1);
     }},
    {"Timer", OPTIONS_ENTRY_TIMER, {LEFT}, [](const GameSettings& s) { EXPECT_EQ(s.timer, 1); }},
    {"SpeedStopsAtFull",
     OPTIONS_ENTRY_SPEED,
     {LEFT, RIGHT, RIGHT, RIGHT},
     [](const GameSettings& s) {
       EXPECT_EQ(KitGameSpeed(), 70);
       EXPECT_EQ(s.speed, 70);
     }},
    {"LayerCue",
     OPTIONS_ENTRY_LAYER_CUE,
     {OK},
     [](const GameSettings& s) {
       EXPECT_EQ(show_layer_cue, 1);
       EXPECT_EQ(s.layer_cue, 1);
     }},
};

// Nine entries times two languages gives 18 cases. Each name gets the language appended, for
// example DisplayEnglish.
INSTANTIATE_TEST_SUITE_P(Entries, OptionsEntryTest,
                         ::testing::Combine(::testing::ValuesIn(kEntries),
                                            ::testing::Values(LANGUAGE_JAPANESE, LANGUAGE_ENGLISH)),
                         [](const ::testing::TestParamInfo<std::tuple<EntryCase, Language>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == LANGUAGE_ENGLISH ? "English"
                                                                               : "Japanese");
                         });

TEST_F(OptionsTest, ShowsEveryEntryWithItsValueInBothLanguages) {
  OpenFromMainList();
  Hold(1, {});
  Tap(DOWN, OPTIONS_ENTRY_LANGUAGE);
  Tap(OK);  // English from here on
  Hold(1, {});
  RunMenu();
  // 2 * MAIN_ENTRY_OPTIONS frames of Down are followed by OK's two frames, so this index is the
  // extra Hold frame, the first one fully on the options screen.
  const Frame& japanese = frames[2 * MAIN_ENTRY_OPTIONS + 2];
  for (const char* text :
       {"画面", "ウィンドウの大きさ", "言語", "音楽の音量", "効果音の音量",
        "アシスト（他のレイヤー）", "タイム表示", "ゲームスピード", "レイヤーの目印", "戻る",
        "ウィンドウ", "自動", "日本語", "10", "オフ", "100%"}) {
    EXPECT_TRUE(japanese.HasText(text)) << text;
  }
  const Frame& english = frames.back();
  for (const char* text : {"Display", "Window size", "Language", "Music volume", "Effects volume",
                           "Assist (other layer)", "Timer", "Game speed", "Layer cue", "Back",
                           "Window", "Auto", "English", "Off", "100%"}) {
    EXPECT_TRUE(english.HasText(text)) << text;
  }
  EXPECT_EQ(scene, SCENE_MENU);
}

TEST_F(OptionsTest, BackLeavesAndAStepSounds) {
  OpenFromMainList();
  Tap(DOWN, OPTIONS_ENTRY_SCALE);
  Tap(LEFT);  // at Auto already: no change, no sound
  Tap(RIGHT);
  Tap(UP, OPTIONS_ENTRY_SCALE + 1);  // wraps onto 戻る
  Hold(1, {OK});
  Hold(1, {});
  RunMenu();
  // With OK at open, the Left press at open + 4 and the Right press at open + 6 assume
  // OPTIONS_ENTRY_SCALE is 1, one Down tap in between.
  const size_t open = 2 * MAIN_ENTRY_OPTIONS;
  EXPECT_EQ(frames[open].CountSound("choice.snd"), 1);
  EXPECT_TRUE(frames[open + 4].sounds.empty()) << "Left at the first value";
  EXPECT_EQ(frames[open + 6].CountSound("cursor.snd"), 1);
  EXPECT_EQ(frames[frames.size() - 2].CountSound("cancel.snd"), 1);
  EXPECT_EQ(MenuState.screen, MENU_SCREEN_MAIN_LIST);
  // One Right from Auto leaves the scale at 1 in the file.
  EXPECT_EQ(FileSettings().scale, 1);
}

// Pointing at a row highlights it; a left click steps the value (back on the left arrow's
// side), a click on 戻る or a right click leaves. Mouse alone, from the title on.
TEST_F(OptionsTest, TheMouseAloneReachesAndWorksTheScreen) {
  // Rows of the main list start at y 110 and are 40 px apart. The options rows start at 106 and
  // are 28 px apart. The extra 5 and 6 px put the pointer inside a row rather than on its top
  // edge.
  const int main_list_row_y = 110 + 40 * MAIN_ENTRY_OPTIONS + 5;
  const auto row_y = [](int entry) { return 106 + 28 * entry + 6; };
  // Each click is preceded by a frame with the pointer at rest on the same spot, so the press is a
  // fresh one and not a drag.
  Point(1, 320, 240, 1);  // the title: a click is any key
  Point(1, 320, 240, 0);
  Point(1, 200, main_list_row_y, 0);
  Point(1, 200, main_list_row_y, 1);  // 設定
  Point(1, 200, main_list_row_y, 0);
  Point(1, 480, row_y(OPTIONS_ENTRY_EFFECTS_VOLUME), 0);
  Point(1, 480, row_y(OPTIONS_ENTRY_EFFECTS_VOLUME), 1);  // right side: on, wrapping to 0
  Point(1, 360, row_y(OPTIONS_ENTRY_EFFECTS_VOLUME), 0);
  Point(1, 360, row_y(OPTIONS_ENTRY_EFFECTS_VOLUME), 1);  // left side: back to 10
  Point(1, 360, row_y(OPTIONS_ENTRY_EFFECTS_VOLUME), 0);
  Point(1, 360, row_y(OPTIONS_ENTRY_EFFECTS_VOLUME), 1);  // and 9
  Point(1, 200, row_y(OPTIONS_ENTRY_LAYER_CUE), 0);
  Point(1, 200, row_y(OPTIONS_ENTRY_LAYER_CUE), 1);  // on
  Point(1, 200, row_y(OPTIONS_ENTRY_BACK), 0);
  Point(1, 200, row_y(OPTIONS_ENTRY_BACK), 1);
  Point(1, 200, row_y(OPTIONS_ENTRY_BACK), 0);
  // The title runs until it hands over, and then the menu continues the same script.
  Arm();
  scene = SCENE_TITLE;
  RunSceneFrames(true);
  scene = SCENE_MENU;
  RunSceneFrames(true);
  EXPECT_EQ(sound_volumes.effects, 9);
  EXPECT_EQ(show_layer_cue, 1);
  EXPECT_EQ(MenuState.screen, MENU_SCREEN_MAIN_LIST);
  EXPECT_EQ(FileSettings().effects_volume, 9);
  EXPECT_EQ(FileSettings().layer_cue, 1);
}

// x 20 is left of the rows, y 40 is above the first row, and one row past OPTIONS_ENTRY_COUNT is
// below the last row; all three give -1. A point 20 px into a row still counts as that row.
TEST_F(OptionsTest, EntriesUnderThePointer) {
  EXPECT_EQ(OptionsEntryAt(200, 106), OPTIONS_ENTRY_DISPLAY);
  EXPECT_EQ(OptionsEntryAt(200, 106 + 28 * OPTIONS_ENTRY_BACK + 20), OPTIONS_ENTRY_BACK);
  EXPECT_EQ(OptionsEntryAt(200, 106 + 28 * OPTIONS_ENTRY_COUNT + 10), -1);
  EXPECT_EQ(OptionsEntryAt(20, 150), -1);
  EXPECT_EQ(OptionsEntryAt(200, 40), -1);
}

// From the pause menu over a round: the round stays frozen and its sounds held; leaving
// comes back to the pause menu with the volumes already set.
TEST_F(OptionsTest, FromThePauseMenuOverTheFrozenRound) {
  progress = ProgressState{0, 2, 0, 0, 1, 0};
  PrepareRound();
  scene = SCENE_PLAY;
  Hold(1, {});  // the opening press still held
  Tap(DOWN, PAUSE_ENTRY_OPTIONS);
  Tap(OK);
  Tap(DOWN, OPTIONS_ENTRY_MUSIC_VOLUME);
  Tap(LEFT, 10);
  Tap(CANCEL);  // out of the options, into the pause menu
  Hold(1, {});
  Arm();
  // The timer is taken before the frames run, so any tick of the round during the pause would
  // show.
  const int32_t timer = round_state.round_timer;
  HeldCounters[SPACE] = 1;
  // The frames run only if StartPauseFrames reports the pause open, and they stop once
  // PlaySceneHolds turns false.
  if (StartPauseFrames()) RunSceneFrames(false, [] { return !PlaySceneHolds(); });
  // One opening Hold frame plus two frames per Down tap lands on the OK press that opens the
  // options.
  const size_t open = 1 + 2 * PAUSE_ENTRY_OPTIONS;
  ASSERT_GT(frames.size(), open + 2);
  EXPECT_TRUE(frames[open].HasText("画面"));
  EXPECT_TRUE(frames[open + 2].HasText("画面"));
  EXPECT_FALSE(frames[open + 2].HasText("続ける")) << "the options alone over the round";
  EXPECT_TRUE(frames.back().HasText("続ける")) << "back in the pause menu";
  // Ten presses of Left take the music volume from 10 down to 0.
  EXPECT_EQ(sound_volumes.music, 0);
  EXPECT_EQ(game_settings.music_volume, 0);
  EXPECT_EQ(FileSettings().music_volume, 0);
  EXPECT_EQ(round_state.round_timer, timer) << "the round stood still";
  EXPECT_EQ(scene, SCENE_PLAY);
}

// Level 10 gives each slot its own full volume: jump 255, BGM 50, title 100. Level 0 gives 0. Jump
// at level 5 is 64, about a quarter of 255, so the scale is not linear. Out-of-range levels 11 and
// -1 come out as 255 and 0 for the coin slot.
TEST(SoundVolumeTest, LevelsScaleEachSlotsOwnMix) {
  struct Case {
    int slot, level, volume;
  };
  const Case cases[] = {
      {SND_JUMP, 10, 255}, {SND_JUMP, 5, 64}, {SND_JUMP, 1, 3},     {SND_JUMP, 0, 0},
      {SND_BGM, 10, 50},   {SND_BGM, 1, 1},   {SND_TITLE, 10, 100}, {SND_TITLE, 0, 0},
      {SND_COIN, 11, 255}, {SND_COIN, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoundVolumeFor(c.slot, c.level), c.volume) << c.slot << " at " << c.level;
  }
}

}  // namespace
