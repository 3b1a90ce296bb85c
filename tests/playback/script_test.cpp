// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = ScriptStep::Kind;

// Tests ParseScript, which turns script text into ScriptStep records, and Compare. A counted line
// holds a frame count, then keys, an optional @x,y pointer position, mouse buttons L and R, and
// pad: controls. An until line holds FIELD OP VALUE, an optional max frame limit and the same
// inputs. Errors come back in ScriptError with the 1-based line number and a message. ParseOne
// expects exactly one step and returns a default step when there is none, so later checks fail
// instead of indexing an empty vector.
ScriptStep ParseOne(const std::string& line) {
  std::vector<ScriptStep> steps;
  ScriptError error;
  EXPECT_TRUE(ParseScript(line, &steps, &error)) << line << ": " << error.message;
  EXPECT_EQ(steps.size(), 1u) << line;
  return steps.empty() ? ScriptStep() : steps[0];
}

// One expected counted step. mouse_x and mouse_y are checked only when moves_mouse is set. buttons
// is a bit set with L as 1 and R as 2, so "L R" gives 3.
struct CountedCase {
  const char* line;
  int64_t frames;
  std::vector<uint8_t> keys;
  bool moves_mouse;
  int mouse_x, mouse_y;
  int buttons;
};

TEST(ScriptParse, CountedLines) {
  const CountedCase cases[] = {
      {"10", 10, {}, false, 0, 0, 0},
      {"3 Z ← Space", 3, {44, 203, 57}, false, 0, 0, 0},
      {"2 Right dik:0x2C dik:30", 2, {205, 44, 30}, false, 0, 0, 0},
      {"5 @100,200 L R", 5, {}, true, 100, 200, 3},
      {"1 R Z @0,479", 1, {44}, true, 0, 479, 2},
      {"0 @5,-7", 0, {}, true, 5, -7, 0},
      {"  7\tZ   # jump over the gap", 7, {44}, false, 0, 0, 0},
      // A bare L or R is a mouse button; the letter keys are written with their codes.
      {"4 L", 4, {}, false, 0, 0, 1},
      {"4 dik:38 dik:19", 4, {38, 19}, false, 0, 0, 0},
      // "@" alone is the key of that name, not a pointer position.
      {"1 @ ,", 1, {145, 51}, false, 0, 0, 0},
  };
  // Keys must keep their written order, as {44, 203, 57} shows. Extra spaces, tabs and a trailing
  // # comment must not change the step.
  for (const CountedCase& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptStep step = ParseOne(c.line);
    EXPECT_EQ(step.kind, Kind::kFrames);
    EXPECT_EQ(step.frames, c.frames);
    EXPECT_EQ(step.keys, c.keys);
    EXPECT_EQ(step.moves_mouse, c.moves_mouse);
    if (c.moves_mouse) {
      EXPECT_EQ(step.mouse_x, c.mouse_x);
      EXPECT_EQ(step.mouse_y, c.mouse_y);
    }
    EXPECT_EQ(step.buttons, c.buttons);
  }
}

// One expected until step. value is the parsed right-hand side as a double, with true read as 1
// and false as 0. max_frames falls back to kDefaultUntilLimit when no max is written.
struct UntilCase {
  const char* line;
  const char* field;
  CompareOp op;
  double value;
  int64_t max_frames;
  std::vector<uint8_t> keys;
  int buttons;
};

TEST(ScriptParse, UntilLines) {
  const UntilCase cases[] = {
      {"until scene == 2", "scene", CompareOp::kEqual, 2, kDefaultUntilLimit, {}, 0},
      {"until player.x >= 120.5 max 300 Right",
       "player.x",
       CompareOp::kGreaterEqual,
       120.5,
       300,
       {205},
       0},
      {"until enemies[4].active != true Z",
       "enemies[4].active",
       CompareOp::kNotEqual,
       1,
       kDefaultUntilLimit,
       {44},
       0},
      {"until round_timer < -3e2 max 10 @320,240 L",
       "round_timer",
       CompareOp::kLess,
       -300,
       10,
       {},
       1},
      {"until warps.b.exists <= false",
       "warps.b.exists",
       CompareOp::kLessEqual,
       0,
       kDefaultUntilLimit,
       {},
       0},
      {"until tools.shot.carried > 0 max 1",
       "tools.shot.carried",
       CompareOp::kGreater,
       0,
       1,
       {},
       0},
      {"until frame == +40 # wait", "frame", CompareOp::kEqual, 40, kDefaultUntilLimit, {}, 0},
  };
  for (const UntilCase& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptStep step = ParseOne(c.line);
    EXPECT_EQ(step.kind, Kind::kUntil);
    TraceFieldRef field;
    // The expected field comes from ParseTraceField, not from literal numbers. So the check is
    // that the step names the same field and element index as the standalone parser gives.
    ASSERT_TRUE(ParseTraceField(c.field, &field));
    EXPECT_EQ(step.field.field, field.field);
    EXPECT_EQ(step.field.element, field.element);
    EXPECT_EQ(step.op, c.op);
    // Exact equality is sound because every expected value here, such as 120.5 or -300, is exactly
    // representable as a double.
    EXPECT_EQ(step.value, c.value);
    EXPECT_EQ(step.max_frames, c.max_frames);
    EXPECT_EQ(step.keys, c.keys);
    EXPECT_EQ(step.buttons, c.buttons);
  }
}

