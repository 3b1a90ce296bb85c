// SPDX-License-Identifier: GPL-3.0-or-later
// Firing and flight of shots.
#include "play/shots.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/key_bindings.h"
#include "play/camera.h"
#include "play/player.h"
#include "scene_driver_fixture.h"
#include "core/input.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

// Each case starts on an empty map with the character at (100, 300), facing right and holding the
// shot tool. PendingSounds lists every sound started so far in the test.
class ShotTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Reset();
  }

  // The state every case starts from.
  void Reset() {
    std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
    player = PlayerState{};
    camera = CameraState{};
    player.x = 100.0f;
    player.y = 300.0f;
    player.facing_right = 1;
    // The fields are x, y, layer, carried, on_map: the tool is carried but not on the map, and
    // firing needs it carried.
    shot_tool = ToolState{-30.0f, -30.0f, 0, 1, 0};
    shots = ShotState{};
    shots.charges_left = 1;  // unlimited
    std::memset(HeldCounters, 0, sizeof HeldCounters);
  }

  // One frame with the item-use key at the given held count (1 = pressed this frame).
  static void Frame(int held) {
    // Only a count of 1 fires; 0, or 2 and up, only moves the shots already flying.
    HeldCounters[KeyBindings[KEY_ITEM_USE]] = held;
    UpdateShots();
  }

  static int ActiveShots() {
    int count = 0;
    for (const Shot& shot : shots.slot) count += shot.active;
    return count;
  }
};

// A shot starts 24 ahead of the centre, at 124, and moves 15 on each later frame except a frame
// with a press. The first shot goes 124, 139, 154 and stays at 154 while the second one appears.
TEST_F(ShotTest, EachPressFiresOneShotAheadAndNothingMovesInThatFrame) {
  Frame(1);
  const size_t after_first = PendingSounds().size();
  EXPECT_EQ(after_first, 1u);
  EXPECT_EQ(shots.slot[0].active, 1);
  EXPECT_EQ(shots.slot[0].x, 124.0f);
  EXPECT_EQ(shots.slot[0].y, 300.0f);
  Frame(2);  // held: flies on, no new shot
  EXPECT_EQ(ActiveShots(), 1);
  EXPECT_EQ(shots.slot[0].x, 139.0f);
  Frame(0);
  Frame(1);  // a new press: the first shot stands still in this frame
  EXPECT_EQ(ActiveShots(), 2);
  EXPECT_EQ(shots.slot[0].x, 154.0f);
  EXPECT_EQ(shots.slot[1].x, 124.0f);
  EXPECT_EQ(PendingSounds().size(), 2u);
}

// With five shots in flight, a press finds no free slot. It fires nothing and plays nothing, and
// the shots move on by 15.
TEST_F(ShotTest, FiveFlyAtOnceAndASixthPressLetsThemFlyOn) {
  for (int i = 0; i < 5; ++i) {
    Frame(1);
    Frame(0);
  }
  EXPECT_EQ(ActiveShots(), 5);
  const float lead_x = shots.slot[0].x;
  Frame(1);
  EXPECT_EQ(ActiveShots(), 5);
  EXPECT_EQ(shots.slot[0].x, lead_x + 15.0f);
  EXPECT_EQ(PendingSounds().size(), 5u);
  EXPECT_EQ(shots.charges_left, 1);  // unlimited: the single charge is never spent
}

// The start is 24 ahead on the facing side and 5 lower when crouched. The speed reads 15 in the
// facing direction only after a flight frame.
TEST_F(ShotTest, FacingCrouchingAndLayerSetTheStart) {
  const struct {
    int facing_right, crouching, layer;
    float x, y;
  } cases[] = {
      {1, 0, 0, 124.0f, 300.0f},
      {0, 0, 0, 76.0f, 300.0f},
      {1, 1, 1, 124.0f, 305.0f},
      {0, 1, 1, 76.0f, 305.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.facing_right << c.crouching << c.layer);
    Reset();
    player.facing_right = static_cast<uint8_t>(c.facing_right);
    player.crouching = static_cast<uint8_t>(c.crouching);
    player.layer = c.layer;
    Frame(1);
    EXPECT_EQ(shots.slot[0].x, c.x);
    EXPECT_EQ(shots.slot[0].y, c.y);
    EXPECT_EQ(shots.slot[0].layer, c.layer);
    EXPECT_EQ(shots.slot[0].facing_right, c.facing_right);
    Frame(0);
    EXPECT_EQ(shots.slot[0].speed, c.facing_right ? 15.0f : -15.0f);
  }
}

