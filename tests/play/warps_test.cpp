// SPDX-License-Identifier: GPL-3.0-or-later
// Placing and removing warp points with the mouse, and teleporting bodies between them.
#include "play/warps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "play/camera.h"
#include "play/player.h"
#include "scene_driver_fixture.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

// Fills round_state's per-tile centre tables on every layer with each tile's pixel centre, 32 *
// index + 16, so column 20, row 5 gives (656, 176).
void FillCentreTables() {
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        round_state.tile_center_x[layer][row][column] = static_cast<float>(32 * column + 16);
        round_state.tile_center_y[layer][row][column] = static_cast<float>(32 * row + 16);
      }
    }
  }
}

// Takes the column before the row, while TileMap is indexed by row first.
void Wall(int layer, int column, int row) {
  TileMap[layer][row][column] = TILE_WALL;
}

// Both ranges are inclusive.
void WallRect(int layer, int from_column, int to_column, int from_row, int to_row) {
  for (int c = from_column; c <= to_column; ++c) {
    for (int r = from_row; r <= to_row; ++r) Wall(layer, c, r);
  }
}

// Each case starts on an empty map with the character at (50, 50) on layer 0, no enemies and no
// points. The warp tool is carried with unlimited charges and the scene is in play.
class WarpTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Reset();
  }

  // The state every case starts from.
  void Reset() {
    std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
    FillCentreTables();
    player = PlayerState{};
    camera = CameraState{};
    player.x = 50.0f;
    player.y = 50.0f;
    for (EnemyState& e : enemies) e = EnemyState{};
    warp_tool = ToolState{-30.0f, -30.0f, 0, 1, 0};
    warp_points = WarpPointState{};
    warp_points.charges_left = 1;  // unlimited
    MouseCounters = MouseCounterSet{};
    scene = SCENE_PLAY;
    TakeSounds();
  }

  // One warp-mouse update with the pointer at (x, y) and the buttons at these counts.
  void Mouse(int x, int y, int left, int right) {
    input_ = KitInput{};
    input_.mouse_x = x;
    input_.mouse_y = y;
    KitSetInput(&input_);
    MouseCounters.left = left;
    MouseCounters.right = right;
    UpdateWarpMouse();
  }
  void Click(int x, int y) { Mouse(x, y, 1, 0); }
  // A fresh right press with no left button.
  void RightClick() { Mouse(0, 0, 0, 1); }

  // WarpPoint fields start with layer, x, y, exists.
  static void SetPoints(WarpPoint a, WarpPoint b) {
    warp_points.point[0] = a;
    warp_points.point[1] = b;
  }

  // Returns the sounds queued since the previous call by skipping the taken_ entries already seen.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> all = PendingSounds();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(taken_), all.end());
    taken_ = all.size();
    return fresh;
  }

  using Sounds = std::vector<std::string>;

 private:
  KitInput input_{};
  size_t taken_ = 0;
};

// ---- placement ---------------------------------------------------------------------------

TEST_F(WarpTest, PlacementsAlternateAThenBAndTheThirdMovesA) {
  // The first press places point A at the pointer, sets next_point to 1 and plays worpset.snd. A
  // count of 2 is held and places nothing. The third placement goes back to A and moves it, while
  // B stays.
  Click(100, 200);
  EXPECT_EQ(warp_points.point[0].exists, 1);
  EXPECT_EQ(warp_points.point[1].exists, 0);
  EXPECT_EQ(warp_points.next_point, 1);
  EXPECT_EQ(TakeSounds(), Sounds{"worpset.snd"});
  Mouse(300, 200, 2, 0);  // still held: no second placement
  EXPECT_EQ(warp_points.point[1].exists, 0);
  Click(300, 200);
  EXPECT_EQ(warp_points.point[1].exists, 1);
  Click(500, 250);
  EXPECT_EQ(warp_points.point[0].x, 500.0f);
  EXPECT_EQ(warp_points.point[0].y, 250.0f);
  EXPECT_EQ(warp_points.point[1].x, 300.0f);
  EXPECT_EQ(warp_points.charges_left, 1);  // unlimited
  // mouse_x and mouse_y keep the last pointer position.
  EXPECT_EQ(warp_points.mouse_x, 500);
  EXPECT_EQ(warp_points.mouse_y, 250);
}

