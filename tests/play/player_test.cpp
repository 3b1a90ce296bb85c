// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "core/key_bindings.h"
#include "play/camera.h"
#include "play/player.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "world/round_records.h"
#include "play/round_setup.h"
#include "world/bodies.h"
#include "world/tile_map.h"

namespace {

// A closed room on both layers: border walls, floor on row 14; rows are given per layer
// where a case needs more.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int layer = 0; layer < LAYER_COUNT; layer++) {
      for (int row = 0; row < MAP_ROWS; row++) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
          const bool border = row == 0 || row == 14 || column == 0 || column == 34;
          TileMap[layer][row][column] = border ? TILE_WALL : TILE_EMPTY;
        }
      }
    }
    std::memcpy(KeyBindings, DefaultBindings, sizeof KeyBindings);
    std::memset(HeldCounters, 0, sizeof HeldCounters);
    std::memset(&player, 0, sizeof player);
    camera = CameraState{};
    std::memset(&shot_tool, 0, sizeof shot_tool);
    round_state.round_timer = 3000;
    scene = SCENE_PLAY;
    StandOnFloor(100);
  }

  // Centre of a standing character whose feet rest on the top of the floor row `row`+1.
  void StandOnFloor(float x, int floor_row = 14) {
    player.x = x;
    player.y = 32.0f * floor_row - 23.5f;
    player.layer = 0;
    player.airborne = 0;
    player.vertical_speed = 0;
    camera.scroll_x = 0;
  }

  // Runs frames holding the given action slots (counters rise as the sampler would).
  void Frames(int count, std::initializer_list<int> held = {}) {
    for (int i = 0; i < count; i++) {
      for (int slot : held) HeldCounters[KeyBindings[slot]]++;
      UpdatePlayer();
    }
    for (int slot : held) HeldCounters[KeyBindings[slot]] = 0;
  }
};

TEST_F(PlayerTest, BorderWallsStopTheCentreAt45And1075) {
  Frames(40, {KEY_MOVE_LEFT});
  EXPECT_EQ(player.x, 45.0f);
  StandOnFloor(1000);
  camera.scroll_x = 480;
  Frames(40, {KEY_MOVE_RIGHT});
  EXPECT_EQ(player.x, 1075.0f);
  EXPECT_EQ(camera.scroll_x, 480.0f);
  EXPECT_EQ(player.airborne, 0);
}

