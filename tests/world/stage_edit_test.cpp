// SPDX-License-Identifier: GPL-3.0-or-later
// The stage being edited: painting, the pieces a stage holds one of, fills, layer copies,
// undo and redo past a hundred steps, and the rules marked as they break.
#include "world/stage_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int Count(char tile) {
  int count = 0;
  for (const char cell : StageEdit.stage.layers) count += cell == tile;
  return count;
}

class StageEditTest : public ::testing::Test {
 protected:
  // StageEdit is one shared global, so each test starts from a fresh new stage. Without this, a
  // test would see the previous test's edits and undo history.
  void SetUp() override { NewEditStage(); }
};

TEST_F(StageEditTest, NewStageKeepsEveryRuleAndWritesBackAsItWasRead) {
  EXPECT_TRUE(StageEdit.rules_kept);
  EXPECT_EQ(Count(TILE_START), 1);
  EXPECT_EQ(Count(TILE_GOAL), 1);
  EXPECT_EQ(EditTileAt(0, 0, 0), TILE_WALL);
  EXPECT_EQ(EditTileAt(1, 7, 17), TILE_EMPTY);
  EXPECT_EQ(EditTileAt(2, 0, 0), '\0');
  EXPECT_EQ(EditTileAt(0, MAP_ROWS, 0), '\0');

  // Edited, written and read again, the file is the same bytes.
  PaintEditCell(5, 5, EDIT_TOOL_COIN);
  std::strcpy(StageEdit.info.title, "Round Trip");
  char first[4096], second[4096];
  // Returns the number of bytes written. Writing what was parsed back and comparing the two byte
  // strings shows that any field the parser drops or alters.
  const long length = WriteStage(StageEdit.stage, StageEdit.info, first, sizeof first);
  ASSERT_GT(length, 0);
  StageRecord read;
  StageInfo info;
  StageFileError error;
  ASSERT_TRUE(ParseStage(first, length, &read, &info, &error)) << error.what;
  ASSERT_EQ(WriteStage(read, info, second, sizeof second), length);
  EXPECT_EQ(std::string(first, length), std::string(second, length));
}

TEST_F(StageEditTest, PiecesAStageHoldsOneOfMoveAndOthersPile) {
  // A new stage already holds one start and one goal. Start, warp and shot stay at one because
  // painting a second cell moves the piece. Goals pile onto the existing one, so two paints give
  // 3. Coins and enemies start at none, so two paints give 2.
  const struct {
    int tool;
    char tile;
    int expected;  // of that tile after painting it at two cells
  } cases[] = {
      {EDIT_TOOL_START, TILE_START, 1},    {EDIT_TOOL_WARP, TILE_WARP_TOOL, 1},
      {EDIT_TOOL_SHOT, TILE_SHOT_TOOL, 1}, {EDIT_TOOL_GOAL, TILE_GOAL, 3},
      {EDIT_TOOL_COIN, TILE_COIN, 2},      {EDIT_TOOL_ENEMY, TILE_ENEMY, 2},
  };
  for (const auto& c : cases) {
    NewEditStage();
    EXPECT_TRUE(PaintEditCell(4, 4, c.tool));
    // The second paint goes on the back layer, so the single pieces must move across layers, not
    // only within one.
    StageEdit.layer = 1;
    EXPECT_TRUE(PaintEditCell(6, 8, c.tool));
    // Painting a cell with the tile it already holds returns false, which is how a caller tells
    // that nothing changed.
    EXPECT_FALSE(PaintEditCell(6, 8, c.tool)) << "the same tile again changes nothing";
    EXPECT_EQ(Count(c.tile), c.expected) << c.tile;
    EXPECT_EQ(EditTileAt(1, 6, 8), c.tile);
  }
}

TEST_F(StageEditTest, FillCoversTheRectangleFromEitherCorner) {
  // Arguments are row, column, row, column, given from the far corner first. Row 9, column 12 to
  // row 7, column 10 still fills rows 7..9 and columns 10..12. The loops also check that a
  // one-cell ring around it stays empty.
  FillEditRect(9, 12, 7, 10, EDIT_TOOL_WALL);
  for (int row = 6; row <= 10; ++row) {
    for (int column = 9; column <= 13; ++column) {
      const bool inside = row >= 7 && row <= 9 && column >= 10 && column <= 12;
      EXPECT_EQ(EditTileAt(0, row, column), inside ? TILE_WALL : TILE_EMPTY)
          << row << "," << column;
    }
  }
  // A start cannot be a rectangle: it goes where the rectangle was closed.
  FillEditRect(2, 2, 4, 4, EDIT_TOOL_START);
  // One start means the old one at the new stage's start cell was removed, leaving only the second
  // corner's.
  EXPECT_EQ(Count(TILE_START), 1);
  EXPECT_EQ(EditTileAt(0, 4, 4), TILE_START);
}

