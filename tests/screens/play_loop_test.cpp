// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/play_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "play/player.h"
#include "scene_driver_fixture.h"
#include "loop/game.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "world/round_records.h"
#include "world/tile_map.h"
#include "play/round_setup.h"
#include "screens/play_screen.h"

namespace {

using namespace scene_keys;

struct Seen {
  float x, y, vertical_speed;
  int layer, airborne, timer;
};

class PlayLoopTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    progress.round = 0;
    progress.lives = 3;
    progress.free_mode = 0;
    PrepareRound();
    scene = SCENE_PLAY;
    on_flip = [this](int) {
      seen.push_back({player.x, player.y, player.vertical_speed, player.layer, player.airborne,
                      round_state.round_timer});
    };
  }
  std::vector<Seen> seen;  // seen[n - 1] is frame n
};

// Stage 1 from its start: walk onto the shelf, switch to the back layer, jump.
TEST_F(PlayLoopTest, WalkSwitchAndJumpInStageOne) {
  Hold(1, {});
  Hold(10, {RIGHT});
  Hold(1, {RIGHT, MAP_CHANGE});
  Hold(1, {});
  Hold(1, {JUMP});
  Hold(70, {JUMP});  // held on: no second jump
  Arm();
  StartPlayFrames();
  RunSceneFrames(false);

  ASSERT_GE(seen.size(), 80u);
  // The first update lifts the character onto the shelf; the timer shows 3599 frames.
  EXPECT_EQ(seen[0].x, 47.0f);
  EXPECT_EQ(seen[0].y, 104.5f);
  EXPECT_EQ(seen[0].timer, 3599);
  // Ten frames at 5 pixels.
  EXPECT_EQ(seen[10].x, 97.0f);
  EXPECT_EQ(seen[10].layer, 0);
  // The switch is open at x 97 on the back layer; the step of that frame still happens.
  EXPECT_EQ(seen[11].layer, 1);
  EXPECT_EQ(seen[11].x, 102.0f);
  EXPECT_EQ(frames[11].CountSound("change.snd"), 1);
  // Jump: -9 plus one frame of gravity, one jump sound; the border ceiling three tiles up
  // stops the head one pixel below it and turns the rise into a fall.
  EXPECT_EQ(seen[13].vertical_speed, -9.0f + 0.3f);
  EXPECT_EQ(seen[13].airborne, 1);
  EXPECT_EQ(frames[13].CountSound("jump.snd"), 1);
  const float take_off_y = seen[12].y;
  bool bounced = false;
  float apex = take_off_y;
  int landed = -1;
  for (size_t i = 13; i < seen.size(); i++) {
    if (seen[i].y < apex) apex = seen[i].y;
    if (i > 13 && seen[i - 1].vertical_speed < 0 && seen[i].vertical_speed > 0) {
      bounced = true;
      EXPECT_EQ(seen[i].vertical_speed, -(seen[i - 1].vertical_speed + 0.3f));
    }
    if (landed < 0 && !seen[i].airborne) landed = static_cast<int>(i);
    EXPECT_EQ(frames[i].CountSound("jump.snd"), i == 13 ? 1 : 0) << "frame " << i + 1;
  }
  EXPECT_LT(take_off_y, 106.0f);
  EXPECT_EQ(apex, 33 + 22.5f);
  EXPECT_TRUE(bounced);
  ASSERT_GT(landed, 0);
  EXPECT_NEAR(seen[landed].y, 104.5f, 1.0f);
  EXPECT_EQ(seen.back().x, 102.0f);
  EXPECT_EQ(seen.back().layer, 1);
}

TEST_F(PlayLoopTest, AlarmSoundsInTheLastElevenSecondsOnly) {
  round_state.round_timer = 12 * 60 + 1;
  Hold(12 * 60 + 5, {});
  Arm();
  StartPlayFrames();
  RunSceneFrames(false);
  std::vector<int> alarm_timers;
  for (size_t i = 0; i < frames.size() && i < seen.size(); i++) {
    if (frames[i].CountSound("alarm.snd")) alarm_timers.push_back(seen[i].timer);
  }
  const std::vector<int> expected = {660, 600, 540, 480, 420, 360, 300, 240, 180, 120, 60};
  EXPECT_EQ(alarm_timers, expected);
  EXPECT_EQ(scene, SCENE_MISS) << "time over on the ground";
}

// The goal takes the character: the round stands still for the pause, without the character
// and without animation, and the scene changes in the frame after it.
TEST_F(PlayLoopTest, GoalPausesTheRoundThenLeavesForTheClearScreen) {
  for (auto& layer : TileMap)
    for (auto& row : layer)
      for (char& tile : row)
        if (tile == TILE_COIN) tile = TILE_EMPTY;
  TileMap[player.layer][static_cast<int>(player.y) / TILE_SIZE]
         [static_cast<int>(player.x) / TILE_SIZE] = TILE_GOAL;
  Hold(200, {});
  Arm();
  std::vector<int> anim_timers;
  on_flip = [&anim_timers](int) { anim_timers.push_back(player.anim_timer); };
  StartPlayFrames();
  RunSceneFrames(false);

  constexpr size_t kGoalPause = 90;
  ASSERT_EQ(frames.size(), kGoalPause + 1) << "the pause, then the frame's own end";
  EXPECT_EQ(frames[0].CountSound("worp.snd"), 1);
  for (size_t i = 0; i < kGoalPause; ++i) {
    EXPECT_EQ(frames[i].scene, SCENE_PLAY) << "frame " << i + 1;
    EXPECT_EQ(anim_timers[i], anim_timers[0]) << "nothing animates during the pause";
  }
  EXPECT_EQ(frames[kGoalPause].scene, SCENE_ROUND_CLEAR);
  EXPECT_EQ(scene, SCENE_ROUND_CLEAR);
  EXPECT_EQ(player.y, -30.0f);
}

}  // namespace
