// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage_tools.h"

#include <string_view>

#include "core/assets.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/enemies.h"
#include "play/map_draw.h"
#include "play/player.h"
#include "play/round_setup.h"
#include "playback/json_text.h"
#include "world/round_records.h"
#include "world/stage_table.h"
#include "world/tile_map.h"

// Builds a JSON array with one object per stage, numbered from 1. Each layer is a list of MAP_ROWS
// strings of MAP_COLUMNS cells, and commas go between items but never after the last.
std::string StageTableJson() {
  std::string out = "[\n";
  for (int s = 0; s < STAGE_COUNT; ++s) {
    const StageRecord& record = StageTable[s];
    out += "  {\"stage\": ";
    AppendJsonInt(out, s + 1);
    out += ", \"objective\": ";
    AppendJsonInt(out, record.objective);
    out += ", \"warp_pairs\": ";
    AppendJsonInt(out, record.warp_pairs);
    out += ", \"shot_charges\": ";
    AppendJsonInt(out, record.shot_charges);
    out += ",\n   \"layers\": [";
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
      out += layer == 0 ? "[\n" : ", [\n";
      for (int row = 0; row < MAP_ROWS; ++row) {
        out += "     ";
        // record.layers holds layer after layer, row after row: layer 1, row 2 starts at
        // LAYER_CELLS + 2 * MAP_COLUMNS.
        const std::string_view cells(record.layers + layer * LAYER_CELLS + row * MAP_COLUMNS,
                                     MAP_COLUMNS);
        AppendJsonString(out, cells);
        out += row + 1 < MAP_ROWS ? ",\n" : "\n";
      }
      out += "    ]";
    }
    out += "]}";
    out += s + 1 < STAGE_COUNT ? ",\n" : "\n";
  }
  out += "]\n";
  return out;
}

// The two views below, at scroll 0 and at the farthest scroll, together cover exactly this width.
static_assert(kStagePictureWidth == KIT_SCREEN_WIDTH + SCROLL_X_MAX);

std::vector<uint32_t> DrawStagePicture(int stage) {
  std::vector<uint32_t> picture(static_cast<size_t>(kStagePictureWidth) * kStagePictureHeight);
  // A stage out of range gives a full-size picture of zeros, which is black.
  if (stage < 1 || stage > STAGE_COUNT) return picture;
  // progress.round counts from 0, so stage 1 is round 0.
  progress.round = stage - 1;
  PrepareRound();
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    // Scroll 0 shows stage x 0..639, the farthest scroll the rest; the second view adds
    // the columns from 640 on.
    for (const int scroll : {0, SCROLL_X_MAX}) {
      player.layer = layer;
      camera.scroll_x = static_cast<float>(scroll);
      player.goal_open = 1;
      KitClearScreen();
      DrawWalls();
      DrawCoinsAndGoal();
      DrawStageMarkers(layer, scroll);
      // The second view copies only the picture columns from KIT_SCREEN_WIDTH on. With the
      // 1120-wide picture and a 640-wide screen, SCROLL_X_MAX is 480, so picture x 640..1119 come
      // from screen x 160..639.
      const int first_column = scroll == 0 ? 0 : KIT_SCREEN_WIDTH;
      for (int y = 0; y < KIT_SCREEN_HEIGHT; ++y) {
        // Layers are stacked top to bottom, each KIT_SCREEN_HEIGHT rows tall.
        uint32_t* out = picture.data() +
                        static_cast<size_t>(layer * KIT_SCREEN_HEIGHT + y) * kStagePictureWidth;
        for (int x = first_column; x < scroll + KIT_SCREEN_WIDTH; ++x) {
          const int32_t pixel = KitReadPixel(x - scroll, y);
          // A negative read is stored as 0, black.
          out[x] = pixel < 0 ? 0u : static_cast<uint32_t>(pixel);
        }
      }
    }
  }
  return picture;
}
