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
  // On, with nothing on the other layer, it adds nothing either.
  EXPECT_TRUE(Draw(1) == off);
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
