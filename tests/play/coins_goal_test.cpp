// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/coins_goal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "play/camera.h"
#include "play/player.h"
#include "scene_driver_fixture.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

using scene_driver::Frame;

using namespace scene_keys;

// Each test starts on the play scene with an empty map on both layers, no enemies, objective 0,
// three lives and the character in row 10, column 5 of the front layer.
class CoinsGoalTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
    std::memset(enemies, 0, sizeof enemies);
    round_state.objective = 0;
    player = PlayerState{};
    camera = CameraState{};
    scene = SCENE_PLAY;
    progress.lives = 3;
    PutPlayer(0, 10, 5);
  }

  static void PutTile(int layer, int row, int column, char tile) {
    TileMap[layer][row][column] = tile;
  }
  static void PutPlayer(int layer, int row, int column) {
    player.layer = layer;
    // x lands half a pixel right of the cell's centre and y on the cell's bottom pixel row, so the
    // cell under the centre is the one named: row 10, column 5 gives 176.5, 351.
    player.x = column * 32 + 16.5f;
    player.y = row * 32 + 31.0f;
  }
  // Only active and dying vary between the objective cases; every enemy sits at 600, 100.
  static void PutEnemy(int slot, bool dying) {
    enemies[slot].active = 1;
    enemies[slot].dying = dying ? 1 : 0;
    enemies[slot].x = 600;
    enemies[slot].y = 100;
  }

  // One play frame's worth: the update, then the frame's flip. Returns the sounds
  // started before the first flip that followed the update.
  std::vector<std::string> Step() {
    // Counting the frames first lets the result come from the frame this step's flip added; if the
    // flip added none, the step reports no sounds.
    const size_t before = frames.size();
    UpdateCoinsAndGoal();
    KitFlip();
    return frames.size() > before ? frames[before].sounds : std::vector<std::string>{};
  }
  void Start(int frame_budget = 400) {
    Hold(frame_budget, {});
    Arm();
  }
};

// The coin lies on the back layer while the character stands on the front, so this first step
// shows that a coin on either layer keeps the goal shut.
TEST_F(CoinsGoalTest, GoalOpensTheFrameAfterTheLastCoinOnEitherLayer) {
  PutTile(1, 3, 20, TILE_COIN);  // on the back layer, where the character is not
  Start();

  Step();
  EXPECT_EQ(player.goal_open, 0) << "a coin on the other layer keeps the goal shut";

  PutPlayer(1, 3, 20);
  EXPECT_EQ(Step(), std::vector<std::string>{"coin.snd"});
  EXPECT_EQ(TileMap[1][3][20], TILE_EMPTY);
  EXPECT_EQ(player.goal_open, 0) << "counted before the pick-up";

  // The goal opens with its own sound one step after the last coin goes; the step after that stays
  // silent and leaves the scene as it was.
  EXPECT_EQ(Step(), std::vector<std::string>{"goal.snd"});
  EXPECT_EQ(player.goal_open, 1);
  EXPECT_EQ(play_once, 1);

  EXPECT_TRUE(Step().empty()) << "the goal sound plays once per attempt";
  EXPECT_EQ(player.goal_open, 1);
  EXPECT_EQ(scene, SCENE_PLAY);
}

TEST_F(CoinsGoalTest, OnlyTheCellUnderTheCentreIsTaken) {
  PutTile(0, 10, 6, TILE_COIN);  // the neighbouring cell
  PutPlayer(0, 10, 5);
  // 191.9 is still column 5, as 191.9 / 32 is just under 6; at 192.0 the centre enters column 6
  // and the coin is taken.
  player.x = 5 * 32 + 31.9f;
  Start();
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(TileMap[0][10][6], TILE_COIN);
  player.x = 6 * 32 + 0.0f;
  EXPECT_EQ(Step(), std::vector<std::string>{"coin.snd"});
  EXPECT_EQ(TileMap[0][10][6], TILE_EMPTY);
}

// Objective 0 asks for the coins, 1 for the enemies and 2 for both; the last case shows 5 treated
// as 2. Dying enemies no longer count as left.
struct ObjectiveCase {
  const char* name;
  int objective;
  bool coin_left;
  int live_enemies;
  int dying_enemies;
  bool opens;
};

class CoinsGoalObjectiveTest : public CoinsGoalTest,
                               public ::testing::WithParamInterface<ObjectiveCase> {};

