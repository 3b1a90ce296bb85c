// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "play/camera.h"
#include "play/player.h"
#include "core/scene_state.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

// A mid-round state with a value in every traced record, each distinct from its neighbours.
class TraceTest : public ::testing::Test {
 protected:
  // Tests the per-frame trace. AppendTraceFrame writes one line holding a JSON object built from
  // the global game records. ParseTraceField turns a dotted name such as enemies[2].x into a
  // TraceFieldRef, and ReadTraceField returns that field's current value. The fixture fills the
  // globals with a mid-round state before each test. The field test sets every traced number to
  // its own value and checks it twice: once read from the records, and once found by ValueAt in
  // the written text.
  void SetUp() override {
    scene = SCENE_PLAY;
    progress = {};
    progress.round = 11;
    progress.lives = 3;
    progress.clear_streak = 2;
    progress.miss_count = 4;
    progress.free_mode = 1;
    round_state.round_timer = 3599;
    // The whole map is blanked first. coins_left counts '*' cells across every layer of TileMap,
    // so the three placed below make it 3 in the written line.
    std::memset(TileMap, ' ', sizeof TileMap);
    TileMap[0][13][5] = '*';
    TileMap[1][3][1] = '*';
    TileMap[1][13][30] = '*';
    player = {};
    player.x = 47.5f;
    // 0.1f has no exact float form, so the expected line shows it as 0.100000001.
    player.y = 0.1f;
    player.layer = 1;
    // scroll_x is kept on the camera, yet the expected line writes it inside the player object.
    camera.scroll_x = 480;
    player.vertical_speed = -9;
    player.airborne = 1;
    player.facing_right = 1;
    player.hands_full = 1;
    player.anim_column = 3;
    player.anim_row = 2;
    for (EnemyState& enemy : enemies) enemy = {};
    enemies[2].active = 1;
    enemies[2].dying = 1;
    enemies[2].x = 208;
    enemies[2].y = 432.25f;
    enemies[2].layer = 1;
    enemies[2].facing_right = 1;
    shots = {};
    shots.slot[4].active = 1;
    shots.slot[4].x = 100.5f;
    shots.slot[4].y = 300;
    shots.slot[4].layer = 1;
    warp_points = {};
    // point[1] is written under the key b and point[0] under a.
    warp_points.point[1].exists = 1;
    warp_points.point[1].x = 320;
    warp_points.point[1].y = 240;
    warp_points.charges_left = 2;
    // The braced values fill each tool record in its member order, with x and y first. The written
    // JSON puts carried and on_map before them.
    warp_tool = {-30, -30, 0, 0, 0};
    shot_tool = {528, 208, 1, 1, 0};
  }
};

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
  // Each part must be found after the end of the one before it, so presence and order are checked
  // while the zeroed records between are skipped. at must finish at the line's end, so nothing may
  // follow the closing brace.
  size_t at = 0;
  for (const char* part : parts) {
    const size_t found = line.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << part << "\nin " << line;
    at = found + std::strlen(part);
  }
  EXPECT_EQ(at, line.size());
  // A frame must fit on a single line, so no newline may appear anywhere in it.
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(TraceTest, NonFiniteFloatsKeepTheLineValidJson) {
  player.vertical_speed = std::numeric_limits<float>::quiet_NaN();
  std::string line;
  AppendTraceFrame(line, 1);
  // The NaN speed must be written as null, so the object stays parseable.
  EXPECT_NE(line.find("\"vertical_speed\":null,"), std::string::npos) << line;
}

