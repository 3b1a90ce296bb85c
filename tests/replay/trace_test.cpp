/*
 * Checks the trace writer and its field reader against one fixed mid-round state. SetUp fills the
 * global records that AppendTraceFrame reads, giving each traced field a value distinct from its
 * neighbours, so a field taken from the wrong record shows up. One test matches the written line,
 * part by part and in order. Another checks that a NaN float still leaves valid JSON. The last
 * checks that ParseTraceField and ReadTraceField return the same numbers that the line holds.
 */
#include "trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "player/player.h"
#include "shell/scene_state.h"
#include "stage/round_records.h"
#include "stage/tile_map.h"

namespace {

// A mid-round state with a value in every traced record, each distinct from its neighbours.
class TraceTest : public ::testing::Test {
 protected:
  // Each record is reset before it is set, because these globals outlive a test and every field
  // not set here must trace as 0.
  void SetUp() override {
    scene = SCENE_PLAY;
    progress = {};
    progress.round = 11;
    progress.lives = 3;
    progress.clear_streak = 2;
    progress.miss_count = 4;
    progress.free_mode = 1;
    round_state.round_timer = 3599;
    // All cells are blanked and three '*' cells are placed across both layers; the expected line
    // and the reader both report coins_left as 3.
    std::memset(TileMap, ' ', sizeof TileMap);
    TileMap[0][13][5] = '*';
    TileMap[1][3][1] = '*';
    TileMap[1][13][30] = '*';
    player = {};
    player.x = 47.5f;
    // 0.1f has no exact float value, so the trace writes it as 0.100000001: enough digits to read
    // back the same float.
    player.y = 0.1f;
    player.layer = 1;
    player.scroll_x = 480;
    player.vertical_speed = -9;
    player.airborne = 1;
    player.facing_right = 1;
    player.hands_full = 1;
    player.anim_column = 3;
    player.anim_row = 2;
    // Only slot 2 carries values; the expected text shows slots 0, 1 and 3 as all zeros around it.
    for (EnemyState& enemy : enemies) enemy = {};
    enemies[2].active = 1;
    enemies[2].dying = 1;
    enemies[2].x = 208;
    enemies[2].y = 432.25f;
    enemies[2].layer = 1;
    enemies[2].facing_right = 1;
    shots = {};
    // Slot 4 is the one whose object closes the shots array with "}]," in the expected line, so it
    // is the last shot slot.
    shots.slot[4].active = 1;
    shots.slot[4].x = 100.5f;
    shots.slot[4].y = 300;
    shots.slot[4].layer = 1;
    warp_points = {};
    // Point 1 is traced under the name "b"; point 0 is "a".
    warp_points.point[1].exists = 1;
    warp_points.point[1].x = 320;
    warp_points.point[1].y = 240;
    warp_points.charges_left = 2;
    // These two show up under tools.warp and tools.shot, each as carried, on_map, x, y and layer.
    warp_tool = {-30, -30, 0, 0, 0};
    shot_tool = {528, 208, 1, 1, 0};
  }
};

// The frame number 77 comes from the argument, not from the state.
TEST_F(TraceTest, FrameObjectHoldsEveryRecordInOrder) {
  std::string line;
  AppendTraceFrame(line, 77);
  const char* const parts[] = {
      "{\"frame\":77,\"scene\":2,\"round\":11,\"lives\":3,\"clear_streak\":2,\"miss_count\":4,"
      "\"free_mode\":1,\"round_timer\":3599,\"coins_left\":3,",
      "\"player\":{\"x\":47.5,\"y\":0.100000001,\"layer\":1,\"scroll_x\":480,"
      "\"vertical_speed\":-9,\"airborne\":1,\"crouching\":0,\"facing_right\":1,\"goal_open\":0,"
      "\"killed\":0,\"stuck_in_wall\":0,\"time_over\":0,\"gave_up\":0,\"hands_full\":1,"
      "\"anim_column\":3,\"anim_row\":2},",
      "\"enemies\":[{\"active\":0,\"dying\":0,\"x\":0,\"y\":0,\"layer\":0,\"facing_right\":0},"
      "{\"active\":0,\"dying\":0,\"x\":0,\"y\":0,\"layer\":0,\"facing_right\":0},"
      "{\"active\":1,\"dying\":1,\"x\":208,\"y\":432.25,\"layer\":1,\"facing_right\":1},"
      "{\"active\":0,",
      "\"shots\":[{\"active\":0,\"x\":0,\"y\":0,\"layer\":0},",
      "{\"active\":1,\"x\":100.5,\"y\":300,\"layer\":1}],",
      "\"warps\":{\"a\":{\"exists\":0,\"x\":0,\"y\":0,\"layer\":0},"
      "\"b\":{\"exists\":1,\"x\":320,\"y\":240,\"layer\":0},\"charges_left\":2},",
      "\"tools\":{\"warp\":{\"carried\":0,\"on_map\":0,\"x\":-30,\"y\":-30,\"layer\":0},"
      "\"shot\":{\"carried\":1,\"on_map\":0,\"x\":528,\"y\":208,\"layer\":1}},",
      "\"sounds\":[],\"playing\":[],\"texts\":[]}",
  };
  // Each part is searched for from the end of the previous one, so the parts must appear in this
  // order. Text between two parts, such as enemy slots 3 onward or shot slots 1 to 3, is not
  // checked.
  size_t at = 0;
  for (const char* part : parts) {
    const size_t found = line.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << part << "\nin " << line;
    at = found + std::strlen(part);
  }
  // The last part must end the line exactly, and the appender adds no newline, so the caller gets
  // one JSON Lines record per frame.
  EXPECT_EQ(at, line.size());
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

// JSON has no literal for NaN, so the writer must output null here to keep the line parseable.
TEST_F(TraceTest, NonFiniteFloatsKeepTheLineValidJson) {
  player.vertical_speed = std::numeric_limits<float>::quiet_NaN();
  std::string line;
  AppendTraceFrame(line, 1);
  EXPECT_NE(line.find("\"vertical_speed\":null,"), std::string::npos) << line;
}

// Names use dots for nested objects and [n] for array slots, which mirrors the structure of the
// trace line.
TEST_F(TraceTest, UntilFieldsReadTheSameValuesAsTheTrace) {
  const struct {
    const char* name;
    double value;
  } cases[] = {
      {"frame", 77},
      {"scene", 2},
      {"round", 11},
      {"lives", 3},
      {"clear_streak", 2},
      {"miss_count", 4},
      {"free_mode", 1},
      {"round_timer", 3599},
      {"coins_left", 3},
      {"player.x", 47.5},
      {"player.y", static_cast<double>(0.1f)},
      {"player.layer", 1},
      {"player.scroll_x", 480},
      {"player.vertical_speed", -9},
      {"player.airborne", 1},
      {"player.crouching", 0},
      {"player.hands_full", 1},
      {"player.anim_column", 3},
      {"player.anim_row", 2},
      {"enemies[2].active", 1},
      {"enemies[2].dying", 1},
      {"enemies[2].y", 432.25},
      {"enemies[3].active", 0},
      {"shots[4].x", 100.5},
      {"shots[0].active", 0},
      {"warps.a.exists", 0},
      {"warps.b.exists", 1},
      {"warps.b.y", 240},
      {"warps.charges_left", 2},
      {"tools.warp.x", -30},
      {"tools.shot.carried", 1},
      {"tools.shot.layer", 1},
  };
  // Parsing has to succeed before a read makes sense. The doubles are compared exactly, since each
  // value here is whole or a float widened without loss.
  for (const auto& c : cases) {
    TraceFieldRef ref;
    ASSERT_TRUE(ParseTraceField(c.name, &ref)) << c.name;
    EXPECT_EQ(ReadTraceField(ref, 77), c.value) << c.name;
  }
}

}  // namespace