TEST_P(CoinsGoalObjectiveTest, OpensWhenTheObjectiveIsMet) {
  const ObjectiveCase& c = GetParam();
  round_state.objective = c.objective;
  // Row 2, column 30 is away from the character's cell, so the coin stays on the map through the
  // step.
  if (c.coin_left) PutTile(0, 2, 30, TILE_COIN);
  int slot = 0;
  for (int i = 0; i < c.live_enemies; ++i) PutEnemy(slot++, false);
  for (int i = 0; i < c.dying_enemies; ++i) PutEnemy(slot++, true);
  Start();
  Step();
  EXPECT_EQ(player.goal_open, c.opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Objectives, CoinsGoalObjectiveTest,
    ::testing::Values(ObjectiveCase{"CoinsLeft", 0, true, 0, 0, false},
                      ObjectiveCase{"CoinsTakenEnemiesIgnored", 0, false, 2, 0, true},
                      ObjectiveCase{"EnemyLeft", 1, false, 1, 0, false},
                      ObjectiveCase{"EnemiesGoneCoinsIgnored", 1, true, 0, 0, true},
                      ObjectiveCase{"FallingEnemyNoLongerCounts", 1, false, 0, 2, true},
                      ObjectiveCase{"BothWithCoinLeft", 2, true, 0, 0, false},
                      ObjectiveCase{"BothWithEnemyLeft", 2, false, 1, 0, false},
                      ObjectiveCase{"BothDone", 2, false, 0, 1, true},
                      ObjectiveCase{"UnknownObjectiveAsksForBoth", 5, false, 1, 0, false}),
    [](const ::testing::TestParamInfo<ObjectiveCase>& info) { return info.param.name; });

// A coin left in row 1, column 1 keeps the goal shut even with the character standing on it: the
// character is not moved, the scene stays, and only the step's own flip is recorded.
TEST_F(CoinsGoalTest, ClosedGoalIsJustATile) {
  PutTile(0, 10, 5, TILE_GOAL);
  PutTile(0, 1, 1, TILE_COIN);
  Start();
  const float y = player.y;
  Step();
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(player.y, y);
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(CoinsGoalTest, GoalOpenedInTheFrameTheCharacterStandsOnItEndsTheRound) {
  PutTile(0, 10, 5, TILE_GOAL);
  progress.clear_streak = 1;
  Start();
  // The looping music is started and flushed by a flip, then the recorded frames are cleared, so
  // what follows sees only the update's own sounds and can check that the music stopped.
  KitPlaySound(SoundTable[SND_BGM], KIT_PLAY_LOOP, 1);
  KitFlip();
  frames.clear();

  EXPECT_TRUE(UpdateCoinsAndGoal());
  EXPECT_EQ(PendingSounds(), (std::vector<std::string>{"goal.snd", "worp.snd"}));
  EXPECT_EQ(scene, SCENE_PLAY) << "the scene is the play screen's to change, after its pause";
  EXPECT_EQ(SceneAfterGoal(), SCENE_ROUND_CLEAR);
  EXPECT_EQ(player.y, -30.0f) << "the character has left the picture";
  EXPECT_EQ(progress.clear_streak, 2);
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_BGM]), 0);
}

struct LastRoundCase {
  const char* name;
  int round;
  int free_mode;
  uint32_t scene;
};

class CoinsGoalLastRoundTest : public CoinsGoalTest,
                               public ::testing::WithParamInterface<LastRoundCase> {};

TEST_P(CoinsGoalLastRoundTest, OnlyTheFifteenthStoryRoundLeadsToTheAllClear) {
  // Rounds count from 0, so 14 is the fifteenth; in free mode even that round leads to the
  // round-clear screen.
  progress.round = GetParam().round;
  progress.free_mode = static_cast<uint8_t>(GetParam().free_mode);
  progress.clear_streak = 0;
  PutTile(0, 10, 5, TILE_GOAL);
  Start();
  EXPECT_TRUE(UpdateCoinsAndGoal());
  EXPECT_EQ(SceneAfterGoal(), GetParam().scene);
  EXPECT_EQ(progress.clear_streak, 1) << "raised in free mode too";
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, CoinsGoalLastRoundTest,
    ::testing::Values(LastRoundCase{"FifteenthStory", 14, 0, SCENE_ALL_CLEAR},
                      LastRoundCase{"FifteenthFree", 14, 1, SCENE_ROUND_CLEAR},
                      LastRoundCase{"FourteenthStory", 13, 0, SCENE_ROUND_CLEAR},
                      LastRoundCase{"FirstStory", 0, 0, SCENE_ROUND_CLEAR}),
    [](const ::testing::TestParamInfo<LastRoundCase>& info) { return info.param.name; });

}  // namespace