// The text of the value at a dotted trace name ("enemies[2].x") in one frame object;
// empty when it is not there.
std::string_view ValueAt(std::string_view json, std::string_view name) {
  // at is the offset of the value reached so far. Each dotted part moves it onto the member with
  // that key, and a [n] suffix then moves it to element n of the array found there.
  size_t at = 0;
  // Where the value starting at i ends: past a nested object or array, a string or a scalar.
  auto skip_value = [&json](size_t i) {
    int depth = 0;
    bool in_string = false;
    for (; i < json.size(); ++i) {
      const char c = json[i];
      if (in_string) {
        // A backslash skips the character after it, so an escaped quote does not end the string.
        if (c == '\\') {
          ++i;
        } else if (c == '"') {
          in_string = false;
        }
        continue;
      }
      if (c == '"') {
        in_string = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        // A closing bracket at depth 0 belongs to the enclosing container, so the value ends just
        // before it, as it does at a depth-0 comma.
        if (depth == 0) return i;
        --depth;
      } else if (c == ',' && depth == 0) {
        return i;
      }
    }
    return i;
  };
  while (!name.empty()) {
    const size_t dot = name.find('.');
    std::string_view key = name.substr(0, dot);
    name = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    int index = -1;
    if (const size_t open = key.find('['); open != std::string_view::npos) {
      // stoi reads the leading digits and ignores the trailing ']', so "[2]" gives 2.
      index = std::stoi(std::string(key.substr(open + 1)));
      key = key.substr(0, open);
    }
    // Find "key": among the members of the object that starts at `at`.
    if (at >= json.size() || json[at] != '{') return {};
    size_t i = at + 1;
    std::string quoted(1, '"');
    quoted.append(key).append("\":");
    // Members are tried in order. If the key does not match at i, skip to the next '":' and past
    // its value, and require a comma before the next member. Reaching the closing brace returns
    // empty.
    while (json.compare(i, quoted.size(), quoted) != 0) {
      const size_t colon = json.find("\":", i);
      if (colon == std::string_view::npos) return {};
      i = skip_value(colon + 2);
      if (i >= json.size() || json[i] != ',') return {};
      ++i;
    }
    at = i + quoted.size();
    // For enemies[2], element 0 must begin with '['. Elements 0 and 1 are skipped to the comma
    // after each, and element 2 starts just past the second comma.
    for (int element = 0; index >= 0 && element <= index; ++element) {
      if (json[at] != (element == 0 ? '[' : ',')) return {};
      at = element < index ? skip_value(at + 1) : at + 1;
    }
  }
  // The last value runs up to the next comma or closing bracket at its own depth.
  return json.substr(at, skip_value(at) - at);
}

