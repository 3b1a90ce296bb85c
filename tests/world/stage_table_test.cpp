// SPDX-License-Identifier: GPL-3.0-or-later
// Every stage keeps the layout contract round setup and the tools rely on: headers,
// markers, coin counts, closed borders except the intended openings, and the two
// stages that must match the design document byte for byte.
#include "world/stage_table.h"
#include "world/tile_map.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// The -1 defaults mean "no such cell"; kNone and the unused enemy entries read that way.
struct Cell {
  int layer = -1;
  int row = -1;
  int column = -1;
};

// A rectangle of border cells that is meant to be open.
struct Opening {
  // Row and column ranges are inclusive. A single cell has first equal to last; a whole edge spans
  // 0 to MAP_ROWS-1 or MAP_COLUMNS-1.
  int layer;
  int first_row, last_row;
  int first_column, last_column;
};

struct StageExpectation {
  // Compared with the record's header fields as plain numbers.
  int objective, warp_pairs, shot_charges;
  int coins[LAYER_COUNT];
  Cell start, goal;
  Cell warp_tool, shot_tool;  // layer -1: the stage has none
  // Must equal the enemy tiles on both layers together; only the first enemy_count entries of
  // enemies are read.
  int enemy_count;
  Cell enemies[5];
  // Only the first opening_count openings are read. Every border cell outside them must be a wall.
  int opening_count;
  Opening openings[6];
  // The one cell, if any, that floats over the void on purpose: a goal touched by
  // switching over it or falling through it, or a coin grabbed in the air.
  Cell floating;
};

// All fields -1, so a marker given kNone is expected to be absent from both layers.
constexpr Cell kNone{};
constexpr int kFront = 0;
constexpr int kBack = 1;

// clang-format off
const StageExpectation kExpected[STAGE_COUNT] = {
  /* 1 */ {0, 0, 0, {2, 4}, {kFront, 3, 1}, {kBack, 13, 33}, kNone, kNone, 0, {}, 0, {}, kNone},
  /* 2 */ {0, 0, 0, {3, 2}, {kFront, 13, 1}, {kFront, 13, 33}, kNone, kNone, 0, {}, 0, {}, kNone},
  /* 3 */ {0, 0, 0, {5, 2}, {kFront, 13, 1}, {kBack, 4, 1}, kNone, kNone, 0, {}, 0, {}, kNone},
  /* 4 */ {0, 0, 0, {4, 3}, {kFront, 6, 6}, {kFront, 6, 7}, kNone, kNone,
           3, {{kFront, 4, 25}, {kFront, 13, 10}, {kBack, 13, 29}}, 0, {}, kNone},
  /* 5 */ {1, 0, 0, {0, 0}, {kBack, 13, 1}, {kFront, 5, 28}, kNone, {kBack, 6, 10},
           5, {{kFront, 5, 6}, {kFront, 10, 17}, {kFront, 13, 30}, {kBack, 7, 21}, {kBack, 13, 13}},
           0, {}, kNone},
  /* 6 */ {0, 0, 0, {3, 2}, {kFront, 3, 1}, {kBack, 6, 33}, kNone, kNone,
           4, {{kBack, 6, 12}, {kBack, 6, 24}, {kBack, 13, 11}, {kBack, 13, 21}}, 0, {}, kNone},
  /* 7 */ {0, 0, 0, {3, 1}, {kFront, 13, 9}, {kBack, 13, 28}, kNone, kNone, 0, {},
           6, {{kBack, 0, 0, 0, 34}, {kBack, 0, 14, 0, 0}, {kBack, 0, 14, 34, 34},
               {kBack, 14, 14, 0, 9}, {kBack, 14, 14, 25, 25}, {kBack, 14, 14, 31, 34}}, kNone},
  /* 8 */ {1, 0, 0, {0, 0}, {kFront, 13, 1}, {kBack, 13, 17}, kNone, {kFront, 4, 7},
           4, {{kBack, 4, 20}, {kBack, 8, 12}, {kBack, 8, 32}, {kBack, 13, 21}},
           2, {{kFront, 0, 0, 16, 18}, {kFront, 14, 14, 16, 18}}, kNone},
  /* 9 */ {0, 0, 0, {3, 3}, {kFront, 8, 4}, {kBack, 13, 32}, kNone, kNone, 0, {},
           2, {{kFront, 0, 14, 0, 34}, {kBack, 0, 14, 0, 34}}, {kBack, 13, 32}},
  /* 10 */ {2, 0, 0, {3, 2}, {kFront, 3, 1}, {kFront, 12, 3}, kNone, {kBack, 6, 1},
            3, {{kFront, 5, 29}, {kFront, 6, 19}, {kFront, 13, 24}}, 0, {}, kNone},
  /* 11 */ {0, 0, 0, {3, 4}, {kFront, 13, 1}, {kBack, 1, 18}, {kFront, 6, 6}, kNone, 0, {}, 0, {},
            kNone},
  /* 12 */ {2, 1, 3, {1, 3}, {kFront, 13, 1}, {kFront, 6, 13}, {kBack, 6, 5}, {kFront, 13, 16},
            4, {{kFront, 6, 15}, {kFront, 10, 22}, {kFront, 13, 8}, {kBack, 6, 19}},
            2, {{kBack, 10, 14, 34, 34}, {kBack, 14, 14, 30, 34}}, {kBack, 10, 30}},
  /* 13 */ {0, 0, 0, {4, 2}, {kFront, 13, 1}, {kBack, 10, 15}, kNone, kNone, 0, {}, 0, {}, kNone},
  /* 14 */ {2, 1, 0, {4, 1}, {kFront, 12, 8}, {kBack, 2, 11}, {kBack, 5, 27}, kNone,
            1, {{kFront, 5, 17}}, 1, {{kBack, 14, 14, 17, 17}}, kNone},
  /* 15 */ {0, 0, 0, {10, 0}, {kFront, 2, 1}, {kFront, 13, 2}, kNone, kNone, 0, {},
            3, {{kBack, 0, 0, 0, 33}, {kBack, 0, 14, 0, 0}, {kBack, 14, 14, 0, 27}}, kNone},
};