// The view moves with a walking character only inside the edge zone it walks into (200 from
// the left, 440 from the left for the right side), and never past either end.
TEST_F(PlayerTest, ViewFollowsAWalkIntoTheEdgeZoneUpToTheEnds) {
  const struct {
    const char* what;
    float x, scroll;
    int key;
    float scroll_after;
  } cases[] = {
      // 400 to 440 in eight steps, then twelve steps of 5 carry the view along.
      {"right from the middle", 400, 0, KEY_MOVE_RIGHT, 60},
      {"left from the edge of its zone", 400, 200, KEY_MOVE_LEFT, 100},
      {"left at the left end", 300, 0, KEY_MOVE_LEFT, 0},
      {"right up to the right end", 1000, 470, KEY_MOVE_RIGHT, 480},
      {"left down to the left end", 250, 30, KEY_MOVE_LEFT, 0},
      {"a start off the left end comes back", 47, -273, KEY_MOVE_RIGHT, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    StandOnFloor(c.x);
    camera.scroll_x = c.scroll;
    Frames(20, {c.key});
    EXPECT_EQ(camera.scroll_x, c.scroll_after);
  }
}

TEST_F(PlayerTest, StandingOnAFloorStaysWithinAPixel) {
  for (int i = 0; i < 10; i++) {
    UpdatePlayer();
    EXPECT_EQ(player.airborne, 0);
    EXPECT_GE(player.y, 32.0f * 14 - 23.5f);
    EXPECT_LT(player.y, 32.0f * 14 - 22.5f);
  }
}

TEST_F(PlayerTest, JumpOnlyOnThePressFromTheGround) {
  HeldCounters[KeyBindings[KEY_JUMP]] = 1;
  UpdatePlayer();
  EXPECT_FLOAT_EQ(player.vertical_speed, -8.7f) << "the jump's 9 less one frame's gravity of 0.3";
  EXPECT_EQ(player.airborne, 1);
  // Held on: no second jump, even after landing.
  for (int i = 0; i < 120; i++) {
    HeldCounters[KeyBindings[KEY_JUMP]]++;
    UpdatePlayer();
  }
  EXPECT_EQ(player.airborne, 0);
  EXPECT_GE(player.vertical_speed, 0.0f);
}

TEST_F(PlayerTest, CeilingTurnsTheRiseIntoAFallAtTheSameSpeed) {
  // Ceiling row 8 (y 256..288); the head probe at y - 22.5 crosses 288 this frame.
  for (int column = 1; column < 34; column++) TileMap[0][8][column] = TILE_WALL;
  player.airborne = 1;
  player.y = 288 + 22.5f + 3;
  player.vertical_speed = -6.6f;
  UpdatePlayer();
  EXPECT_FLOAT_EQ(player.vertical_speed, 6.3f) << "-6.6 plus 0.3 of gravity, turned";
  EXPECT_EQ(player.y, 289 + 22.5f);
}

TEST_F(PlayerTest, CrouchPassesAOneTileGapThatStandingDoesNot) {
  // Row 12 wall from column 10 on: the gap row 13 is one tile high.
  for (int column = 10; column < 34; column++) TileMap[0][12][column] = TILE_WALL;
  StandOnFloor(200);
  Frames(60, {KEY_MOVE_RIGHT});
  EXPECT_EQ(player.x, 320 - 1 - 12.0f) << "the standing box stops at the gap";
  Frames(60, {KEY_MOVE_RIGHT, KEY_CROUCH});
  EXPECT_GT(player.x, 360.0f) << "crouched, it slides in";
  EXPECT_EQ(player.crouching, 1);
  // Releasing Crouch inside keeps it crouched: no headroom.
  Frames(1, {KEY_MOVE_RIGHT});
  EXPECT_EQ(player.crouching, 1);
}

// Crouching needs floor under both ends of the crouched box (45 wide), not only under the
// standing feet: at x 112 the standing box (100..124) is on column 3 alone, the crouched
// box's ends (89.5 and 134.5) stand over columns 2 and 4.
TEST_F(PlayerTest, CrouchNeedsFloorUnderBothEndsOfTheCrouchedBox) {
  const struct {
    const char* what;
    int open_left, open_right;  // floor row 14 opened at column 2 / column 4
    uint8_t crouching;
  } cases[] = {
      {"floor under both ends", 0, 0, 1},
      {"no floor under the left end", 1, 0, 0},
      {"no floor under the right end", 0, 1, 0},
      {"floor under neither end", 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.open_left) TileMap[0][14][2] = TILE_EMPTY;
    if (c.open_right) TileMap[0][14][4] = TILE_EMPTY;
    StandOnFloor(112);
    Frames(1, {KEY_CROUCH});
    EXPECT_EQ(player.crouching, c.crouching);
    EXPECT_EQ(player.crouch_frames, c.crouching);
    EXPECT_EQ(player.airborne, 0) << "the standing feet keep their floor";
  }
}

TEST_F(PlayerTest, CrouchNeedsRoomBesideTheBox) {
  // A wall one tile to the right at the centre's height, within 10.5 of the standing box.
  TileMap[0][13][8] = TILE_WALL;
  StandOnFloor(256 - 12 - 5);
  Frames(1, {KEY_CROUCH});
  EXPECT_EQ(player.crouching, 0);
}

TEST_F(PlayerTest, CrouchedSlideStopsAtABlankLedgeButNotAtACoin) {
  // Floor of row 14 opened at column 12; a raised floor on row 13 up to column 11.
  for (int column = 1; column <= 11; column++) TileMap[0][13][column] = TILE_WALL;
  StandOnFloor(300, 13);
  Frames(80, {KEY_MOVE_RIGHT, KEY_CROUCH});
  EXPECT_EQ(player.airborne, 0);
  EXPECT_LE(player.x + 22.5f, 384.0f) << "stops before the drop";
  EXPECT_GE(player.x + 22.5f + 3, 384.0f);
  // The same edge with a coin below runs on.
  StandOnFloor(300, 13);
  player.crouch_frames = 0;
  for (int row = 1; row < 14; row++) TileMap[0][row][12] = TILE_COIN;
  Frames(80, {KEY_MOVE_RIGHT, KEY_CROUCH});
  EXPECT_GT(player.x + 22.5f, 384.0f);
}

TEST_F(PlayerTest, MapChangeIntoAWallIsAMissAndKeepsTheLayer) {
  TileMap[1][13][3] = TILE_WALL;
  StandOnFloor(112);
  HeldCounters[KeyBindings[KEY_MAP_CHANGE]] = 1;
  UpdatePlayer();
  EXPECT_EQ(player.stuck_in_wall, 1);
  EXPECT_EQ(scene, SCENE_MISS);
  EXPECT_EQ(player.layer, 0);
  // Away from the wall the change succeeds.
  scene = SCENE_PLAY;
  player.stuck_in_wall = 0;
  StandOnFloor(300);
  HeldCounters[KeyBindings[KEY_MAP_CHANGE]] = 1;
  UpdatePlayer();
  EXPECT_EQ(player.layer, 1);
  EXPECT_EQ(scene, SCENE_PLAY);
}

// Releasing Crouch and pressing Map change in one frame: the standing box still reaches
// 7 pixels into the floor, and the change is judged on it lifted onto that floor.
TEST_F(PlayerTest, StandingUpAndChangingInOneFrame) {
  struct Case {
    const char* what;
    int ceiling_row;  // a wall over the character on the back layer; 0 for none
    bool in_the_air;
    int layer_after;
    uint32_t scene_after;
  } cases[] = {
      {"open floor on both layers", 0, false, 1, SCENE_PLAY},
      {"a ceiling on the back that only the crouched box clears", 12, false, 0, SCENE_MISS},
      {"in the air, a wall where the feet are", 7, true, 0, SCENE_MISS},
      {"in the air, open", 0, true, 1, SCENE_PLAY},
  };
  for (const Case& c : cases) {
    SetUp();
    StandOnFloor(400);
    if (c.ceiling_row > 0) {
      for (int column = 11; column <= 13; column++) TileMap[1][c.ceiling_row][column] = TILE_WALL;
    }
    if (c.in_the_air) {
      // Crouched, then carried off a ledge: it stands up in the air.
      player.crouch_frames = 20;
      player.airborne = 1;
      player.y = 210;
    } else {
      Frames(20, {KEY_CROUCH});
      ASSERT_EQ(player.crouching, 1) << c.what;
    }
    const float y_before = player.y;
    HeldCounters[KeyBindings[KEY_MAP_CHANGE]] = 1;
    UpdatePlayer();
    EXPECT_EQ(player.layer, c.layer_after) << c.what;
    EXPECT_EQ(scene, c.scene_after) << c.what;
    EXPECT_EQ(player.stuck_in_wall, c.scene_after == SCENE_MISS ? 1 : 0) << c.what;
    if (c.scene_after == SCENE_PLAY && !c.in_the_air) {
      // Back on top of the floor within the usual pixel.
      EXPECT_LE(player.y + STANDING_HALF_HEIGHT, 32.0f * 14) << c.what;
      EXPECT_GE(player.y + STANDING_HALF_HEIGHT, 32.0f * 14 - 1.5f) << c.what;
      EXPECT_EQ(player.airborne, 0) << c.what;
    }
    if (c.in_the_air) {
      EXPECT_GT(player.y, y_before) << c.what;
    }
  }
}

TEST_F(PlayerTest, MissesComeInTheirFrame) {
  struct Case {
    const char* what;
    float y;
    uint8_t airborne;
    int32_t timer;
    int give_up_counter;
    uint32_t scene_after;
  } cases[] = {
      {"at 500 not yet out", 500, 1, 100, 0, SCENE_PLAY},
      {"past 500 out", 500.5f, 1, 100, 0, SCENE_MISS},
      {"time over on the ground", 32 * 14 - 23.5f, 0, -1, 0, SCENE_MISS},
      {"time over in the air waits", 200, 1, -1, 0, SCENE_PLAY},
      {"give up on the ground", 32 * 14 - 23.5f, 0, 100, 1, SCENE_MISS},
      {"give up in the air waits", 200, 1, 100, 1, SCENE_PLAY},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int column = 1; column < 34; column++)
      TileMap[0][14][column] = c.y > 480 ? TILE_EMPTY : TILE_WALL;
    player.y = c.y;
    player.airborne = c.airborne;
    round_state.round_timer = c.timer;
    HeldCounters[KeyBindings[KEY_GIVE_UP]] = c.give_up_counter;
    UpdatePlayer();
    EXPECT_EQ(scene, c.scene_after) << c.what;
  }
}