// Every number of the trace set to its own non-zero value, then read back by its name both
// from the records and from the written line: a field read from the wrong member or
// written under the wrong name shows.
TEST(TraceFields, EveryFieldReadsBackByName) {
  // frame is the argument given to AppendTraceFrame, not a record, so its case only reports this
  // constant.
  constexpr int64_t kFrame = 1000;
  const struct {
    const char* name;
    // Stores n (n + 0.5 in a float) in the field's record and returns what it stored.
    double (*set)(int n);
  } cases[] = {
      {"frame", [](int) { return static_cast<double>(kFrame); }},
      {"scene", [](int n) -> double { return scene = n; }},
      {"round", [](int n) -> double { return progress.round = n; }},
      {"lives", [](int n) -> double { return progress.lives = n; }},
      {"clear_streak", [](int n) -> double { return progress.clear_streak = n; }},
      {"miss_count", [](int n) -> double { return progress.miss_count = n; }},
      {"free_mode", [](int n) -> double { return progress.free_mode = n; }},
      {"round_timer", [](int n) -> double { return round_state.round_timer = n; }},
      {"coins_left",
       [](int n) -> double {
         // coins_left counts '*' cells, so marking the first n bytes of the map yields n.
         std::memset(TileMap, '*', n);
         return n;
       }},
      {"player.x", [](int n) -> double { return player.x = n + 0.5f; }},
      {"player.y", [](int n) -> double { return player.y = n + 0.5f; }},
      {"player.layer", [](int n) -> double { return player.layer = n; }},
      {"player.scroll_x", [](int n) -> double { return camera.scroll_x = n + 0.5f; }},
      {"player.vertical_speed", [](int n) -> double { return player.vertical_speed = n + 0.5f; }},
      {"player.airborne", [](int n) -> double { return player.airborne = n; }},
      {"player.crouching", [](int n) -> double { return player.crouching = n; }},
      {"player.facing_right", [](int n) -> double { return player.facing_right = n; }},
      {"player.goal_open", [](int n) -> double { return player.goal_open = n; }},
      {"player.killed", [](int n) -> double { return player.killed = n; }},
      {"player.stuck_in_wall", [](int n) -> double { return player.stuck_in_wall = n; }},
      {"player.time_over", [](int n) -> double { return player.time_over = n; }},
      {"player.gave_up", [](int n) -> double { return player.gave_up = n; }},
      {"player.hands_full", [](int n) -> double { return player.hands_full = n; }},
      {"player.anim_column", [](int n) -> double { return player.anim_column = n; }},
      {"player.anim_row", [](int n) -> double { return player.anim_row = n; }},
#define ENEMY(i)                                                                                \
  {"enemies[" #i "].active", [](int n) -> double { return enemies[i].active = n; }},            \
      {"enemies[" #i "].dying", [](int n) -> double { return enemies[i].dying = n; }},          \
      {"enemies[" #i "].x", [](int n) -> double { return enemies[i].x = n + 0.5f; }},           \
      {"enemies[" #i "].y", [](int n) -> double { return enemies[i].y = n + 0.5f; }},           \
      {"enemies[" #i "].layer", [](int n) -> double { return enemies[i].layer = n; }}, {        \
    "enemies[" #i "].facing_right", [](int n) -> double { return enemies[i].facing_right = n; } \
  }
      ENEMY(0),
      ENEMY(1),
      ENEMY(2),
      ENEMY(3),
      ENEMY(4),
#undef ENEMY
#define SHOT(i)                                                                          \
  {"shots[" #i "].active", [](int n) -> double { return shots.slot[i].active = n; }},    \
      {"shots[" #i "].x", [](int n) -> double { return shots.slot[i].x = n + 0.5f; }},   \
      {"shots[" #i "].y", [](int n) -> double { return shots.slot[i].y = n + 0.5f; }}, { \
    "shots[" #i "].layer", [](int n) -> double { return shots.slot[i].layer = n; }       \
  }
      SHOT(0),
      SHOT(1),
      SHOT(2),
      SHOT(3),
      SHOT(4),
#undef SHOT
#define WARP(key, i)                                                                            \
  {"warps." key ".exists", [](int n) -> double { return warp_points.point[i].exists = n; }},    \
      {"warps." key ".x", [](int n) -> double { return warp_points.point[i].x = n + 0.5f; }},   \
      {"warps." key ".y", [](int n) -> double { return warp_points.point[i].y = n + 0.5f; }}, { \
    "warps." key ".layer", [](int n) -> double { return warp_points.point[i].layer = n; }       \
  }
      WARP("a", 0),
      WARP("b", 1),
#undef WARP
      {"warps.charges_left", [](int n) -> double { return warp_points.charges_left = n; }},
#define TOOL(key, tool)                                                          \
  {"tools." key ".carried", [](int n) -> double { return tool.carried = n; }},   \
      {"tools." key ".on_map", [](int n) -> double { return tool.on_map = n; }}, \
      {"tools." key ".x", [](int n) -> double { return tool.x = n + 0.5f; }},    \
      {"tools." key ".y", [](int n) -> double { return tool.y = n + 0.5f; }}, {  \
    "tools." key ".layer", [](int n) -> double { return tool.layer = n; }        \
  }
      TOOL("warp", warp_tool),
      TOOL("shot", shot_tool),
#undef TOOL
  };
  // Every record is zeroed first. A field that no case sets then stays 0, and the scan at the end
  // catches it.
  scene = 0;
  progress = {};
  round_state = {};
  std::memset(TileMap, ' ', sizeof TileMap);
  player = {};
  for (EnemyState& enemy : enemies) enemy = {};
  shots = {};
  warp_points = {};
  warp_tool = shot_tool = {};
  std::vector<double> values;
  // Case i stores i + 1, so each value is distinct and non-zero. For example, player.x is case
  // index 9 and stores 10.5, so a read from a neighbouring member returns the wrong number.
  for (size_t i = 0; i < std::size(cases); ++i)
    values.push_back(cases[i].set(static_cast<int>(i) + 1));

  std::string line;
  AppendTraceFrame(line, kFrame);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    TraceFieldRef ref;
    ASSERT_TRUE(ParseTraceField(cases[i].name, &ref));
    // Doubles are compared exactly. Values like 10.5 are exact in a float, so both the record read
    // and the nine-digit written text must equal them.
    EXPECT_EQ(ReadTraceField(ref, kFrame), values[i]);
    const std::string written(ValueAt(line, cases[i].name));
    ASSERT_FALSE(written.empty()) << line;
    EXPECT_EQ(std::stod(written), values[i]) << line;
  }
  // A number the trace writes but no case sets is still zero.
  for (size_t colon = line.find(':'); colon != std::string::npos;
       colon = line.find(':', colon + 1)) {
    // The two characters after a colon are "0," or "0}" only for a zero scalar. Nested objects and
    // arrays start with '{' or '[', and values like 10.5 begin with other digits, so neither can
    // match.
    const std::string_view value = std::string_view(line).substr(colon + 1, 2);
    EXPECT_TRUE(value != "0," && value != "0}")
        << "a field no case sets, at " << line.substr(0, colon);
  }
}

TEST(TraceFields, BadNamesAreRefused) {
  const char* const names[] = {
      "",
      "x",
      "player",
      "player.",
      "player.nope",
      "enemies.x",
      "enemies[].x",
      "enemies[5].x",
      "enemies[-1].x",
      "enemies[1]x",
      "enemies[1",
      "shots[a].x",
      "player[0].x",
      "warps.c.x",
      "warps.a",
      "warps.a.charges_left",
      "tools.warp",
      "tools.x",
      "frame.x",
      "sounds",
      "texts",
      "Frame",
      " frame",
      "enemies[0].active.x",
  };
  // Names must match exactly, with an index in brackets only on traced arrays and no trailing
  // parts. sounds and texts appear in the line but are not readable fields.
  for (const char* name : names) {
    TraceFieldRef ref;
    EXPECT_FALSE(ParseTraceField(name, &ref)) << name;
  }
}

}  // namespace