// Placement adds scroll_x to the pointer's x, 480 + 170 = 650, and takes the character's layer. On
// layer 0, the wall at column 20, row 6 (x 640..671, y 192..223) would overlap the point's box; on
// layer 1, nothing moves the point.
TEST_F(WarpTest, PlacementUsesTheScrollAndTheCharactersLayer) {
  camera.scroll_x = 480.0f;
  player.layer = 1;
  Wall(0, 20, 6);  // a wall on the front layer only: no obstacle on the back
  Click(170, 200);
  EXPECT_EQ(warp_points.point[0].x, 650.0f);
  EXPECT_EQ(warp_points.point[0].y, 200.0f);
  EXPECT_EQ(warp_points.point[0].layer, 1);
}

// Each placement spends one charge. At 0 charges the click is refused with cancel.snd and A stays
// at x 100.
TEST_F(WarpTest, LimitedRoundSpendsOneChargePerPlacement) {
  warp_points.charges_limited = 1;
  warp_points.charges_left = 2;
  Click(100, 200);
  Click(300, 200);
  EXPECT_EQ(warp_points.charges_left, 0);
  TakeSounds();
  Click(500, 200);  // nothing left: refused aloud
  EXPECT_EQ(warp_points.point[0].x, 100.0f);
  EXPECT_EQ(TakeSounds(), Sounds{"cancel.snd"});
  RightClick();  // a removal gives nothing back
  EXPECT_EQ(warp_points.charges_left, 0);
}

