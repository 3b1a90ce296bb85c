// SPDX-License-Identifier: GPL-3.0-or-later
// The kind table and the one spawn rule the round setup and the stage picture share.
#include "play/enemy_kinds.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/scene_state.h"
#include "core/sheet_layout.h"
#include "play/enemies.h"
#include "play/round_setup.h"
#include "world/round_records.h"
#include "world/stage_table.h"
#include "world/tile_map.h"

namespace {

void ClearEnemies() {
  for (EnemyState& e : enemies) e = EnemyState{};
}

TEST(EnemyKinds, OnlyTheEnemyMarkerNamesAKind) {
  for (const char tile : TILE_CHARACTERS) {
    SCOPED_TRACE(testing::Message() << "tile '" << tile << "'");
    EXPECT_EQ(EnemyKindForTile(tile), tile == TILE_ENEMY ? ENEMY_KIND_WALKER : -1);
  }
  EXPECT_EQ(EnemyKindForTile('\0'), -1);
  EXPECT_EQ(EnemyKindForTile('e'), -1);
}

TEST(EnemyKinds, EveryKindHasARule) {
  for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
    EXPECT_NE(EnemyKinds[kind].update, nullptr) << "kind " << kind;
  }
}

TEST(EnemyKinds, SpawnFillsFreeSlotsInOrderAtTileCentresWearingTheLooksInTurn) {
  ClearEnemies();
  enemies[1].active = 1;  // a slot already taken, by another walker
  const struct {
    int layer, row, column;
    int slot, look;
  } cases[] = {
      {0, 0, 0, 0, 0},
      {1, 14, 34, 2, 2},
      {0, 5, 6, 3, 3},
      {1, 7, 21, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    ASSERT_TRUE(SpawnEnemy(ENEMY_KIND_WALKER, c.layer, c.row, c.column));
    const EnemyState& e = enemies[c.slot];
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.kind, ENEMY_KIND_WALKER);
    EXPECT_EQ(e.look, c.look);
    EXPECT_EQ(e.layer, c.layer);
    EXPECT_EQ(e.x, 32.0f * c.column + 16.0f);
    EXPECT_EQ(e.y, 32.0f * c.row + 16.0f);
  }
  // Every slot taken: nothing is placed and nothing changes.
  const EnemyState before = enemies[0];
  EXPECT_FALSE(SpawnEnemy(ENEMY_KIND_WALKER, 0, 3, 3));
  EXPECT_EQ(enemies[0].x, before.x);
  EXPECT_EQ(enemies[0].y, before.y);
}

TEST(EnemyKinds, AnUnknownKindPlacesNothing) {
  for (const int kind : {-1, static_cast<int>(ENEMY_KIND_COUNT), 1000}) {
    ClearEnemies();
    EXPECT_FALSE(SpawnEnemy(kind, 0, 2, 2));
    for (const EnemyState& e : enemies) EXPECT_EQ(e.active, 0);
  }
}

// A hand-made record with a kind outside the table moves by the first row, not by reading
// past the table.
TEST(EnemyKinds, AKindOutsideTheTableReadsAsTheFirstRow) {
  EnemyState e{};
  for (const int32_t kind : {-1, static_cast<int32_t>(ENEMY_KIND_COUNT), 1 << 30}) {
    e.kind = kind;
    EXPECT_EQ(&EnemyKindOf(e), &EnemyKinds[0]);
  }
  for (const int32_t look : {-1, static_cast<int32_t>(ENEMY_LOOK_COUNT), 1 << 30}) {
    e.look = look;
    EXPECT_EQ(EnemyLookBand(e), EnemyKinds[0].first_look);
  }
}

// Round setup places an enemy at every marker of a stage, in scan order over both layers,
// and the n-th wears look n, as each slot always has.
TEST(EnemyKinds, RoundSetupSpawnsEveryStagesMarkersInScanOrder) {
  for (int stage = 0; stage < STAGE_COUNT; ++stage) {
    SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
    struct Marker {
      int layer, row, column;
    };
    std::vector<Marker> markers;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
      for (int row = 0; row < MAP_ROWS; ++row) {
        for (int column = 0; column < MAP_COLUMNS; ++column) {
          const char tile =
              StageTable[stage].layers[layer * LAYER_CELLS + row * MAP_COLUMNS + column];
          if (tile == TILE_ENEMY) markers.push_back({layer, row, column});
        }
      }
    }
    ASSERT_LE(markers.size(), static_cast<size_t>(ENEMY_SLOTS));
    progress.round = stage;
    PrepareRound();
    for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
      const EnemyState& e = enemies[slot];
      if (slot >= static_cast<int>(markers.size())) {
        EXPECT_EQ(e.active, 0) << "slot " << slot;
        continue;
      }
      const Marker& m = markers[slot];
      EXPECT_EQ(e.active, 1);
      EXPECT_EQ(e.dying, 0);
      EXPECT_EQ(e.kind, ENEMY_KIND_WALKER);
      EXPECT_EQ(EnemyLookBand(e), ENEMY_LOOK_SLIME + slot);
      EXPECT_EQ(e.layer, m.layer);
      EXPECT_EQ(e.x, 32.0f * m.column + 16.0f);
      EXPECT_EQ(e.y, 32.0f * m.row + 16.0f);
      EXPECT_EQ(TileMap[m.layer][m.row][m.column], TILE_ENEMY) << "the marker stays";
    }
  }
}

}  // namespace