// The two stages fixed by the design, row for row.
constexpr const char* kPrintedStage1[LAYER_COUNT][MAP_ROWS] = {
    {
        "###################################",
        "#                                 #",
        "#                                 #",
        "#P                                #",
        "#######                 #         #",
        "#######                 #         #",
        "#              *        ###       #",
        "#            ####       #####     #",
        "#            ####                 #",
        "#      ####  ####                 #",
        "#      ####                  *    #",
        "#    ######                #####  #",
        "#                          #####  #",
        "#                                 #",
        "###################################",
    },
    {
        "###################################",
        "#                                 #",
        "#                                 #",
        "#*                      *         #",
        "#######                 #         #",
        "#######                 #         #",
        "#                       ###       #",
        "#            ####       #####     #",
        "#       *    ####                 #",
        "#      ####  ####                 #",
        "#      ####                       #",
        "#    ######                #####  #",
        "#                          #####  #",
        "#                            *   @#",
        "###################################",
    },
};

// On the back layer, the coin at row 10, column 30 has open cells beneath it through row 14. That
// is why stage 12 names it as its floating cell and lists column 34 from row 10 and row 14 from
// column 30 as openings.
constexpr const char* kPrintedStage12[LAYER_COUNT][MAP_ROWS] = {
    {
        "###################################",
        "#                                 #",
        "#                                 #",
        "#                                 #",
        "#           #####                 #",
        "#          *#####                 #",
        "#          ##@ E#                 #",
        "#          ######                 #",
        "#                                 #",
        "#                                 #",
        "#                     E           #",
        "# #                  #####        #",
        "# #                               #",
        "#P#     E       S                 #",
        "###################################",
    },
    {
        "###################################",
        "#                                 #",
        "#                                 #",
        "#                *                #",
        "#                #                #",
        "#                #                #",
        "#    W           # E              #",
        "#   ####         ######           #",
        "#                                 #",
        "#                            ######",
        "#                            #*    ",
        "#                            #     ",
        "#                            #     ",
        "#          *                 #     ",
        "##############################     ",
    },
};
// clang-format on

char TileOf(const StageRecord& stage, int layer, int row, int column) {
  // Layers sit one after another, each row by row. Layer 1, row 13, column 33 is byte LAYER_CELLS
  // + 13*MAP_COLUMNS + 33, which with 525-cell layers 35 columns wide is byte 1013.
  return stage.layers[layer * LAYER_CELLS + row * MAP_COLUMNS + column];
}

bool IsBorder(int row, int column) {
  return row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1;
}

