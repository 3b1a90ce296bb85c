// SPDX-License-Identifier: GPL-3.0-or-later
// The in-game timer through the real scenes: which frames a round's time and a story run's
// time count, with the pause menu opened at the edges, a miss and a give-up.
#include "play/run_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/scene_state.h"
#include "loop/game.h"
#include "play/player.h"
#include "play/round_setup.h"
#include "scene_driver_fixture.h"
#include "screens/play_screen.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

using namespace scene_keys;

constexpr int GOAL_PAUSE = 90;

struct Seen {
  int32_t round_frames, run_frames, clears;
};

class RunTimerTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    progress.round = 0;
    progress.lives = 3;
    progress.free_mode = 0;
    PrepareRound();
    scene = SCENE_PLAY;
    on_flip = [this](int) {
      seen.push_back({run_timer.round_frames, run_timer.run_frames, run_timer.clear_count});
    };
  }

  // The goal where the character stands, every coin gone: the first play frame reaches it.
  void GoalUnderfoot() {
    for (auto& layer : TileMap)
      for (auto& row : layer)
        for (char& tile : row)
          if (tile == TILE_COIN) tile = TILE_EMPTY;
    TileMap[player.layer][static_cast<int>(player.y) / TILE_SIZE]
           [static_cast<int>(player.x) / TILE_SIZE] = TILE_GOAL;
  }
  // The goal a few tiles to the right, reached by walking.
  void GoalAhead() {
    GoalUnderfoot();
    const int row = static_cast<int>(player.y) / TILE_SIZE;
    const int column = static_cast<int>(player.x) / TILE_SIZE;
    TileMap[player.layer][row][column] = TILE_EMPTY;
    TileMap[player.layer][row][column + 3] = TILE_GOAL;
  }
  // The 1-based frame in which the goal took the character.
  int GoalFrame() const {
    for (size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].clears > 0) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  std::vector<Seen> seen;  // seen[n - 1] after frame n
};

TEST_F(RunTimerTest, FormatsMinutesSecondsAndHundredths) {
  struct Case {
    int32_t frames;
    const char* text;
  } cases[] = {{0, "0:00.00"},    {1, "0:00.01"},    {59, "0:00.98"},      {60, "0:01.00"},
               {3599, "0:59.98"}, {3600, "1:00.00"}, {216000, "60:00.00"}, {-5, "0:00.00"}};
  for (const Case& c : cases) {
    char text[24];
    FormatFrames(c.frames, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.frames;
  }
}

// The goal in the very first play frame: a time of one frame.
TEST_F(RunTimerTest, GoalInTheFirstFrameTakesOneFrame) {
  GoalUnderfoot();
  Hold(GOAL_PAUSE + 1, {});
  Arm();
  StartPlayFrames();
  RunSceneFrames(false);
  ASSERT_EQ(scene, SCENE_ROUND_CLEAR);
  EXPECT_EQ(run_timer.last_clear.frames, 1);
  EXPECT_EQ(run_timer.clear_count, 1);
  EXPECT_EQ(run_timer.run_frames, 1 + GOAL_PAUSE) << "the goal's pause counts in the run";
}

// The pause menu opened in the first play frame: that frame counts, the menu's do not.
TEST_F(RunTimerTest, PauseInTheFirstFrameIsLeftOut) {
  GoalAhead();
  Hold(1, {MOVE_RIGHT, OPTION});  // play frame 1; the menu opens at its end
  Hold(20, {});                   // the menu
  Hold(1, {CANCEL});              // closes it: still a menu frame
  Hold(200, {MOVE_RIGHT});
  Arm();
  StartPlayFrames();
  RunSceneFrames(false);
  const int goal = GoalFrame();
  ASSERT_GT(goal, 22);
  constexpr int menu_frames = 21;
  EXPECT_EQ(run_timer.last_clear.frames, goal - menu_frames);
  EXPECT_EQ(seen[goal - 1].run_frames, goal - menu_frames);
  EXPECT_EQ(seen[1].round_frames, 1) << "nothing counts while the menu is open";
  EXPECT_EQ(seen[21].round_frames, 1);
}

// The pause menu opened over the finished round, the last frame of the round's scene: the round's
// time is already taken and the menu's frames do not count in the run.
TEST_F(RunTimerTest, PauseOverTheFinishedRoundIsLeftOut) {
  GoalUnderfoot();
  // Option down in the goal's frame: no input is read during the goal's pause, so the menu
  // opens in the frame that pause ends in.
  Hold(1, {OPTION});
  Hold(GOAL_PAUSE + 30, {});
  Arm();
  StartPlayFrames();
  RunSceneFrames(false);
  ASSERT_EQ(seen.size(), static_cast<size_t>(GOAL_PAUSE + 1 + 30)) << "the menu holds the scene";
  EXPECT_EQ(run_timer.last_clear.frames, 1);
  EXPECT_EQ(seen[GOAL_PAUSE].run_frames, 1 + GOAL_PAUSE);
  EXPECT_EQ(seen.back().run_frames, 1 + GOAL_PAUSE);
}

// A give-up is a miss: the round's time starts again with the next attempt, the run's goes on
// through the miss screen and the next intro.
TEST_F(RunTimerTest, GiveUpStartsTheRoundAgainButNotTheRun) {
  Hold(5, {});
  Hold(1, {GIVE_UP});
  Hold(120, {});  // the miss screen takes a key after 60 frames
  Hold(1, {OK});
  Hold(400, {});  // the next attempt's intro and play
  Arm();
  StartPlayFrames();
  RunSceneFrames(false);
  ASSERT_EQ(scene, SCENE_MISS);
  const int played = static_cast<int>(seen.size());
  EXPECT_EQ(run_timer.round_frames, played);
  EXPECT_EQ(run_timer.run_frames, played);
  RunSceneFrames(true);  // the miss screen
  ASSERT_EQ(scene, SCENE_PLAY);
  const int missed = static_cast<int>(seen.size()) - played;
  EXPECT_EQ(run_timer.run_frames, played + missed);
  EXPECT_EQ(run_timer.round_misses, 1);
  EXPECT_EQ(run_timer.miss_count, 1);
  RunSceneFrames(true);  // the next attempt, until the script runs out
  const int after = static_cast<int>(seen.size()) - played - missed;
  EXPECT_GT(run_timer.round_frames, 0);
  EXPECT_LT(run_timer.round_frames, after) << "the intro is no part of the round's time";
  EXPECT_EQ(run_timer.run_frames, played + missed + after) << "the intro is part of the run's";
  EXPECT_EQ(run_timer.round_misses, 1) << "the same round: its misses are kept";
}

// Free mode times rounds, never a run.
TEST_F(RunTimerTest, FreeModeTimesNoRun) {
  progress.free_mode = 1;
  GoalUnderfoot();
  Hold(GOAL_PAUSE + 1, {});
  Arm();
  StartPlayFrames();
  RunSceneFrames(false);
  EXPECT_EQ(run_timer.last_clear.frames, 1);
  EXPECT_EQ(run_timer.run_frames, 0);
  EXPECT_EQ(run_timer.run_active, 0);
}

}  // namespace