// Every traced name must parse. Array names use indexes from 0 to 4, and enemies[5] is refused in
// the bad-line cases.
TEST(ScriptParse, EveryTraceFieldNameIsAccepted) {
  const char* const names[] = {"frame",
                               "scene",
                               "round",
                               "lives",
                               "clear_streak",
                               "miss_count",
                               "free_mode",
                               "round_timer",
                               "coins_left",
                               "player.x",
                               "player.y",
                               "player.layer",
                               "player.scroll_x",
                               "player.vertical_speed",
                               "player.airborne",
                               "player.crouching",
                               "player.facing_right",
                               "player.goal_open",
                               "player.killed",
                               "player.stuck_in_wall",
                               "player.time_over",
                               "player.gave_up",
                               "player.hands_full",
                               "player.anim_column",
                               "player.anim_row",
                               "enemies[0].dying",
                               "enemies[1].x",
                               "enemies[2].y",
                               "enemies[3].layer",
                               "enemies[4].facing_right",
                               "shots[0].active",
                               "shots[4].x",
                               "shots[1].y",
                               "shots[2].layer",
                               "warps.a.x",
                               "warps.a.y",
                               "warps.a.layer",
                               "warps.charges_left",
                               "tools.warp.on_map",
                               "tools.warp.x",
                               "tools.warp.y",
                               "tools.warp.layer"};
  for (const char* name : names) {
    TraceFieldRef ref;
    EXPECT_TRUE(ParseTraceField(name, &ref)) << name;
  }
}

// A bad line and a piece its error message must contain. Matching a piece leaves the rest of the
// wording free to change.
struct BadCase {
  const char* line;
  const char* message_part;
};

TEST(ScriptParse, PadControlsAsSdlNamesThem) {
  // Pad tokens use the lowercase SDL controller names. Each button sets the bit at
  // KitPadButtonFromName's index in pad_buttons. Each named axis stores its value in pad_axes, and
  // the axes not named stay 0.
  const ScriptStep step = ParseOne("4 pad:a pad:dpup Z pad:leftx=-32768 pad:righttrigger=32767");
  EXPECT_EQ(step.frames, 4);
  EXPECT_TRUE(step.uses_pad);
  EXPECT_EQ(step.keys, std::vector<uint8_t>{44});
  EXPECT_EQ(step.pad_buttons,
            (1u << KitPadButtonFromName("a")) | (1u << KitPadButtonFromName("dpup")));
  for (int axis = 0; axis < KIT_PAD_AXIS_COUNT; ++axis) {
    const std::string name = KitPadAxisName(axis);
    // Sticks accept the full signed 16-bit range and triggers only 0..32767, as the error cases
    // below require; here each extreme is used once.
    const int expected = name == "leftx" ? -32768 : name == "righttrigger" ? 32767 : 0;
    EXPECT_EQ(step.pad_axes[axis], expected) << name;
  }
  // uses_pad follows from any pad: token, on counted and until lines alike.
  EXPECT_FALSE(ParseOne("4 Z").uses_pad);
  EXPECT_TRUE(ParseOne("until scene == 2 pad:start").uses_pad);
  // A recording's note that the pad was used last plugs no pad in.
  const ScriptStep noted = ParseOne("3 Z padlast");
  EXPECT_TRUE(noted.pad_last);
  EXPECT_FALSE(noted.uses_pad);
  EXPECT_FALSE(ParseOne("3 Z").pad_last);
}

