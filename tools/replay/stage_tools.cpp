#include "stage_tools.h"

#include <string_view>

#include "play/enemies.h"
#include "playback/json_text.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "play/map_draw.h"
#include "world/round_records.h"
#include "play/round_setup.h"
#include "world/stage_table.h"
#include "world/tile_map.h"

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

namespace {

// The sprites the round would show at each marker, placed as the round setup places the
// actors and drawn with the offsets their own drawing uses.
void DrawMarkers(int layer, int scroll) {
  int enemy_slot = 0;
  for (int l = 0; l < LAYER_COUNT; ++l) {
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        const char tile = TileMap[l][row][column];
        const bool here = l == layer;
        const float center_x = TILE_SIZE * column + TILE_SIZE / 2.0f;
        const float center_y = TILE_SIZE * row + TILE_SIZE / 2.0f;
        switch (tile) {
          case TILE_START:
            if (here) {
              DrawSheetCell(TILE_SIZE * column - scroll, TILE_SIZE * row,
                            CharCell(false, false, CHAR_STILL, 0, CHAR_ROW_RIGHT, 0),
                            ImageHandles.chr);
            }
            break;
          case TILE_ENEMY:
            // Enemies take their slots in scan order over both layers.
            if (enemy_slot < ENEMY_SLOTS && here) {
              DrawSheetCell(static_cast<int>(center_x - ENEMY_HALF_SIZE - scroll),
                            static_cast<int>(center_y - ENEMY_HALF_SIZE),
                            EnemyCell(enemy_slot, ENEMY_ROW_RIGHT, ENEMY_WALK), ImageHandles.enemy);
            }
            ++enemy_slot;
            break;
          case TILE_WARP_TOOL:
          case TILE_SHOT_TOOL:
            if (here) {
              DrawSheetCell(
                  static_cast<int>(center_x - 16 - scroll), static_cast<int>(center_y - 16),
                  tile == TILE_WARP_TOOL ? MAP_WARP_TOOL : MAP_SHOT_TOOL, ImageHandles.map);
            }
            break;
          default:
            break;
        }
      }
    }
  }
}

static_assert(kStagePictureWidth == KIT_SCREEN_WIDTH + SCROLL_X_MAX);

}  // namespace

std::vector<uint32_t> DrawStagePicture(int stage) {
  std::vector<uint32_t> picture(static_cast<size_t>(kStagePictureWidth) * kStagePictureHeight);
  if (stage < 1 || stage > STAGE_COUNT) return picture;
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
      DrawMarkers(layer, scroll);
      const int first_column = scroll == 0 ? 0 : KIT_SCREEN_WIDTH;
      for (int y = 0; y < KIT_SCREEN_HEIGHT; ++y) {
        uint32_t* out = picture.data() +
                        static_cast<size_t>(layer * KIT_SCREEN_HEIGHT + y) * kStagePictureWidth;
        for (int x = first_column; x < scroll + KIT_SCREEN_WIDTH; ++x) {
          const int32_t pixel = KitReadPixel(x - scroll, y);
          out[x] = pixel < 0 ? 0u : static_cast<uint32_t>(pixel);
        }
      }
    }
  }
  return picture;
}