// The fourth press, with 0 charges left, neither fires nor sounds. After Reset, empty hands fire
// nothing.
TEST_F(ShotTest, LimitedChargesRunOutAndNoToolFiresNothing) {
  shots.charges_limited = 1;
  shots.charges_left = 3;
  for (int i = 0; i < 4; ++i) {
    Frame(1);
    Frame(0);
  }
  EXPECT_EQ(ActiveShots(), 3);
  EXPECT_EQ(shots.charges_left, 0);
  EXPECT_EQ(PendingSounds().size(), 3u);

  Reset();
  shot_tool.carried = 0;
  Frame(1);
  EXPECT_EQ(ActiveShots(), 0);
}

// A shot stays while its x after the step lies within -20..1140 and is zeroed otherwise. Each shot
// here is built with speed 0 yet still moves 15, so the step comes from facing_right.
TEST_F(ShotTest, ShotLeavesTheStageAreaTwentyPixelsPastEitherSide) {
  const struct {
    float start_x;
    int facing_right;
    bool flies_on;
  } cases[] = {
      {1125.0f, 1, true},   // reaches 1140
      {1126.0f, 1, false},  // reaches 1141
      {-5.0f, 0, true},     // reaches -20
      {-6.0f, 0, false},    // reaches -21
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start_x);
    Reset();
    Shot& shot = shots.slot[2];
    shot = Shot{0, c.start_x, 300.0f, 0.0f, static_cast<uint8_t>(c.facing_right), 1, 0};
    Frame(0);
    EXPECT_EQ(shot.active, c.flies_on ? 1 : 0);
    if (!c.flies_on) {
      EXPECT_EQ(shot.x, 0.0f);
      EXPECT_EQ(shot.y, 0.0f);
      EXPECT_EQ(shot.speed, 0.0f);
    }
  }
}

// The probes sit 10 above and 10 below the centre. Row 10 starts at y 320: from 309 the lower
// probe reaches 319, from 310 it hits 320. Column 15 spans x 480..511 and y 0..287. A start at 470
// is tested at 485 after its step, where the upper probe at 288 clears and at 287 hits.
TEST_F(ShotTest, WallsStopShotsTenPixelsAboveOrBelowTheCentre) {
  // A floor whose top is at y 320; a wall column at x 480..511 from y 0 to 287.
  for (int c = 0; c < 35; ++c) TileMap[0][10][c] = TILE_WALL;
  for (int r = 0; r < 9; ++r) TileMap[0][r][15] = TILE_WALL;
  const struct {
    const char* name;
    float y;
    float start_x;
    bool flies_on;
  } cases[] = {
      {"crouched shot over the floor", 309.0f, 200.0f, true},
      {"lower probe in the floor", 310.0f, 200.0f, false},
      {"upper probe below the wall column", 298.0f, 470.0f, true},
      {"upper probe in the wall column", 297.0f, 470.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shots = ShotState{};
    shots.slot[0] = Shot{0, c.start_x, c.y, 0.0f, 1, 1, 0};
    Frame(0);
    EXPECT_EQ(shots.slot[0].active, c.flies_on ? 1 : 0);
  }
  // The same walls on the other layer do not stop a shot flying there.
  shots = ShotState{};
  // On layer 0 this lower probe would hit the floor.
  shots.slot[0] = Shot{1, 200.0f, 310.0f, 0.0f, 1, 1, 0};
  Frame(0);
  EXPECT_EQ(shots.slot[0].active, 1);
}

}  // namespace
