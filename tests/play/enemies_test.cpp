// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy movement, turning, killing and defeat over small hand-made maps.
#include "play/enemies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "play/camera.h"
#include "play/player.h"
#include "scene_driver_fixture.h"
#include "core/scene_state.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

// The floor is row 10, so its top edge lies at y 10 * 32 = 320.
constexpr int FLOOR_ROW = 10;
constexpr float ON_FLOOR_Y = 304.0f;  // centre of row 9: feet probe on the floor's top row

// Pixel centre of a row or column of 32-pixel cells: 6 gives 208.
float CellCentre(int index) {
  return static_cast<float>(index * 32 + 16);
}

// Parks the character at -500, -500, far from every enemy, so only a test that moves it can be
// caught.
void ClearRound() {
  std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
  for (EnemyState& e : enemies) e = EnemyState{};
  shots = ShotState{};
  player = PlayerState{};
  camera = CameraState{};
  player.x = -500.0f;
  player.y = -500.0f;
  scene = SCENE_PLAY;
}

// Both ends are included: 0 to 34 lays 35 wall cells.
void Walls(int layer, int row, int from_column, int to_column) {
  for (int c = from_column; c <= to_column; ++c) TileMap[layer][row][c] = TILE_WALL;
}

// Returns the slot itself so a test can keep watching it across updates.
EnemyState& Place(int slot, int layer, float x, float y, bool facing_right) {
  EnemyState& e = enemies[slot];
  e.active = 1;
  e.layer = layer;
  e.x = x;
  e.y = y;
  e.facing_right = facing_right ? 1 : 0;
  return e;
}

Shot& PlaceShot(int slot, int layer, float x, float y) {
  Shot& s = shots.slot[slot];
  s.active = 1;
  s.layer = layer;
  s.x = x;
  s.y = y;
  s.speed = 15.0f;
  s.facing_right = 1;
  return s;
}

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearRound();
    Walls(0, FLOOR_ROW, 0, 34);
    Walls(1, FLOOR_ROW, 0, 34);
  }
};

// ---- killing the character --------------------------------------------------------------

struct ContactCase {
  const char* name;
  float offset_x, offset_y;
  int player_layer;
  bool kills;
};

