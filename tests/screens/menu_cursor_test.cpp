// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/menu_cursor.h"

#include <gtest/gtest.h>

namespace {

// One frame of cursor input. The cursor starts at `cursor` among `count` entries. want_presses
// counts the keys held, so holding both keys counts 2 even when the cursor ends where it started.
struct StepCase {
  const char* name;
  int32_t cursor;
  bool back;
  bool forward;
  int32_t count;
  int32_t want_cursor;
  int32_t want_presses;
};

// Forward off the last entry wraps to 0, and back off the first wraps to count - 1: with five
// entries, 4 goes to 0 and 0 goes to 4. Back and forward together leave the cursor in place.
TEST(MenuCursorTest, StepMovesOneEntryPerKeyAndWrapsAtBothEnds) {
  const StepCase cases[] = {
      {"nothing pressed", 3, false, false, 5, 3, 0},
      {"forward", 2, false, true, 5, 3, 1},
      {"back", 2, true, false, 5, 1, 1},
      {"forward off the last", 4, false, true, 5, 0, 1},
      {"back off the first", 0, true, false, 5, 4, 1},
      {"both on the first", 0, true, true, 5, 0, 2},
      {"both on the last", 4, true, true, 5, 4, 2},
      {"one entry, forward", 0, false, true, 1, 0, 1},
      {"one entry, back", 0, true, false, 1, 0, 1},
      {"one entry, both", 0, true, true, 1, 0, 2},
      {"key configuration's last row", 16, false, true, 17, 0, 1},
  };
  // SCOPED_TRACE puts the case name on any failure inside this loop.
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CursorStep step = StepCursor(c.cursor, c.back, c.forward, c.count);
    EXPECT_EQ(step.cursor, c.want_cursor);
    EXPECT_EQ(step.presses, c.want_presses);
  }
}

// Free mode wraps only after its column jumps, which can leave the cursor a column away.
TEST(MenuCursorTest, WrapBringsAnyOverrunToTheOtherEnd) {
  // With 15 entries, any cursor past the end goes to 0 and any cursor below 0 goes to 14. The case
  // 20 gives 0, not 20 mod 15 = 5, so an overrun is not reduced by modulo.
  const struct {
    int32_t cursor;
    int32_t want;
  } cases[] = {{-1, 14}, {15, 0}, {20, 0}, {0, 0}, {14, 14}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(WrapCursor(c.cursor, 15), c.want) << c.cursor;
}

// The prompt has two choices, 0 and 1. Moving forward from 1 wraps to 0, and moving back from 0
// wraps to 1.
struct PromptCase {
  const char* name;
  int32_t choice;
  PromptKeys keys;  // back, forward, ok, cancel
  PromptCancel cancel;
  PromptStep want;  // choice, cursor presses, cancelled, answered
};

// OK answers with the choice as moved in the same frame. How Cancel is handled depends on the
// PromptCancel mode: under PROMPT_CANCEL_IGNORED, cancelled stays false. When Cancel and OK come
// in one frame, both flags are set, and the caller decides which one wins.
TEST(MenuCursorTest, PromptMovesWrapsAndAnswers) {
  const PromptCase cases[] = {
      {"nothing pressed",
       1,
       {false, false, false, false},
       PROMPT_CANCEL_CLOSES,
       {1, 0, false, false}},
      {"forward", 0, {false, true, false, false}, PROMPT_CANCEL_IGNORED, {1, 1, false, false}},
      {"forward wraps",
       1,
       {false, true, false, false},
       PROMPT_CANCEL_IGNORED,
       {0, 1, false, false}},
      {"back wraps", 0, {true, false, false, false}, PROMPT_CANCEL_IGNORED, {1, 1, false, false}},
      {"both stay", 1, {true, true, false, false}, PROMPT_CANCEL_IGNORED, {1, 2, false, false}},
      {"OK answers the moved choice",
       0,
       {false, true, true, false},
       PROMPT_CANCEL_IGNORED,
       {1, 1, false, true}},
      {"Cancel closes", 1, {false, false, false, true}, PROMPT_CANCEL_CLOSES, {1, 0, true, false}},
      {"Cancel ignored",
       1,
       {false, false, false, true},
       PROMPT_CANCEL_IGNORED,
       {1, 0, false, false}},
      {"Cancel and OK together",
       0,
       {false, false, true, true},
       PROMPT_CANCEL_CLOSES,
       {0, 0, true, true}},
  };
  // The four outputs are checked separately, so a failure names the field that differs.
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PromptStep step = StepYesNoPrompt(c.choice, c.keys, c.cancel);
    EXPECT_EQ(step.choice, c.want.choice);
    EXPECT_EQ(step.cursor_presses, c.want.cursor_presses);
    EXPECT_EQ(step.cancelled, c.want.cancelled);
    EXPECT_EQ(step.answered, c.want.answered);
  }
}

}  // namespace
