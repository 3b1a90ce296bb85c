// SPDX-License-Identifier: GPL-3.0-or-later
// The assist shows the other layer dimmed behind the character's own; off, the picture is the
// character's layer alone, whatever the other layer holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "play/enemies.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "play/play_frame.h"
#include "scene_driver_fixture.h"
#include "core/assets.h"
#include "play/map_draw.h"
#include "play/tools.h"
#include "world/stage_table.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

constexpr int kFront = 0;
constexpr int kBack = 1;

std::vector<int32_t> Frame() {
  std::vector<int32_t> pixels;
  pixels.reserve(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) pixels.push_back(KitReadPixel(x, y));
  }
  return pixels;
}

bool InCoinCount(int x, int y) {
  return x >= HUD_COINS_LEFT && x < HUD_COINS_RIGHT && y < HUD_COINS_BOTTOM;
}

int Channel(int32_t pixel, int shift) {
  return (pixel >> shift) & 0xff;
}

class AssistTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_NE(ImageHandles.map, -1);
    ASSERT_NE(ImageHandles.enemy, -1);
    std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
    TileMap[kFront][5][5] = TILE_WALL;   // screen 160..191, 160..191
    TileMap[kBack][10][10] = TILE_WALL;  // screen 320..351, 320..351
    TileMap[kBack][5][5] = TILE_WALL;    // under the front's wall
    for (EnemyState& e : enemies) e = EnemyState{};
    enemies[0].active = 1;
    enemies[0].layer = kBack;
    enemies[0].x = 515.0f;  // picture 500..529, 200..229
    enemies[0].y = 215.0f;
    player = PlayerState{};
    camera = CameraState{};
    player.layer = kFront;
    player.x = 60.0f;
    player.y = 400.0f;
    player.goal_open = 0;
    warp_tool = ToolState{-30.0f, -30.0f, 0, 0, 0};
    shot_tool = ToolState{-30.0f, -30.0f, 0, 0, 0};
    round_state.round_timer = 3000;
  }
  void TearDown() override {
    show_other_layer = 0;
    SceneTest::TearDown();
  }
  std::vector<int32_t> Draw(int assist) {
    show_other_layer = static_cast<int8_t>(assist);
    DrawPlayFrame();
    return Frame();
  }
  void EmptyTheBackLayer() {
    std::memset(TileMap[kBack], TILE_EMPTY, sizeof TileMap[kBack]);
    enemies[0].active = 0;
  }
};

TEST_F(AssistTest, OffTheOtherLayerLeavesNoTrace) {
  const std::vector<int32_t> off = Draw(0);
  EXPECT_EQ(enemies[0].visible, 0);
  EmptyTheBackLayer();
  EXPECT_TRUE(Draw(0) == off);
  // On, with nothing on the other layer, it adds nothing either but the count of coins.
  const std::vector<int32_t> on = Draw(1);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (!InCoinCount(x, y)) {
        ASSERT_EQ(on[y * 640 + x], off[y * 640 + x]) << x << "," << y;
      }
    }
  }
}