TEST_F(StageEditTest, LayerCopyKeepsOneStartAndOneOfEachTool) {
  PaintEditCell(5, 5, EDIT_TOOL_WARP);
  PaintEditCell(6, 6, EDIT_TOOL_COIN);
  PaintEditCell(7, 7, EDIT_TOOL_WALL);
  // Copies the front layer's tiles onto the back. The coin and wall are copied, but the warp tool
  // stays only on the front and the start is not doubled.
  CopyEditLayer();
  EXPECT_EQ(EditTileAt(1, 6, 6), TILE_COIN);
  EXPECT_EQ(EditTileAt(1, 7, 7), TILE_WALL);
  EXPECT_EQ(EditTileAt(1, 5, 5), TILE_EMPTY);
  EXPECT_EQ(Count(TILE_WARP_TOOL), 1);
  EXPECT_EQ(Count(TILE_START), 1);
  EXPECT_TRUE(StageEdit.rules_kept);
}

TEST_F(StageEditTest, UndoAndRedoReachBackMoreThanAHundredSteps) {
  const StageRecord start = StageEdit.stage;
  for (int step = 0; step < 120; ++step) {
    BeginEditStep();
    // Rows 1..4 and columns 1..33 give 120 distinct cells (step 33 goes to row 2, column 1), so
    // every step changes something and adds one undo entry.
    PaintEditCell(1 + step / 33, 1 + step % 33, EDIT_TOOL_COIN);
  }
  const StageRecord painted = StageEdit.stage;
  for (int step = 0; step < 120; ++step) ASSERT_TRUE(UndoEdit()) << step;
  // memcmp covers the whole record, header and terminator included, not only the tiles.
  EXPECT_EQ(std::memcmp(&StageEdit.stage, &start, sizeof start), 0);
  EXPECT_FALSE(UndoEdit());
  for (int step = 0; step < 120; ++step) ASSERT_TRUE(RedoEdit()) << step;
  EXPECT_EQ(std::memcmp(&StageEdit.stage, &painted, sizeof painted), 0);
  EXPECT_FALSE(RedoEdit());

  // A new step after an undo drops what could have been redone.
  UndoEdit();
  BeginEditStep();
  PaintEditCell(12, 30, EDIT_TOOL_WALL);
  EXPECT_FALSE(RedoEdit());

  // Past the history's length the oldest steps go; every kept one still undoes.
  for (int step = 0; step < EDIT_HISTORY + 10; ++step) {
    BeginEditStep();
    PaintEditCell(13, 1 + step % 33, step % 2 ? EDIT_TOOL_COIN : EDIT_TOOL_WALL);
  }
  int undone = 0;
  while (UndoEdit()) ++undone;
  // Only EDIT_HISTORY undos succeed, out of EDIT_HISTORY+10 newer steps plus all earlier ones, so
  // only the newest EDIT_HISTORY steps are kept.
  EXPECT_EQ(undone, EDIT_HISTORY);
}

TEST_F(StageEditTest, BrokenRulesAreFoundWithTheirTile) {
  const struct {
    const char* what;
    void (*edit)();
    // Where the break is reported; a missing piece has no cell, so it reports -1 for row and
    // column.
    int rule, layer, row, column;
  } cases[] = {
      {"the start erased", [] { PaintEditCell(MAP_ROWS - 2, 2, EDIT_TOOL_ERASE); }, RULE_NO_START,
       0, -1, -1},
      {"the goal erased", [] { PaintEditCell(MAP_ROWS - 2, MAP_COLUMNS - 3, EDIT_TOOL_ERASE); },
       RULE_NO_GOAL, 0, -1, -1},
      {"a sixth enemy",
       [] {
         // Six enemies on the back layer at row 4, columns 3..8; the break is reported at column
         // 8, where the sixth went.
         StageEdit.layer = 1;
         for (int column = 3; column < 9; ++column) PaintEditCell(4, column, EDIT_TOOL_ENEMY);
       },
       RULE_TOO_MANY_ENEMIES, 1, 4, 8},
  };
  for (const auto& c : cases) {
    NewEditStage();
    // Each case starts from a new stage, whose front layer has its start at row MAP_ROWS-2, column
    // 2 and its goal at row MAP_ROWS-2, column MAP_COLUMNS-3.
    c.edit();
    EXPECT_FALSE(StageEdit.rules_kept) << c.what;
    EXPECT_EQ(StageEdit.rule_break.rule, c.rule) << c.what;
    EXPECT_EQ(StageEdit.rule_break.layer, c.layer) << c.what;
    EXPECT_EQ(StageEdit.rule_break.row, c.row) << c.what;
    EXPECT_EQ(StageEdit.rule_break.column, c.column) << c.what;
  }
}

TEST_F(StageEditTest, SettingsStayWithinWhatTheFileHolds) {
  // 60 is above the warp-pair limit and -3 is below zero. Both are clamped to the nearest allowed
  // value rather than refused, and the stage is still marked changed.
  SetEditSettings(OBJECTIVE_BOTH, 60, -3);
  EXPECT_EQ(StageEdit.stage.objective, OBJECTIVE_BOTH);
  EXPECT_EQ(StageEdit.stage.warp_pairs, STAGE_MAX_WARP_PAIRS);
  EXPECT_EQ(StageEdit.stage.shot_charges, 0);
  EXPECT_TRUE(StageEdit.changed);
}

}  // namespace