// Only a click on a wall sounds cancel.snd; (485, 197) falls in column 15, row 6. Without the
// tool, or with the pointer outside the window, the click is silent. No case places a point, moves
// next_point or spends a charge.
TEST_F(WarpTest, ClickThatPlacesNothing) {
  const struct {
    const char* name;
    int x, y;
    bool carried;
    Sounds sounds;  // a refused placement plays the cancel sound
  } cases[] = {
      {"on a wall tile", 15 * 32 + 5, 6 * 32 + 5, true, {"cancel.snd"}},
      {"without the warp tool", 100, 200, false, {}},
      {"pointer left of the window", -1, 200, true, {}},
      {"pointer below the window", 100, 480, true, {}},
      {"pointer far off", 2000000000, -2000000000, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Wall(0, 15, 6);
    warp_points.charges_limited = 1;
    warp_points.charges_left = 4;
    warp_tool.carried = c.carried ? 1 : 0;
    Click(c.x, c.y);
    EXPECT_EQ(warp_points.point[0].exists, 0);
    EXPECT_EQ(warp_points.next_point, 0);
    EXPECT_EQ(warp_points.charges_left, 4);
    EXPECT_EQ(TakeSounds(), c.sounds);
  }
}

// Walls around the click: the point moves so that its box clears them.
TEST_F(WarpTest, CornerTestsMoveThePointOffNearbyWalls) {
  struct Case {
    const char* name;
    void (*walls)();
    int x, y;
    float expected_x, expected_y;
  };
  // Each point gets a box reaching 16 to either side that must clear walls. Column 5 (x 160..191)
  // pushes a click at 200 to 208 and one at 150 to 143. Floor row 10 (from y 320) pushes 310 up to
  // 303, and ceiling row 2 (up to y 95) pushes 100 down to 112. A lone corner or an L moves both
  // axes.
  const Case cases[] = {
      {"wall column on the left", [] { WallRect(0, 5, 5, 3, 7); }, 200, 176, 208.0f, 176.0f},
      {"wall column on the right", [] { WallRect(0, 5, 5, 3, 7); }, 150, 176, 143.0f, 176.0f},
      {"floor below", [] { WallRect(0, 0, 34, 10, 10); }, 400, 310, 400.0f, 303.0f},
      {"ceiling above", [] { WallRect(0, 0, 34, 2, 2); }, 400, 100, 400.0f, 112.0f},
      {"only a corner touches", [] { Wall(0, 5, 5); }, 200, 200, 208.0f, 208.0f},
      {"inside an L of walls",
       [] {
         WallRect(0, 5, 5, 3, 8);
         WallRect(0, 3, 8, 5, 5);
       },
       200, 200, 208.0f, 208.0f},
      {"open space", [] {}, 400, 200, 400.0f, 200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.walls();
    Click(c.x, c.y);
    // Nearby walls shift the point but never refuse it.
    ASSERT_EQ(warp_points.point[0].exists, 1);
    EXPECT_EQ(warp_points.point[0].x, c.expected_x);
    EXPECT_EQ(warp_points.point[0].y, c.expected_y);
  }
}

// ---- removal -----------------------------------------------------------------------------

TEST_F(WarpTest, RightClickRemovesBothPointsAndSoundsForEveryPointEverPlaced) {
  RightClick();  // nothing placed yet this round
  EXPECT_TRUE(TakeSounds().empty());
  Click(100, 200);
  Click(300, 200);
  TakeSounds();
  warp_tool.carried = 0;  // works without the tool in hand
  // One worpdel.snd plays for each point placed this round, so a second right click with both
  // points already gone still plays two. A held right button (count 2) plays nothing.
  RightClick();
  EXPECT_EQ(warp_points.point[0].exists, 0);
  EXPECT_EQ(warp_points.point[1].exists, 0);
  EXPECT_EQ(warp_points.next_point, 0);
  EXPECT_EQ(TakeSounds(), (Sounds{"worpdel.snd", "worpdel.snd"}));
  RightClick();  // already gone, still twice
  EXPECT_EQ(TakeSounds(), (Sounds{"worpdel.snd", "worpdel.snd"}));
  Mouse(0, 0, 0, 2);  // held, not pressed
  EXPECT_TRUE(TakeSounds().empty());
}

// A point on the top pixel row (y 0) or moved above it is gone after a right click or a
// drop like any other, and keeps sounding at later right clicks.
TEST_F(WarpTest, PointsAtOrAboveTheTopEdgeAreRemovedToo) {
  const struct {
    const char* name;
    float y;  // where point A ends up
    bool by_drop;
  } cases[] = {
      {"top row, right click", 0.0f, false},         {"top row, drop", 0.0f, true},
      {"above the top, right click", -17.0f, false}, {"above the top, drop", -17.0f, true},
      {"inside, right click", 200.0f, false},        {"inside, drop", 200.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    warp_tool.carried = 1;
    // For the -17 cases, A is placed at y 0 and then moved.
    Click(100, static_cast<int>(c.y < 0 ? 0 : c.y));
    warp_points.point[0].y = c.y;  // as a corner test would leave it
    Click(300, 200);
    ASSERT_EQ(warp_points.point[0].exists, 1);
    TakeSounds();
    if (c.by_drop) {
      // A drop clears the points without any sound.
      TakeWarpPointsAway();
      EXPECT_TRUE(TakeSounds().empty());
    } else {
      RightClick();
      EXPECT_EQ(TakeSounds(), (Sounds{"worpdel.snd", "worpdel.snd"}));
    }
    EXPECT_EQ(warp_points.point[0].exists, 0);
    EXPECT_EQ(warp_points.point[1].exists, 0);
    EXPECT_EQ(warp_points.next_point, 0);
    // The sounds follow the count of points placed, not the points that still exist.
    RightClick();
    EXPECT_EQ(TakeSounds(), (Sounds{"worpdel.snd", "worpdel.snd"})) << "placed this round";
  }
}

// Within one update the left press is handled before the right: B is placed, with its worpset.snd,
// then both points are removed with two worpdel.snd.
TEST_F(WarpTest, PlacementAndRemovalInOneFrame) {
  Click(100, 200);
  Mouse(300, 200, 1, 1);
  EXPECT_EQ(warp_points.point[0].exists, 0);
  EXPECT_EQ(warp_points.point[1].exists, 0);
  EXPECT_EQ(TakeSounds(), (Sounds{"worpset.snd", "worpset.snd", "worpdel.snd", "worpdel.snd"}));
}

// ---- teleport ----------------------------------------------------------------------------

TEST_F(WarpTest, CharacterGoesToTheOtherPointAndIsGuardedUntilItLeaves) {
  // Points A (200, 300) and B (500, 300). From (210, 305), inside A's box, the character lands
  // exactly on B with in_warp and warp_pair_ready set, and worp.snd plays. in_warp keeps B from
  // sending it straight back. It clears at x 518, 18 past B; at 517 the character is again in B's
  // box and goes to A.
  SetPoints({0, 200.0f, 300.0f, 1, 0}, {0, 500.0f, 300.0f, 1, 0});
  player.x = 210.0f;
  player.y = 305.0f;
  CheckWarpsForPlayer();
  EXPECT_EQ(player.x, 500.0f);
  EXPECT_EQ(player.y, 300.0f);
  EXPECT_EQ(player.in_warp, 1);
  EXPECT_EQ(player.warp_pair_ready, 1);
  EXPECT_EQ(TakeSounds(), Sounds{"worp.snd"});
  CheckWarpsForPlayer();  // still in B's box: not sent back
  EXPECT_EQ(player.x, 500.0f);
  player.x = 518.0f;  // one pixel past the box
  CheckWarpsForPlayer();
  EXPECT_EQ(player.in_warp, 0);
  player.x = 517.0f;
  CheckWarpsForPlayer();
  EXPECT_EQ(player.x, 200.0f);
}

// With only A existing, its box still sets in_warp, but nothing moves or sounds.
TEST_F(WarpTest, NoTeleportUntilTheSecondPointExists) {
  SetPoints({0, 200.0f, 300.0f, 1, 0}, {0, 500.0f, 300.0f, 0, 0});
  player.x = 200.0f;
  player.y = 300.0f;
  CheckWarpsForPlayer();
  EXPECT_EQ(player.x, 200.0f);
  EXPECT_EQ(player.warp_pair_ready, 0);
  EXPECT_EQ(player.in_warp, 1);  // the box guards even without the pair
  EXPECT_TRUE(TakeSounds().empty());
}

// Placing B onto bodies already in its box sends them to A at once. The character and enemy 2 at
// (300, 200) go to x 100, and enemy 3 at 700 stays. Their two worp.snd come before B's
// worpset.snd.
TEST_F(WarpTest, CompletingThePairOnABodySendsItToTheFirstPoint) {
  player.x = 300.0f;
  player.y = 200.0f;
  enemies[2].active = 1;
  enemies[2].x = 300.0f;
  enemies[2].y = 200.0f;
  enemies[3].active = 1;  // elsewhere: stays
  enemies[3].x = 700.0f;
  enemies[3].y = 200.0f;
  Click(100, 200);
  EXPECT_EQ(player.x, 300.0f);
  Click(300, 200);
  EXPECT_EQ(player.x, 100.0f);
  EXPECT_EQ(enemies[2].x, 100.0f);
  EXPECT_EQ(enemies[3].x, 700.0f);
  EXPECT_EQ(TakeSounds(), (Sounds{"worpset.snd", "worp.snd", "worp.snd", "worpset.snd"}));
}

// A on layer 1 ignores the character on layer 0 and leaves in_warp at 0. Enemy 4 on layer 1, 5
// left of and 10 above A, goes to B and takes B's layer 0, with its vertical speed kept at -2.
TEST_F(WarpTest, PointsWorkOnlyOnTheirLayerAndCarryBodiesToTheOtherPointsLayer) {
  SetPoints({1, 200.0f, 300.0f, 1, 0}, {0, 800.0f, 300.0f, 1, 0});
  player.x = 200.0f;
  player.y = 300.0f;
  player.layer = 0;
  CheckWarpsForPlayer();
  EXPECT_EQ(player.x, 200.0f);
  EXPECT_EQ(player.in_warp, 0);
  EnemyState& e = enemies[4];
  e.active = 1;
  e.dying = 1;  // a dying enemy moves like a live one
  e.layer = 1;
  e.x = 195.0f;
  e.y = 290.0f;
  e.facing_right = 1;
  e.vertical_speed = -2.0f;
  CheckWarpsForEnemy(4);
  EXPECT_EQ(e.layer, 0);
  EXPECT_EQ(e.x, 800.0f);
  EXPECT_EQ(e.y, 300.0f);
  EXPECT_EQ(e.vertical_speed, -2.0f);
  EXPECT_EQ(e.in_warp, 1);
  EXPECT_EQ(TakeSounds(), Sounds{"worp.snd"});
  CheckWarpsForEnemy(5);  // out of range: ignored
  CheckWarpsForEnemy(-1);
}

// A destination already inside the 640-pixel view keeps the scroll, as 600 does with scroll 0. One
// outside centres the view on it, 700 - 320 = 380, clamped to 0..480, so 1000 gives 480 and 100
// gives 0.
TEST_F(WarpTest, ViewFollowsOnlyADestinationOutOfSight) {
  const struct {
    float from_x, scroll, to_x, expected_scroll;
  } cases[] = {
      {200.0f, 0.0f, 1000.0f, 480.0f},
      {1000.0f, 480.0f, 100.0f, 0.0f},
      {200.0f, 0.0f, 600.0f, 0.0f},
      {200.0f, 0.0f, 700.0f, 380.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to_x);
    Reset();
    SetPoints({0, c.from_x, 200.0f, 1, 0}, {0, c.to_x, 200.0f, 1, 0});
    player.x = c.from_x;
    player.y = 200.0f;
    camera.scroll_x = c.scroll;
    CheckWarpsForPlayer();
    EXPECT_EQ(player.x, c.to_x);
    EXPECT_EQ(camera.scroll_x, c.expected_scroll);
    // An enemy's teleport never moves the view.
    camera.scroll_x = c.scroll;
    enemies[0].active = 1;
    enemies[0].x = c.from_x;
    enemies[0].y = 200.0f;
    CheckWarpsForEnemy(0);
    EXPECT_EQ(camera.scroll_x, c.scroll);
  }
}

// Fitting starts at B, the centre of cell (20, 5), which spans y 160..191, and stands the
// character up. Floor row 6 lifts it by 6.5 to 169.5, and ceiling row 4 lowers it by 6.5 to 182.5.
// Both together crouch it at 176 with its vertical speed zeroed, and a wall on one side of the
// crouched box pushes x 6.5 away. With no room at all, the character is killed, the scene turns to
// SCENE_MISS and the position stays at B.
TEST_F(WarpTest, CharacterIsFittedIntoTheSpaceAtTheDestination) {
  // The destination is the centre of cell (20, 5): (656, 176).
  struct Case {
    const char* name;
    void (*walls)();
    int crouching_before;
    float expected_x, expected_y;
    int crouching, killed;
  };
  const Case cases[] = {
      {"open space stands up", [] {}, 1, 656.0f, 176.0f, 0, 0},
      {"floor under the feet lifts", [] { WallRect(0, 0, 34, 6, 6); }, 0, 656.0f, 169.5f, 0, 0},
      {"ceiling on the head lowers", [] { WallRect(0, 0, 34, 4, 4); }, 0, 656.0f, 182.5f, 0, 0},
      {"passage one tile high crouches",
       [] {
         WallRect(0, 0, 34, 4, 4);
         WallRect(0, 0, 34, 6, 6);
       },
       0, 656.0f, 176.0f, 1, 0},
      {"crouched passage closed on the left",
       [] {
         WallRect(0, 0, 34, 4, 4);
         WallRect(0, 0, 34, 6, 6);
         WallRect(0, 0, 19, 5, 5);
       },
       0, 662.5f, 176.0f, 1, 0},
      {"crouched passage closed on the right",
       [] {
         WallRect(0, 0, 34, 4, 4);
         WallRect(0, 0, 34, 6, 6);
         WallRect(0, 21, 34, 5, 5);
       },
       0, 649.5f, 176.0f, 1, 0},
      {"one open cell in solid wall is a miss",
       [] {
         WallRect(0, 0, 34, 0, 14);
         TileMap[0][5][20] = TILE_EMPTY;
       },
       0, 656.0f, 176.0f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.walls();
    SetPoints({0, 100.0f, 200.0f, 1, 0}, {0, 656.0f, 176.0f, 1, 0});
    player.x = 100.0f;
    player.y = 200.0f;
    player.crouching = static_cast<uint8_t>(c.crouching_before);
    // A speed of 4 lets the crouched cases show it zeroed.
    player.vertical_speed = 4.0f;
    CheckWarpsForPlayer();
    EXPECT_EQ(player.x, c.expected_x);
    EXPECT_EQ(player.y, c.expected_y);
    EXPECT_EQ(player.crouching, c.crouching);
    EXPECT_EQ(player.killed, c.killed);
    EXPECT_EQ(scene, c.killed ? SCENE_MISS : SCENE_PLAY);
    if (c.crouching) {
      EXPECT_EQ(player.vertical_speed, 0.0f);
    }
  }
}

// The same single open cell that kills the character takes an enemy without any fitting or miss.
TEST_F(WarpTest, EnemiesAreNotFittedAtTheDestination) {
  WallRect(0, 0, 34, 0, 14);
  TileMap[0][5][20] = TILE_EMPTY;
  SetPoints({0, 100.0f, 200.0f, 1, 0}, {0, 656.0f, 176.0f, 1, 0});
  enemies[1].active = 1;
  enemies[1].x = 100.0f;
  enemies[1].y = 200.0f;
  CheckWarpsForEnemy(1);
  EXPECT_EQ(enemies[1].x, 656.0f);
  EXPECT_EQ(player.killed, 0);
  EXPECT_EQ(scene, SCENE_PLAY);
}

}  // namespace
