// SPDX-License-Identifier: GPL-3.0-or-later
// Picking up and dropping the two tools with the item key.
#include "play/tools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/key_bindings.h"
#include "play/camera.h"
#include "play/player.h"
#include "scene_driver_fixture.h"
#include "core/input.h"
#include "world/round_records.h"

namespace {

constexpr float TOOL_X = 400.0f;
constexpr float TOOL_Y = 300.0f;

// Each case starts with neither tool carried nor on the map and with no warp points. Reset drains
// the queued sounds, so TakeSounds returns only the sounds of the case.
class ToolTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Reset();
  }

  // The state every case starts from.
  void Reset() {
    player = PlayerState{};
    camera = CameraState{};
    player.x = 100.0f;
    player.y = 300.0f;
    // The fields are x, y, layer, carried, on_map.
    warp_tool = ToolState{-30.0f, -30.0f, 0, 0, 0};
    shot_tool = ToolState{-30.0f, -30.0f, 0, 0, 0};
    warp_points = WarpPointState{};
    TakeSounds();
  }

  // Zeroing every counter first leaves the pick key as the only fresh press.
  static void PressItemKey() {
    std::memset(HeldCounters, 0, sizeof HeldCounters);
    HeldCounters[KeyBindings[KEY_ITEM_PICK]] = 1;
  }

  // The warp tool is updated before the shot tool, and the swap test depends on that order.
  static void Press() {
    PressItemKey();
    UpdateWarpTool();
    UpdateShotTool();
  }

  // Sounds started since the previous call.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> all = PendingSounds();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(taken_), all.end());
    taken_ = all.size();
    return fresh;
  }

 private:
  size_t taken_ = 0;
};

// The offsets run from the tool to the character's centre.
struct ReachCase {
  const char* name;
  float offset_x, offset_y;
  int player_layer;
  int hands_full;
  bool picks_up;
};

// Both tools share the table. A pick-up needs a fresh press, the same layer, empty hands and a
// centre within -16..+17 of the tool on each axis, so offsets of -17 and 18 miss. A pick-up clears
// on_map, fills the hands and plays itemget.snd once; a refusal plays nothing.
TEST_F(ToolTest, PickUpBoxReachesSixteenLeftAndAboveSeventeenRightAndBelow) {
  const ReachCase cases[] = {
      {"centre", 0, 0, 0, 0, true},
      {"17 right, 17 below", 17, 17, 0, 0, true},
      {"16 left, 16 above", -16, -16, 0, 0, true},
      {"17 left", -17, 0, 0, 0, false},
      {"17 above", 0, -17, 0, 0, false},
      {"18 right", 18, 0, 0, 0, false},
      {"18 below", 0, 18, 0, 0, false},
      {"other layer", 0, 0, 1, 0, false},
      {"hands already full", 0, 0, 0, 1, false},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (ToolState* tool : {&warp_tool, &shot_tool}) {
      Reset();
      *tool = ToolState{TOOL_X, TOOL_Y, 0, 0, 1};
      player.x = TOOL_X + c.offset_x;
      player.y = TOOL_Y + c.offset_y;
      player.layer = c.player_layer;
      player.hands_full = static_cast<uint8_t>(c.hands_full);
      Press();
      EXPECT_EQ(tool->carried, c.picks_up ? 1 : 0);
      EXPECT_EQ(tool->on_map, c.picks_up ? 0 : 1);
      if (c.picks_up) {
        EXPECT_EQ(player.hands_full, 1);
      }
      EXPECT_EQ(TakeSounds(),
                c.picks_up ? std::vector<std::string>{"itemget.snd"} : std::vector<std::string>{});
    }
  }
}

// Only a count of 1 acts. At x 900, a fresh press with empty hands has nothing to drop or take, so
// it plays nothing.
TEST_F(ToolTest, NothingHappensWithoutAFreshPress) {
  warp_tool = ToolState{TOOL_X, TOOL_Y, 0, 0, 1};
  player.x = TOOL_X;
  player.y = TOOL_Y;
  HeldCounters[KeyBindings[KEY_ITEM_PICK]] = 2;  // held from an earlier frame
  UpdateWarpTool();
  UpdateShotTool();
  EXPECT_EQ(warp_tool.carried, 0);
  // A press away from every tool and with empty hands is silent.
  player.x = 900.0f;
  Press();
  EXPECT_EQ(warp_tool.carried, 0);
  EXPECT_TRUE(TakeSounds().empty());
}

