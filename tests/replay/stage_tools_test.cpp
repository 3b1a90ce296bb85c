// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene_state.h"
#include "core/sheet_layout.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/enemies.h"
#include "playback/json_text.h"
#include "scene_driver_fixture.h"
#include "world/round_records.h"
#include "world/stage_table.h"

namespace {

// Every stage appears in order with its header and its thirty rows, front layer first.
TEST(StageDump, HoldsTheWholeTableInOrder) {
  const std::string json = StageTableJson();
  ASSERT_FALSE(json.empty());
  EXPECT_EQ(json.front(), '[');
  size_t at = 0;
  for (int s = 0; s < STAGE_COUNT; ++s) {
    const StageRecord& record = StageTable[s];
    const std::string header = "{\"stage\": " + std::to_string(s + 1) +
                               ", \"objective\": " + std::to_string(record.objective) +
                               ", \"warp_pairs\": " + std::to_string(record.warp_pairs) +
                               ", \"shot_charges\": " + std::to_string(record.shot_charges) + ",";
    at = json.find(header, at);
    ASSERT_NE(at, std::string::npos) << header;
    for (int cell = 0; cell < LAYER_COUNT * LAYER_CELLS; cell += MAP_COLUMNS) {
      std::string row;
      AppendJsonString(row, std::string_view(record.layers + cell, MAP_COLUMNS));
      const size_t found = json.find(row, at);
      ASSERT_NE(found, std::string::npos) << "stage " << s + 1 << " row " << cell / MAP_COLUMNS;
      at = found + row.size();
    }
  }
  EXPECT_EQ(json.find("\"stage\":", at), std::string::npos);
}

class StagePictureTest : public scene_driver::SceneTest {};

// Each enemy the round places shows at its marker as the game draws it: walking, facing right,
// in its own look (a stage of five walkers shows all five looks).
TEST_F(StagePictureTest, ShowsEveryEnemyAtItsMarkerAsTheRoundDrawsIt) {
  constexpr int kStage = 5;
  const std::vector<uint32_t> picture = DrawStagePicture(kStage);
  ASSERT_EQ(picture.size(), static_cast<size_t>(kStagePictureWidth) * kStagePictureHeight);
  int shown = 0;
  for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
    const EnemyState& e = enemies[slot];
    if (e.active != 1) continue;
    SCOPED_TRACE(testing::Message() << "slot " << slot);
    // The enemy alone on a clear screen, scrolled into view.
    const int left = static_cast<int>(e.x) - 15;
    const int top = static_cast<int>(e.y) - 15;
    const int scroll = left + 30 <= KIT_SCREEN_WIDTH ? 0 : SCROLL_X_MAX;
    camera.scroll_x = static_cast<float>(scroll);
    KitClearScreen();
    DrawEnemyInPose(slot, ENEMY_ROW_RIGHT, ENEMY_WALK);
    int lit = 0;
    for (int y = top; y < top + 30; ++y) {
      for (int x = left; x < left + 30; ++x) {
        const int32_t alone = KitReadPixel(x - scroll, y);
        lit += alone != 0 ? 1 : 0;
        const size_t at =
            static_cast<size_t>(e.layer * KIT_SCREEN_HEIGHT + y) * kStagePictureWidth + x;
        ASSERT_EQ(picture[at], static_cast<uint32_t>(alone)) << x << "," << y;
      }
    }
    EXPECT_GT(lit, 30);
    ++shown;
  }
  EXPECT_EQ(shown, 5);
}

}  // namespace