TEST_F(PlayerTest, AnimationWalkCycleIsSixtyFrames) {
  // Column shown on each frame of the walk, from a standing start.
  int counts[3] = {0, 0, 0};
  int first = -1;
  for (int frame = 1; frame <= 60; frame++) {
    Frames(1, {KEY_MOVE_RIGHT});
    AnimatePlayer();
    if (frame == 1) first = player.anim_column;
    counts[player.anim_column]++;
    if (player.x > 900) StandOnFloor(100);
  }
  EXPECT_EQ(first, 1);
  EXPECT_EQ(counts[1], 14);
  EXPECT_EQ(counts[2], 15);
  EXPECT_EQ(counts[0], 31);
  EXPECT_EQ(player.anim_timer, 0);
}

// One animation step from a given count: only exactly 4 (standing) and exactly 2
// (crouched) quarters start the cycle over; a count carried past them runs on.
TEST(WalkTimer, StartsOverOnlyAtTheEndOfItsOwnCycle) {
  const struct {
    const char* what;
    uint8_t walking, crouching;
    int32_t before, after, column;
  } cases[] = {
      {"first standing step", 1, 0, 0, 1, 1},
      {"standing still", 0, 0, 33, 0, 0},
      {"standing, second quarter", 1, 0, 14, 15, 0},
      {"standing, third quarter", 1, 0, 29, 30, 2},
      {"standing, end of cycle", 1, 0, 59, 0, 0},
      {"slide, second half", 1, 1, 19, 20, 1},
      {"slide, end of cycle", 1, 1, 39, 0, 0},
      {"slide from standing at 59: quotient 3 runs on", 1, 1, 59, 60, 0},
      {"slide carried to quotient 4 runs on", 1, 1, 79, 80, 0},
      {"standing carried past 4 runs on", 1, 0, 74, 75, 0},
      {"standing after a short slide", 1, 0, 25, 26, 0},
  };
  for (const auto& c : cases) {
    player = PlayerState{};
    camera = CameraState{};
    scene = SCENE_PLAY;
    round_state.round_timer = 1000;
    player.facing_right = 1;
    player.walking = c.walking;
    player.crouching = c.crouching;
    player.anim_timer = c.before;
    AnimatePlayer();
    EXPECT_EQ(player.anim_timer, c.after) << c.what;
    EXPECT_EQ(player.anim_column, c.column) << c.what;
  }
}

TEST(RoundSetup, StageOneStartsAt47And118AndLandsOnTheFloor) {
  std::memcpy(KeyBindings, DefaultBindings, sizeof KeyBindings);
  std::memset(HeldCounters, 0, sizeof HeldCounters);
  progress.round = 0;
  PrepareRound();
  EXPECT_EQ(player.x, 47.0f);
  EXPECT_EQ(player.y, 118.5f);
  EXPECT_EQ(player.layer, 0);
  EXPECT_EQ(round_state.round_timer, 3600);
  scene = SCENE_PLAY;
  round_state.round_timer--;
  UpdatePlayer();
  EXPECT_EQ(player.y, 104.5f);
  EXPECT_EQ(camera.scroll_x, 0.0f);
  EXPECT_EQ(player.airborne, 0);
}

}  // namespace
