// SPDX-License-Identifier: GPL-3.0-or-later
// The layer cue: with it, the character's layer can be told in grey alone, by the walls'
// texture and by the HUD's front/back sign; without it the picture is as it always was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/assets.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/map_draw.h"
#include "play/play_frame.h"
#include "play/player.h"
#include "scene_driver_fixture.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

// As a greyscale screenshot has it: the luma of the pixel.
int Grey(int x, int y) {
  const int32_t p = KitReadPixel(x, y);
  const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  return (299 * r + 587 * g + 114 * b) / 1000;
}

class LayerCueTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_NE(ImageHandles.map, -1);
    // The same solid floor on both layers: only their own looks tell them apart.
    std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        TileMap[layer][13][column] = TILE_WALL;
        TileMap[layer][14][column] = TILE_WALL;
      }
    }
    player = PlayerState{};
    player.x = -100.0f;  // off screen: only the map and the HUD are drawn
    player.y = 200.0f;
    camera = CameraState{};
  }
  void Draw(int layer) {
    player.layer = layer;
    DrawPlayFrame();
  }
  // The layer as the simple test sees it in grey: dark grooves on every groove line of the
  // floor, and the sign's lit card.
  static bool FloorGrooved() {
    for (int x = 16; x < HUD_LAYER_SIGN_LEFT; x += 32) {
      for (int y = 32 * 13 + 2; y < 480; y += GROOVE_PITCH) {
        if (Grey(x, y) > 40) return false;
      }
    }
    return true;
  }
  static int FrontCard() { return Grey(HUD_LAYER_SIGN_LEFT + 8, HUD_LAYER_SIGN_TOP + 32); }
  static int BackCard() { return Grey(HUD_LAYER_SIGN_LEFT + 34, HUD_LAYER_SIGN_TOP + 8); }
};

TEST_F(LayerCueTest, EachLayerIsToldApartInGrey) {
  show_layer_cue = 1;
  Draw(0);
  EXPECT_FALSE(FloorGrooved()) << "the front layer's walls stay as they are";
  EXPECT_GT(FrontCard(), 200);
  EXPECT_LT(BackCard(), 60);
  Draw(1);
  EXPECT_TRUE(FloorGrooved());
  EXPECT_LT(FrontCard(), 60);
  EXPECT_GT(BackCard(), 200);
}

TEST_F(LayerCueTest, OffByDefaultAndThenThePictureIsUnchanged) {
  EXPECT_EQ(show_layer_cue, 0);
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    Draw(layer);
    EXPECT_FALSE(FloorGrooved()) << layer;
    std::vector<int32_t> corner;
    for (int y = HUD_LAYER_SIGN_TOP; y < 480; ++y)
      for (int x = HUD_LAYER_SIGN_LEFT; x < 640; ++x) corner.push_back(KitReadPixel(x, y));
    show_layer_cue = 1;
    Draw(layer);
    show_layer_cue = 0;
    std::vector<int32_t> signed_corner;
    for (int y = HUD_LAYER_SIGN_TOP; y < 480; ++y)
      for (int x = HUD_LAYER_SIGN_LEFT; x < 640; ++x) signed_corner.push_back(KitReadPixel(x, y));
    EXPECT_NE(corner, signed_corner) << "the sign shows only with the cue";
  }
}

}  // namespace