TEST(ScriptParse, BadLinesNameTheirLineAndFault) {
  // Frame counts must be non-negative integers, and an 11-digit count is refused as too large.
  // Anything after a key is read as another key, so max must come straight after the value. A
  // lowercase l is neither a key nor a button.
  const BadCase cases[] = {
      {"x", "expected a frame count"},
      {"-1 Z", "expected a frame count"},
      {"1.5 Z", "expected a frame count"},
      {"99999999999 Z", "expected a frame count"},
      {"3 Foo", "unknown key 'Foo'"},
      {"3 space", "did you mean 'Space'"},
      {"3 dik:256", "unknown key 'dik:256'"},
      {"3 l", "unknown key 'l'"},
      {"3 @1,2 @3,4", "more than one mouse position"},
      {"3 @12", "bad mouse position"},
      {"3 @a,b", "bad mouse position"},
      {"3 @1,2,3", "bad mouse position"},
      {"3 @9999999,0", "bad mouse position"},
      {"until scene", "expected: until FIELD OP VALUE"},
      {"until", "expected: until FIELD OP VALUE"},
      {"until nothing == 1", "unknown field 'nothing'"},
      {"until player == 1", "unknown field"},
      {"until enemies[5].x > 0", "unknown field"},
      {"until enemies[].x > 0", "unknown field"},
      {"until enemies.x > 0", "unknown field"},
      {"until player.x[1] > 0", "unknown field"},
      {"until scene = 1", "unknown comparison '='"},
      {"until scene =< 1", "unknown comparison"},
      {"until scene == x", "bad value 'x'"},
      {"until scene == nan", "bad value"},
      {"until scene == inf", "bad value"},
      {"until scene == 1 max 0", "'max' needs a frame count"},
      {"until scene == 1 max", "'max' needs a frame count"},
      {"until scene == 1 max -4", "'max' needs a frame count"},
      {"until scene == 1 Z max 5", "unknown key 'max'"},
      {"3 pad:foo", "unknown pad button 'pad:foo'"},
      {"3 pad:A", "unknown pad button"},
      {"3 pad:", "unknown pad button"},
      {"3 pad:leftx", "needs a value"},
      {"3 pad:a=1", "unknown pad axis 'pad:a=1'"},
      {"3 pad:leftx=32768", "expected -32768..32767"},
      {"3 pad:leftx=", "bad value"},
      {"3 pad:leftx=1.5", "bad value"},
      {"3 pad:righttrigger=-1", "expected 0..32767"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The bad line comes third, after a comment and a good line.
    const std::string text = std::string("# warm-up\n10 Z\n") + c.line + "\n20\n";
    std::vector<ScriptStep> steps;
    ScriptError error;
    // ASSERT stops this case if the parse succeeds, because error would then hold nothing to
    // check.
    ASSERT_FALSE(ParseScript(text, &steps, &error));
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find(c.message_part), std::string::npos) << error.message;
  }
}

TEST(ScriptParse, LineNumbersCountEveryLine) {
  std::vector<ScriptStep> steps;
  ScriptError error;
  // Byte-order mark, CRLF ends, blank and comment-only lines, no final line end.
  ASSERT_TRUE(ParseScript("\xEF\xBB\xBF# title\r\n\r\n10 Z\r\n   # note\r\nuntil scene == 1\r\n5",
                          &steps, &error))
      << error.message;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].keys, std::vector<uint8_t>{44});
  EXPECT_EQ(steps[1].line, 5);
  // condition keeps the text after until without the CR of the CRLF end, so a stray \r here would
  // fail the match.
  EXPECT_EQ(steps[1].condition, "scene == 1");
  EXPECT_EQ(steps[2].line, 6);
  EXPECT_EQ(steps[2].frames, 5);
}

TEST(ScriptParse, EmptyAndCommentOnlyScriptsHaveNoSteps) {
  for (const char* text : {"", "\n\n", "# nothing to do\n   \n"}) {
    // steps starts with one element, so the test shows that ParseScript clears its output rather
    // than only appending to it.
    std::vector<ScriptStep> steps(1);
    ScriptError error;
    EXPECT_TRUE(ParseScript(text, &steps, &error));
    EXPECT_TRUE(steps.empty());
  }
}

TEST(ScriptParse, NulByteIsAnError) {
  std::vector<ScriptStep> steps;
  ScriptError error;
  EXPECT_FALSE(ParseScript(std::string("10\n5 Z\0X\n", 9), &steps, &error));
  EXPECT_EQ(error.line, 2);
}

TEST(ScriptCompare, EveryOperator) {
  struct Case {
    CompareOp op;
    bool less, equal, greater;
  };
  const Case cases[] = {
      {CompareOp::kEqual, false, true, false},   {CompareOp::kNotEqual, true, false, true},
      {CompareOp::kLess, true, false, false},    {CompareOp::kLessEqual, true, true, false},
      {CompareOp::kGreater, false, false, true}, {CompareOp::kGreaterEqual, false, true, true},
  };
  // Comparing 1, 2 and 3 against 2 gives each operator its less, equal and greater result in turn.
  for (const Case& c : cases) {
    EXPECT_EQ(Compare(1, c.op, 2), c.less);
    EXPECT_EQ(Compare(2, c.op, 2), c.equal);
    EXPECT_EQ(Compare(3, c.op, 2), c.greater);
  }
}

}  // namespace