bool InOpening(const StageExpectation& expected, int layer, int row, int column) {
  // Any listed rectangle on the same layer covering the cell counts.
  for (int i = 0; i < expected.opening_count; ++i) {
    const Opening& o = expected.openings[i];
    if (o.layer == layer && row >= o.first_row && row <= o.last_row && column >= o.first_column &&
        column <= o.last_column) {
      return true;
    }
  }
  return false;
}

std::string Where(int stage, int layer, int row, int column) {
  // The stage is shown 1-based, as the kExpected entries are numbered; layer, row and column stay
  // 0-based.
  return "stage " + std::to_string(stage + 1) + " layer " + std::to_string(layer) + " r" +
         std::to_string(row) + " c" + std::to_string(column);
}

int CountTiles(const StageRecord& stage, char tile, int layer) {
  // Counts within one layer only; callers add both layers when a stage-wide total is needed.
  int count = 0;
  for (int cell = 0; cell < LAYER_CELLS; ++cell) {
    if (stage.layers[layer * LAYER_CELLS + cell] == tile) ++count;
  }
  return count;
}

// Checks that a marker appears exactly once, at the expected cell, or not at all.
void ExpectSingleMarker(int stage, char marker, const Cell& expected) {
  const StageRecord& record = StageTable[stage];
  // Summed over both layers, so a marker on the wrong layer or a second copy anywhere fails the
  // count even if the expected cell is right.
  const int total = CountTiles(record, marker, 0) + CountTiles(record, marker, 1);
  if (expected.layer < 0) {
    EXPECT_EQ(total, 0) << "stage " << stage + 1 << " has an unexpected '" << marker << "'";
    return;
  }
  EXPECT_EQ(total, 1) << "stage " << stage + 1 << " '" << marker << "' count";
  EXPECT_EQ(TileOf(record, expected.layer, expected.row, expected.column), marker)
      << Where(stage, expected.layer, expected.row, expected.column) << " should hold '" << marker
      << "'";
}

class StageTableTest : public ::testing::TestWithParam<int> {};

TEST(StageTableLayout, RecordsArePackedBackToBack) {
  // 3 header bytes, then two layers of 525 tiles, then the terminator make 1054. The table being
  // exactly 15 of those shows there is no padding between records.
  EXPECT_EQ(sizeof(StageRecord), 1054u);
  EXPECT_EQ(sizeof(StageTable), 15u * 1054u);
  EXPECT_EQ(offsetof(StageRecord, layers), 3u);
  EXPECT_EQ(offsetof(StageRecord, terminator), 1053u);
}

TEST_P(StageTableTest, HeaderAndTerminator) {
  const int stage = GetParam();
  const StageRecord& record = StageTable[stage];
  const StageExpectation& expected = kExpected[stage];
  EXPECT_EQ(record.objective, expected.objective);
  EXPECT_EQ(record.warp_pairs, expected.warp_pairs);
  EXPECT_EQ(record.shot_charges, expected.shot_charges);
  // Every record ends in a zero byte after its layers.
  EXPECT_EQ(record.terminator, 0);
}

TEST_P(StageTableTest, HoldsOnlyTileCharacters) {
  const int stage = GetParam();
  for (int cell = 0; cell < LAYER_COUNT * LAYER_CELLS; ++cell) {
    const char c = StageTable[stage].layers[cell];
    // A zero byte inside the layers fails here apart from IsTileCharacter.
    EXPECT_TRUE(c != '\0' && IsTileCharacter(c))
        << "stage " << stage + 1 << " byte " << cell << " is " << static_cast<int>(c);
  }
}

TEST_P(StageTableTest, MarkersSitAtTheirCells) {
  const int stage = GetParam();
  const StageExpectation& expected = kExpected[stage];
  ExpectSingleMarker(stage, TILE_START, expected.start);
  ExpectSingleMarker(stage, TILE_GOAL, expected.goal);
  ExpectSingleMarker(stage, TILE_WARP_TOOL, expected.warp_tool);
  ExpectSingleMarker(stage, TILE_SHOT_TOOL, expected.shot_tool);

  const StageRecord& record = StageTable[stage];
  // The total must match before each listed enemy is checked at its own cell.
  EXPECT_EQ(CountTiles(record, TILE_ENEMY, 0) + CountTiles(record, TILE_ENEMY, 1),
            expected.enemy_count)
      << "stage " << stage + 1 << " enemy count";
  for (int i = 0; i < expected.enemy_count; ++i) {
    const Cell& e = expected.enemies[i];
    EXPECT_EQ(TileOf(record, e.layer, e.row, e.column), TILE_ENEMY)
        << Where(stage, e.layer, e.row, e.column);
  }
}