// Each case calls SetUp again so no enemy, kill or scene change carries into the next. An offset
// of exactly 15 still kills and 15.5 does not, so touching edges count.
TEST_F(EnemyTest, ContactBoxIsClosedFifteenPixelsOnTheEnemysLayerOnly) {
  const ContactCase cases[] = {
      {"same centre", 0.0f, 0.0f, 0, true},
      {"corner at +15,+15", 15.0f, 15.0f, 0, true},
      {"corner at -15,-15", -15.0f, -15.0f, 0, true},
      {"15.5 right", 15.5f, 0.0f, 0, false},
      {"15.5 left", -15.5f, 0.0f, 0, false},
      {"15.5 below", 0.0f, 15.5f, 0, false},
      {"15.5 above", 0.0f, -15.5f, 0, false},
      {"other layer, same centre", 0.0f, 0.0f, 1, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Place(0, 0, 200.0f, ON_FLOOR_Y, true);
    player.layer = c.player_layer;
    player.x = 200.0f + c.offset_x;
    player.y = ON_FLOOR_Y + c.offset_y;
    UpdateEnemies();
    EXPECT_EQ(player.killed, c.kills ? 1 : 0);
    EXPECT_EQ(scene, c.kills ? SCENE_MISS : SCENE_PLAY);
  }
}

// The character is moved onto the dying enemy's centre before every update until the slot empties
// or 60 frames pass; a kill in any of them fails the test.
TEST_F(EnemyTest, DyingEnemyPassesThroughTheCharacterHarmlessly) {
  EnemyState& e = Place(0, 0, 200.0f, ON_FLOOR_Y, true);
  e.dying = 1;
  e.vertical_speed = -4.5f;
  for (int i = 0; i < 60 && e.active == 1; ++i) {
    player.x = e.x;
    player.y = e.y;
    UpdateEnemies();
  }
  EXPECT_EQ(player.killed, 0);
  EXPECT_EQ(scene, SCENE_PLAY);
}

// Slots update in order and the catch stops the rest: slot 0 before it walks 1.5 to 101.5, while
// the catching slot 1 and slot 2 after it keep their places.
TEST_F(EnemyTest, NobodyWalksFromTheEnemyThatCatchesTheCharacterOn) {
  Place(0, 0, 100.0f, ON_FLOOR_Y, true);
  Place(1, 0, 300.0f, ON_FLOOR_Y, true);
  Place(2, 0, 500.0f, ON_FLOOR_Y, true);
  player.x = 300.0f;
  player.y = ON_FLOOR_Y;
  UpdateEnemies();
  EXPECT_FLOAT_EQ(enemies[0].x, 101.5f);
  EXPECT_FLOAT_EQ(enemies[1].x, 300.0f);
  EXPECT_FLOAT_EQ(enemies[2].x, 500.0f);
}

// ---- walking and turning ----------------------------------------------------------------

struct TurnCase {
  const char* name;
  float start_x;
  bool facing_right;
  int wall_column;  // -1: none; otherwise a wall cell in the enemy's row
  int floor_from, floor_to;
  float farthest_x;  // the extreme x reached before walking back
};

// Each case gets a fresh floor spanning only the given columns; the enemy must stay grounded for
// 60 frames and end facing back at its first height. At 1.5 a frame, 280 + 16 steps is 304 and +
// 17 is 305.5; 160 - 11 steps is 143.5 and 200 - 19 is 171.5.
TEST_F(EnemyTest, TurnsAtWallsAndLedgesWithoutLeavingTheGround) {
  const TurnCase cases[] = {
      // The move that would enter the wall is cut to end one pixel short of its face.
      {"wall on the right", 280.0f, true, 10, 0, 34, 304.0f},
      {"wall on the left", 160.0f, false, 3, 0, 34, 143.5f},
      // Ledges are seen 1.5 pixels ahead walking right, 1.5 pixels inside walking left.
      {"ledge on the right", 280.0f, true, -1, 0, 9, 305.5f},
      {"ledge on the left", 200.0f, false, -1, 5, 20, 171.5f},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRound();
    Walls(0, FLOOR_ROW, c.floor_from, c.floor_to);
    if (c.wall_column >= 0) Walls(0, FLOOR_ROW - 1, c.wall_column, c.wall_column);
    EnemyState& e = Place(0, 0, c.start_x, ON_FLOOR_Y, c.facing_right);
    float farthest = e.x;
    for (int i = 0; i < 60; ++i) {
      UpdateEnemies();
      ASSERT_EQ(e.airborne, 0) << "frame " << i + 1;
      farthest = c.facing_right ? std::max(farthest, e.x) : std::min(farthest, e.x);
    }
    EXPECT_EQ(farthest, c.farthest_x);
    EXPECT_EQ(e.facing_right, c.facing_right ? 0 : 1);
    EXPECT_EQ(e.y, ON_FLOOR_Y);
  }
}

// Starting 60 apart, the two close 3 pixels a frame; the gap between centres must never drop below
// 30.
TEST_F(EnemyTest, TwoEnemiesMeetingTurnBothWithoutOverlapping) {
  EnemyState& a = Place(0, 0, 200.0f, ON_FLOOR_Y, true);
  EnemyState& b = Place(1, 0, 260.0f, ON_FLOOR_Y, false);
  int turned_in_frame = 0;
  for (int i = 1; i <= 40; ++i) {
    UpdateEnemies();
    ASSERT_GE(b.x - a.x, 30.0f) << "frame " << i;
    if (turned_in_frame == 0 && a.facing_right == 0) {
      turned_in_frame = i;
      EXPECT_EQ(b.facing_right, 1) << "both turn in the same frame";
      // In frame 10 the other box, with its stored step, starts at 245 - 15 = 230: the
      // first enemy's probe stops at 229 instead of entering it.
      EXPECT_EQ(a.x, 214.0f);
      EXPECT_EQ(b.x, 248.0f) << "the second already walks away in that frame";
    }
  }
  EXPECT_EQ(turned_in_frame, 10);
  EXPECT_EQ(a.facing_right, 0);
  EXPECT_EQ(b.facing_right, 1);
}

// After 20 frames of 1.5 each, a has gone from 200 to 230 and b from 230 to 200, neither having
// turned.
TEST_F(EnemyTest, EnemiesOnDifferentLayersWalkThroughEachOther) {
  EnemyState& a = Place(0, 0, 200.0f, ON_FLOOR_Y, true);
  EnemyState& b = Place(1, 1, 230.0f, ON_FLOOR_Y, false);
  for (int i = 0; i < 20; ++i) UpdateEnemies();
  EXPECT_EQ(a.facing_right, 1);
  EXPECT_EQ(b.facing_right, 0);
  EXPECT_GT(a.x, b.x);
}

// Walls in columns 5 and 7 leave only column 6, 192 to 223, around the enemy at 208; hemmed_in
// must hold every frame and the facing must not flip either way.
TEST_F(EnemyTest, HemmedInBetweenWallsStandsStillAndKeepsItsFacing) {
  for (bool facing_right : {false, true}) {
    SCOPED_TRACE(facing_right ? "facing right" : "facing left");
    SetUp();
    Walls(0, FLOOR_ROW - 1, 5, 5);
    Walls(0, FLOOR_ROW - 1, 7, 7);
    EnemyState& e = Place(0, 0, CellCentre(6), ON_FLOOR_Y, facing_right);
    for (int i = 0; i < 30; ++i) {
      UpdateEnemies();
      ASSERT_EQ(e.hemmed_in, 1);
    }
    EXPECT_EQ(e.x, CellCentre(6));
    EXPECT_EQ(e.y, ON_FLOOR_Y);
    EXPECT_EQ(e.facing_right, facing_right ? 1 : 0);
  }
}

// Dropped from y 80 over the floor; x must not change while airborne, and the loop ends at the
// resting height or after 200 frames.
TEST_F(EnemyTest, AirborneEnemyFallsStraightAtNoMoreThanNineAndLands) {
  EnemyState& e = Place(0, 0, 200.0f, CellCentre(2), true);
  float top_speed = 0.0f;
  int frames = 0;
  while (e.y < ON_FLOOR_Y && frames < 200) {
    UpdateEnemies();
    ++frames;
    top_speed = std::max(top_speed, e.vertical_speed);
    if (e.airborne == 1) {
      ASSERT_EQ(e.x, 200.0f);
    }
  }
  EXPECT_LE(top_speed, 9.0f);
  // A box whose feet are one pixel above the floor rests there.
  for (int i = 0; i < 5; ++i) UpdateEnemies();
  // After five more frames it must be grounded with its feet, y + 15, from 318 up to but not
  // reaching 320.
  EXPECT_EQ(e.airborne, 0);
  EXPECT_LT(e.y + 15.0f, 320.0f);
  EXPECT_GE(e.y + 15.0f, 318.0f);
}

// ---- defeat ------------------------------------------------------------------------------

TEST_F(EnemyTest, FallingBelowTheStageDefeatsAndEmptiesTheSlotInOneFrame) {
  // With no floor the enemy drops from 400; only the update that begins with y past 500 defeats
  // it, emptying the slot and setting fell_out in that one frame.
  ClearRound();  // no floor at all
  EnemyState& e = Place(0, 0, 200.0f, 400.0f, true);
  int frames = 0;
  while (e.active == 1 && frames < 100) {
    const float y_before = e.y;
    UpdateEnemies();
    ++frames;
    if (y_before > 500.0f) {
      EXPECT_EQ(e.active, 0);
      EXPECT_EQ(e.dying, 1);
      EXPECT_EQ(e.fell_out, 1);
    } else {
      ASSERT_EQ(e.active, 1);
      ASSERT_EQ(e.dying, 0);
    }
  }
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(CountRemainingEnemies(), 0);
}

struct ShotCase {
  const char* name;
  float offset_x, offset_y;
  int layer;
  bool hits;
};

// A shot within 16 pixels on both axes, edges included, on the enemy's layer starts it dying and
// is itself emptied, its position and speed zeroed; 16.5 misses.
TEST_F(EnemyTest, ShotBoxIsClosedSixteenPixelsOnTheShotsLayer) {
  const ShotCase cases[] = {
      {"on the centre", 0.0f, 0.0f, 0, true},        {"16 right and above", 16.0f, -16.0f, 0, true},
      {"16 left and below", -16.0f, 16.0f, 0, true}, {"16.5 right", 16.5f, 0.0f, 0, false},
      {"16.5 above", 0.0f, -16.5f, 0, false},        {"other layer", 0.0f, 0.0f, 1, false},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EnemyState& e = Place(0, 0, 200.0f, ON_FLOOR_Y, true);
    Shot& s = PlaceShot(2, c.layer, 200.0f + c.offset_x, ON_FLOOR_Y + c.offset_y);
    UpdateEnemies();
    EXPECT_EQ(e.dying, c.hits ? 1 : 0);
    EXPECT_EQ(s.active, c.hits ? 0 : 1);
    if (c.hits) {
      EXPECT_EQ(s.x, 0.0f);
      EXPECT_EQ(s.y, 0.0f);
      EXPECT_EQ(s.speed, 0.0f);
    }
  }
}

// After the hit every frame moves the enemy 1.5 left until its slot empties below 500, passing
// through the floor instead of landing.
TEST_F(EnemyTest, ShotEnemyMovesTwiceThenFallsBackwardsThroughTheFloor) {
  EnemyState& e = Place(0, 0, 200.0f, ON_FLOOR_Y, true);
  PlaceShot(0, 0, 200.0f, ON_FLOOR_Y);
  UpdateEnemies();
  ASSERT_EQ(e.dying, 1);
  EXPECT_EQ(e.fell_out, 0);
  // The live step walks 1.5 right and leaps 4.5; the first death step rises 4.2 and
  // drifts 1.5 back.
  EXPECT_EQ(e.x, 200.0f);
  // 304 - 4.5 = 299.5 after the live leap, then the death step's speed -4.5 + 0.3 = -4.2.
  EXPECT_EQ(e.y, 299.5f + (-4.5f + 0.3f));
  EXPECT_EQ(e.vertical_speed, -4.5f + 0.3f);
  // A dying enemy is no longer counted as remaining, right from the frame it is hit.
  EXPECT_EQ(CountRemainingEnemies(), 0);

  float highest = e.y;
  int frames = 1;
  while (e.active == 1 && frames < 200) {
    const float x_before = e.x;
    UpdateEnemies();
    ++frames;
    EXPECT_EQ(e.x, x_before - 1.5f);
    highest = std::min(highest, e.y);
  }
  EXPECT_EQ(e.active, 0);
  EXPECT_GT(e.y, 500.0f);
  EXPECT_LT(highest, 280.0f) << "it leaps before it falls";
  // fell_out stays 0: the defeat came from the shot, not from falling below the stage.
  EXPECT_EQ(e.fell_out, 0);
}

// The upper enemy starts 60 pixels higher in the same column and drops onto the lower; after 40
// frames their centres must be 30 to 32 apart.
TEST_F(EnemyTest, LandingOnAnotherEnemyRestsOnIt) {
  EnemyState& low = Place(0, 0, 200.0f, ON_FLOOR_Y, true);
  EnemyState& high = Place(1, 0, 200.0f, ON_FLOOR_Y - 60.0f, true);
  // The lower one is hemmed in so that only the fall matters.
  low.x = high.x = CellCentre(6);
  Walls(0, FLOOR_ROW - 1, 5, 5);
  Walls(0, FLOOR_ROW - 1, 7, 7);
  for (int i = 0; i < 40; ++i) UpdateEnemies();
  EXPECT_EQ(high.active, 1);
  EXPECT_GE(low.y - high.y, 30.0f);
  EXPECT_LE(low.y - high.y, 32.0f);
  EXPECT_EQ(high.airborne, 1) << "its feet rest on an enemy, not a wall";
}

// ---- sounds -----------------------------------------------------------------------------

class EnemySoundTest : public scene_driver::SceneTest {
 protected:
  // SceneTest records the sounds started; only the front layer gets a floor here.
  void SetUp() override {
    SceneTest::SetUp();
    ClearRound();
    Walls(0, FLOOR_ROW, 0, 34);
  }
};

// Two shots strike one enemy in the same update while a second enemy already lies below 500; both
// shots are used up and each of the three events sounds the defeat once.
TEST_F(EnemySoundTest, EveryHitAndEveryFallOutSoundsTheDefeat) {
  Place(0, 0, 200.0f, ON_FLOOR_Y, true);
  PlaceShot(0, 0, 200.0f, ON_FLOOR_Y);
  PlaceShot(3, 0, 205.0f, ON_FLOOR_Y);
  Place(1, 0, 600.0f, 501.0f, true);
  UpdateEnemies();
  const auto sounds = PendingSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "enemydead.snd"), 3);
  EXPECT_EQ(shots.slot[0].active, 0);
  EXPECT_EQ(shots.slot[3].active, 0);
  EXPECT_EQ(enemies[1].active, 0);
}

}  // namespace