// A drop puts the tool at the character's x and layer. It goes to y + 7 when standing (300 to 307)
// and to y when crouched, frees the hands and plays itemcancel.snd.
TEST_F(ToolTest, DropLandsAtTheFeetWhenStandingAndAtTheCentreWhenCrouched) {
  const struct {
    int crouching;
    float expected_y;
  } cases[] = {{0, 307.0f}, {1, 300.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crouching);
    for (ToolState* tool : {&warp_tool, &shot_tool}) {
      Reset();
      tool->carried = 1;
      player.hands_full = 1;
      player.x = 250.0f;
      player.y = 300.0f;
      player.layer = 1;
      player.crouching = static_cast<uint8_t>(c.crouching);
      Press();
      EXPECT_EQ(tool->carried, 0);
      EXPECT_EQ(tool->on_map, 1);
      EXPECT_EQ(tool->x, 250.0f);
      EXPECT_EQ(tool->y, c.expected_y);
      EXPECT_EQ(tool->layer, 1);
      EXPECT_EQ(player.hands_full, 0);
      EXPECT_EQ(TakeSounds(), std::vector<std::string>{"itemcancel.snd"});
    }
  }
}

// Dropping the warp tool clears both points' exists flags and resets next_point to 0, without the
// worpdel.snd that a right click plays.
TEST_F(ToolTest, DroppingTheWarpToolTakesThePointsAwaySilently) {
  warp_tool.carried = 1;
  player.hands_full = 1;
  warp_points.point[0] = WarpPoint{0, 200.0f, 100.0f, 1, 1};
  warp_points.point[1] = WarpPoint{0, 600.0f, 250.0f, 1, 1};
  warp_points.next_point = 1;
  Press();
  EXPECT_EQ(warp_points.point[0].exists, 0);
  EXPECT_EQ(warp_points.point[1].exists, 0);
  EXPECT_EQ(warp_points.point[1].x, 600.0f);  // positions stay
  EXPECT_EQ(warp_points.next_point, 0);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"itemcancel.snd"});

  // The shot tool leaves the points alone.
  warp_points.point[0].exists = 1;
  shot_tool.carried = 1;
  player.hands_full = 1;
  // The character moves away from the warp tool just dropped near x 100, so this press only drops
  // the shot tool.
  player.x = 900.0f;
  Press();
  EXPECT_EQ(warp_points.point[0].exists, 1);
}

// The warp tool is updated first, so its drop empties the hands before the shot tool's update
// runs, and one press swaps, sounding itemcancel then itemget. When the shot tool is the one
// carried, the warp update still sees full hands, so the press only drops.
TEST_F(ToolTest, OnePressSwapsWarpForShotButNotShotForWarp) {
  // Carrying the warp tool at the shot tool: dropped and picked up in one press.
  shot_tool = ToolState{TOOL_X, TOOL_Y, 0, 0, 1};
  warp_tool.carried = 1;
  player.hands_full = 1;
  player.x = TOOL_X;
  player.y = TOOL_Y;
  Press();
  EXPECT_EQ(warp_tool.on_map, 1);
  EXPECT_EQ(shot_tool.carried, 1);
  EXPECT_EQ(player.hands_full, 1);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"itemcancel.snd", "itemget.snd"}));

  // Carrying the shot tool at the warp tool: the first press only drops.
  Reset();
  warp_tool = ToolState{TOOL_X, TOOL_Y, 0, 0, 1};
  shot_tool.carried = 1;
  player.hands_full = 1;
  player.x = TOOL_X;
  player.y = TOOL_Y;
  Press();
  EXPECT_EQ(shot_tool.on_map, 1);
  EXPECT_EQ(warp_tool.on_map, 1);
  EXPECT_EQ(player.hands_full, 0);
  // The next press finds both in reach and takes the warp tool, tested first.
  Press();
  EXPECT_EQ(warp_tool.carried, 1);
  EXPECT_EQ(shot_tool.on_map, 1);
}

// The reach test compares layers, so the tool becomes takeable once the character's layer matches.
TEST_F(ToolTest, ToolOnTheOtherLayerWaitsForAMapChangeBack) {
  warp_tool = ToolState{TOOL_X, TOOL_Y, 1, 0, 1};
  player.x = TOOL_X;
  player.y = TOOL_Y;
  player.layer = 0;
  Press();
  EXPECT_EQ(warp_tool.carried, 0);
  player.layer = 1;
  Press();
  EXPECT_EQ(warp_tool.carried, 1);
}

}  // namespace