TEST_P(StageTableTest, CoinCountsPerLayer) {
  const int stage = GetParam();
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    EXPECT_EQ(CountTiles(StageTable[stage], TILE_COIN, layer), kExpected[stage].coins[layer])
        << "stage " << stage + 1 << " layer " << layer;
  }
}

// A gap in a border lets the character or an enemy fall out of the stage, so every
// border cell is a wall unless the stage opens it on purpose, and every intended
// opening really is open.
TEST_P(StageTableTest, BordersClosedExceptTheOpenings) {
  const int stage = GetParam();
  const StageExpectation& expected = kExpected[stage];
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        // Interior cells are not checked here.
        if (!IsBorder(row, column)) continue;
        const bool wall = TileOf(StageTable[stage], layer, row, column) == TILE_WALL;
        // A listed opening that holds a wall fails too, so the openings list cannot drift from the
        // map in either direction.
        if (InOpening(expected, layer, row, column)) {
          EXPECT_FALSE(wall) << Where(stage, layer, row, column) << " should be open";
        } else {
          EXPECT_TRUE(wall) << Where(stage, layer, row, column) << " should be a wall";
        }
      }
    }
  }
}

// Markers and coins must be somewhere the character can stand or pass: never walled
// in on all four sides, and (except goals floating over the void on purpose) with a
// floor close enough below to land on.
TEST_P(StageTableTest, MarkersAndCoinsAreNotWalledInOrFloating) {
  const int stage = GetParam();
  const StageRecord& record = StageTable[stage];
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        const char tile = TileOf(record, layer, row, column);
        // Only coins, enemies and the markers reach the checks; empty and wall cells are skipped.
        if (tile == TILE_EMPTY || tile == TILE_WALL) continue;
        // Cells outside the map do not count as wall, so a tile on the map's edge is never walled
        // in by the outside.
        auto wall = [&](int r, int c) {
          return r >= 0 && r < MAP_ROWS && c >= 0 && c < MAP_COLUMNS &&
                 TileOf(record, layer, r, c) == TILE_WALL;
        };
        EXPECT_FALSE(wall(row - 1, column) && wall(row + 1, column) && wall(row, column - 1) &&
                     wall(row, column + 1))
            << Where(stage, layer, row, column) << " '" << tile << "' is walled in";
        const Cell& floating = kExpected[stage].floating;
        // Only the floor check is skipped for the one listed floating cell; it is still checked
        // for being walled in.
        if (floating.layer == layer && floating.row == row && floating.column == column) continue;
        bool floor = false;
        // Up to four rows below, stopping at the last row: a tile at row 10 checks rows 11..14,
        // one at row 13 only row 14. A tile on row 14 checks none and fails unless it is the
        // floating cell.
        for (int below = row + 1; below <= row + 4 && below < MAP_ROWS; ++below) {
          floor = floor || wall(below, column);
        }
        EXPECT_TRUE(floor) << Where(stage, layer, row, column) << " '" << tile
                           << "' has no floor within four rows";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageTableTest, ::testing::Range(0, STAGE_COUNT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Gives each instance a name from Stage1 to Stage15, so a failure names
                           // the stage by its 1-based number.
                           return "Stage" + std::to_string(info.param + 1);
                         });

TEST(StageTableFixed, StagesOneAndTwelveMatchTheDesign) {
  const struct {
    int stage;
    // Points at one layer's MAP_ROWS row strings, so rows[layer][row] reads one printed row.
    const char* const (*rows)[MAP_ROWS];
  } kFixed[] = {{0, kPrintedStage1}, {11, kPrintedStage12}};
  for (const auto& fixed : kFixed) {
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
      for (int row = 0; row < MAP_ROWS; ++row) {
        // Taken as exactly MAP_COLUMNS bytes, because the layers hold no terminator between rows.
        const std::string actual(
            &StageTable[fixed.stage].layers[layer * LAYER_CELLS + row * MAP_COLUMNS], MAP_COLUMNS);
        EXPECT_EQ(actual, fixed.rows[layer][row]) << Where(fixed.stage, layer, row, 0);
      }
    }
  }
}

