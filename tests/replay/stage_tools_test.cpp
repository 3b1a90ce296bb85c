#include "stage_tools.h"

#include <gtest/gtest.h>

#include <string>

#include "playback/json_text.h"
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

}  // namespace