// A coin, the open goal and a tool lying on the back show dimmed, and the count of coins
// left counts both layers.
TEST_F(AssistTest, OnShowsTheOtherLayersCoinsGoalAndToolsAndCountsTheCoins) {
  EmptyTheBackLayer();
  TileMap[kBack][3][12] = TILE_COIN;                   // screen 384..415, 96..127
  TileMap[kFront][3][2] = TILE_COIN;                   // screen 64..95, 96..127
  TileMap[kBack][8][15] = TILE_GOAL;                   // screen 480..511, 256..287
  warp_tool = ToolState{600.0f, 400.0f, kBack, 0, 1};  // picture 584..615, 384..415
  player.goal_open = 1;
  const std::vector<int32_t> off = Draw(0);
  const std::vector<int32_t> on = Draw(1);
  const struct {
    const char* what;
    int x0, y0;
  } shown[] = {{"coin", 384, 96}, {"goal", 480, 256}, {"warp tool", 584, 384}};
  for (const auto& c : shown) {
    int lit = 0, brightest = 0;
    for (int y = c.y0; y < c.y0 + 32; ++y) {
      for (int x = c.x0; x < c.x0 + 32; ++x) {
        EXPECT_EQ(off[y * 640 + x], 0) << c.what;
        const int32_t p = on[y * 640 + x];
        lit += p != 0 ? 1 : 0;
        brightest = std::max({brightest, Channel(p, 16), Channel(p, 8), Channel(p, 0)});
      }
    }
    EXPECT_GT(lit, 30) << c.what;
    EXPECT_LE(brightest, 64) << c.what << ": dimmed";
  }
  // Off, the HUD has no count; on, the count changes with the coins left.
  for (int y = 0; y < HUD_COINS_BOTTOM; ++y) {
    for (int x = HUD_COINS_LEFT; x < HUD_COINS_RIGHT; ++x) ASSERT_EQ(off[y * 640 + x], 0);
  }
  TileMap[kFront][3][2] = TILE_EMPTY;
  const std::vector<int32_t> one_left = Draw(1);
  int differing = 0;
  for (int y = 0; y < HUD_COINS_BOTTOM; ++y) {
    for (int x = HUD_COINS_LEFT; x < HUD_COINS_RIGHT; ++x)
      differing += on[y * 640 + x] != one_left[y * 640 + x] ? 1 : 0;
  }
  EXPECT_GT(differing, 10);
}

// The count sits where no stage keeps anything a player needs: over the border wall, or
// over the empty void of the open layers, at every scroll.
TEST(AssistCoinCount, HidesNothingOnAnyStage) {
  for (int stage = 0; stage < STAGE_COUNT; ++stage) {
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
      for (int scroll = 0; scroll <= 480; ++scroll) {
        for (int row = 0; row * TILE_SIZE < HUD_COINS_BOTTOM; ++row) {
          for (int column = (HUD_COINS_LEFT + scroll) / TILE_SIZE;
               column * TILE_SIZE < HUD_COINS_RIGHT + scroll; ++column) {
            const char tile =
                StageTable[stage].layers[layer * LAYER_CELLS + row * MAP_COLUMNS + column];
            ASSERT_TRUE(tile == TILE_WALL || tile == TILE_EMPTY)
                << "round " << stage + 1 << " layer " << layer << " row " << row << " column "
                << column << " holds '" << tile << "'";
          }
        }
      }
    }
  }
}

TEST_F(AssistTest, OnShowsTheOtherLayersWallDimmedBehindTheOwnLayer) {
  const std::vector<int32_t> off = Draw(0);
  const std::vector<int32_t> on = Draw(1);
  const int x = 336, y = 336;  // inside the back's wall at r10 c10
  EXPECT_EQ(off[y * 640 + x], 0);
  const int32_t ghost = on[y * 640 + x];
  EXPECT_NE(ghost, 0);
  // The same wall drawn as the character's layer: the ghost is a darkened copy of it.
  player.layer = kBack;
  const int32_t own = Draw(0)[y * 640 + x];
  // Dimmed to 64/255 of itself, each channel within a step of rounding.
  ASSERT_GE(std::max({Channel(own, 16), Channel(own, 8), Channel(own, 0)}), 128) << own;
  for (int shift : {16, 8, 0}) {
    const double dimmed = Channel(own, shift) * 64 / 255.0;
    EXPECT_GE(Channel(ghost, shift), dimmed - 1) << shift;
    EXPECT_LE(Channel(ghost, shift), dimmed + 1) << shift;
  }
  // The front's own wall stays on top, untouched, where both layers have one.
  for (int py = 160; py < 192; ++py) {
    for (int px = 160; px < 192; ++px) ASSERT_EQ(on[py * 640 + px], off[py * 640 + px]);
  }
}

TEST_F(AssistTest, OnShowsTheOtherLayersWalkerDimmedWithoutMakingItVisible) {
  const std::vector<int32_t> off = Draw(0);
  const std::vector<int32_t> on = Draw(1);
  EXPECT_EQ(enemies[0].visible, 0);
  int lit = 0;
  for (int y = 200; y < 230; ++y) {
    for (int x = 500; x < 530; ++x) {
      EXPECT_EQ(off[y * 640 + x], 0);
      lit += on[y * 640 + x] != 0 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 30);
}

}  // namespace