// The back of stage 7 is void but for its middle and the short floor under the goal.
TEST(StageTableFixed, StageSevenBackWallsStayInTheMiddleAndUnderTheGoal) {
  const StageRecord& record = StageTable[6];
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int column = 0; column < MAP_COLUMNS; ++column) {
      // Row 14, columns 26..30 lie under the goal at back row 13, column 28 and must be wall.
      // Columns 10..24 of every row are left unchecked; every other back cell must not be wall.
      const bool goal_floor = row == 14 && column >= 26 && column <= 30;
      if ((column >= 10 && column <= 24) || goal_floor) {
        if (goal_floor) {
          EXPECT_EQ(TileOf(record, kBack, row, column), TILE_WALL) << Where(6, kBack, row, column);
        }
        continue;
      }
      EXPECT_NE(TileOf(record, kBack, row, column), TILE_WALL) << Where(6, kBack, row, column);
    }
  }
}

// The back of stage 15 is empty left of the climb at its right end.
TEST(StageTableFixed, StageFifteenBackIsEmptyButForTheClimb) {
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int column = 0; column < MAP_COLUMNS; ++column) {
      const char tile = TileOf(StageTable[14], kBack, row, column);
      // Columns 0..26 must be empty. From column 27 only empty or wall is allowed, so this back
      // layer holds no coin, enemy or marker.
      if (column < 27) {
        EXPECT_EQ(tile, TILE_EMPTY) << Where(14, kBack, row, column);
      } else {
        EXPECT_TRUE(tile == TILE_EMPTY || tile == TILE_WALL) << Where(14, kBack, row, column);
      }
    }
  }
}

TEST(StageTableFixed, StageFourStartAndGoalAreNeighbours) {
  EXPECT_EQ(TileOf(StageTable[3], kFront, 6, 6), TILE_START);
  EXPECT_EQ(TileOf(StageTable[3], kFront, 6, 7), TILE_GOAL);
}

// Lessons from a blind play-test: the first map change of stage 9 must not punish, and the
// pit of stage 14 must show above the HUD band (screen rows 448..479, map row 14).
TEST(StageTablePlayTest, StageNineFirstSwitchLandsOnTheBackIsland) {
  // Loads stage 9 into the global TileMap that the collision queries read. The copy fills all of
  // TileMap, so it relies on TileMap having the size of a stage's layers.
  std::memcpy(TileMap, StageTable[8].layers, sizeof TileMap);
  // The start cell r8 c4, lifted onto the island whose top is at y 288.
  const float x = 32 * 4 + 15;
  // y = 264.5, which is 23.5 pixels above pixel row 288, the top of map row 9.
  const float y = 288 - 1 - 22.5f;
  // Nothing blocks that position on either layer, so switching from the front to the back there
  // meets no wall.
  EXPECT_EQ(IsBlockedAt(x, y, kFront, 0), 0);
  EXPECT_EQ(IsBlockedAt(x, y, kBack, 0), 0);
  // The back layer has a wall cell at pixel row 288 directly under x.
  EXPECT_EQ(TileAt(x, 288, kBack), TILE_WALL) << "the back has no floor under the start";
}

// Round 14's start stands on floor that both layers share: its first map change is safe.
TEST(StageTablePlayTest, StageFourteenFirstSwitchFromTheStartIsSafe) {
  std::memcpy(TileMap, StageTable[13].layers, sizeof TileMap);
  const float x = 32 * 8 + 15;  // the start cell r12 c8, standing on the floor at y 416
  // y = 392.5, which is 23.5 pixels above pixel row 416, the top of map row 13.
  const float y = 416 - 1 - 22.5f;
  EXPECT_EQ(IsBlockedAt(x, y, kFront, 0), 0);
  EXPECT_EQ(IsBlockedAt(x, y, kBack, 0), 0);
  // x-12 = 259 and x+12 = 283 both fall in column 8 (256..287), so the back has a wall under both
  // sides of the test position.
  EXPECT_EQ(TileAt(x - 12, 416, kBack), TILE_WALL) << "the back has floor under the start";
  EXPECT_EQ(TileAt(x + 12, 416, kBack), TILE_WALL) << "the back has floor under the start";
}

TEST(StageTablePlayTest, StageFourteenPitIsAGapAboveTheHud) {
  // The pit is one empty cell at back row 13, column 17 between walls at columns 16 and 18; stage
  // 14's expectation also opens row 14, column 17 below it.
  const StageRecord& record = StageTable[13];
  EXPECT_EQ(TileOf(record, kBack, 13, 16), TILE_WALL);
  EXPECT_EQ(TileOf(record, kBack, 13, 17), TILE_EMPTY);
  EXPECT_EQ(TileOf(record, kBack, 13, 18), TILE_WALL);
}

}  // namespace
