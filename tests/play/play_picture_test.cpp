// SPDX-License-Identifier: GPL-3.0-or-later
// The play picture as the frame log records it: which sheet cell each part of the play frame
// is drawn from, and where on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit_testing.h"
#include "play/camera.h"
#include "play/player.h"
#include "play/play_frame.h"
#include "scene_driver_fixture.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/sheet_layout.h"
#include "play/map_draw.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

// One logged image draw: the source rectangle on a sheet and the top-left corner on the screen
// where it was drawn.
struct Draw {
  int handle;
  SheetRect src;
  int x, y;
};

// Formats a draw for failure messages, so that a mismatch prints every field.
std::string Describe(const Draw& d) {
  std::ostringstream out;
  out << "handle " << d.handle << " src (" << d.src.x << "," << d.src.y << " " << d.src.w << "x"
      << d.src.h << ") at (" << d.x << "," << d.y << ")";
  return out.str();
}

std::string Describe(const std::vector<Draw>& draws) {
  std::string out;
  for (const Draw& d : draws) out += "\n  " + Describe(d);
  return out;
}

// EXPECT_EQ on vectors of Draw needs this. It compares the handle, all four source fields and both
// screen coordinates.
bool operator==(const Draw& a, const Draw& b) {
  return a.handle == b.handle && a.src.x == b.src.x && a.src.y == b.src.y && a.src.w == b.src.w &&
         a.src.h == b.src.h && a.x == b.x && a.y == b.y;
}

// The pictures drawn since the last flip, optionally only those of one image.
std::vector<Draw> DrawsSoFar(int only_handle = -1) {
  // Reads the kit's frame log, which KitFlip empties. Draws from other images are skipped before
  // the checks, so only the draws that are kept must be transparent and unmirrored.
  std::vector<Draw> out;
  for (int i = 0; i < KitFrameImageDrawCount(); ++i) {
    const KitImageDraw* d = KitFrameImageDraw(i);
    if (only_handle != -1 && d->handle != only_handle) continue;
    EXPECT_TRUE(d->transparent);
    EXPECT_FALSE(d->mirrored);
    out.push_back({d->handle, {d->src_x, d->src_y, d->src_w, d->src_h}, d->dst_x, d->dst_y});
  }
  return out;
}

class PlayPictureTest : public scene_driver::SceneTest {
 protected:
  // Empties the map, clears the player and the other actors, deactivates every enemy, and moves
  // both tools' records to -30,-30. It also makes charges unlimited and starts story mode with 3
  // lives and a timer of 3000.
  void SetUp() override {
    SceneTest::SetUp();
    std::memset(TileMap, TILE_EMPTY, sizeof TileMap);
    std::memset(&player, 0, sizeof player);
    camera = CameraState{};
    ResetActors();
    for (EnemyState& e : enemies) e.active = 0;
    warp_tool = {-30, -30, 0, 0, 0};
    shot_tool = {-30, -30, 0, 0, 0};
    warp_points.charges_limited = 0;
    shots.charges_limited = 0;
    round_state.round_timer = 3000;
    progress.free_mode = 0;
    progress.lives = 3;
    scene = SCENE_PLAY;
    // Nothing drawn yet in this frame.
    KitFlip();
  }
};

// ---- the character's frame -------------------------------------------------------------

enum : unsigned { WALK = 1, AIR = 2, CROUCH = 4, SHOOT = 8, RIGHT = 16, TOOL = 32, GAVE_UP = 64 };

// One pose to set up: the state flags, the speed and timer the animation step reads, and the sheet
// column and x shift that the draw must use.
struct PoseCase {
  const char* what;
  unsigned state;  // the flags above
  float vertical_speed;
  int anim_timer;  // before this frame's step
  uint32_t scene;
  int round_timer;
  int column, extra_x;  // the cell it must be drawn from
};

const PoseCase kPoses[] = {
    {"standing still", RIGHT, 0, 0, SCENE_PLAY, 100, CHAR_STILL, 0},
    {"first step", WALK | RIGHT, 0, 0, SCENE_PLAY, 100, CHAR_STEP, 0},
    {"between steps", WALK, 0, 20, SCENE_PLAY, 100, CHAR_STILL, 0},
    {"other step", WALK | RIGHT | TOOL, 0, 31, SCENE_PLAY, 100, CHAR_OTHER_STEP, 0},
    {"rising", AIR, -3, 0, SCENE_PLAY, 100, CHAR_RISING, 0},
    {"falling", AIR | RIGHT | TOOL, 0, 0, SCENE_PLAY, 100, CHAR_FALLING, 0},
    {"shooting on the ground", WALK | SHOOT | RIGHT | TOOL, 0, 0, SCENE_PLAY, 100, CHAR_GROUND_SHOT,
     0},
    {"shooting in the air", AIR | SHOOT | TOOL, -2, 0, SCENE_PLAY, 100, CHAR_AIR_SHOT,
     CHAR_AIR_SHOT_SHIFT},
    {"crouched still", CROUCH | RIGHT, 0, 0, SCENE_PLAY, 100, CHAR_STILL, 0},
    {"crouched slide, second half", WALK | CROUCH | TOOL, 0, 25, SCENE_PLAY, 100, CHAR_STEP, 0},
    {"crouched shooting", CROUCH | SHOOT | TOOL, 0, 0, SCENE_PLAY, 100, CHAR_CROUCHED_SHOT, 0},
    {"crouched shooting, facing right", CROUCH | SHOOT | RIGHT | TOOL, 0, 0, SCENE_PLAY, 100,
     CHAR_CROUCHED_SHOT, 0},
    {"miss", 0, 0, 0, SCENE_MISS, 100, CHAR_MISS, 0},
    {"miss while shooting in the air keeps the shift", AIR | SHOOT | RIGHT | TOOL, -1, 0,
     SCENE_MISS, 100, CHAR_MISS, CHAR_AIR_SHOT_SHIFT},
    {"time over", RIGHT | TOOL, 0, 0, SCENE_PLAY, -1, CHAR_DOWN, 0},
    {"gave up", GAVE_UP, 0, 0, SCENE_PLAY, 100, CHAR_DOWN, 0},
    {"time over in the air", AIR | RIGHT, 1, 0, SCENE_PLAY, -1, CHAR_FALLING, 0},
};

TEST_F(PlayPictureTest, CharacterIsDrawnFromTheCellOfItsPose) {
  for (const PoseCase& c : kPoses) {
    SCOPED_TRACE(c.what);
    // Flipping first means the log holds only this case's draw.
    KitFlip();
    const bool crouching = (c.state & CROUCH) != 0;
    const bool shooting = (c.state & SHOOT) != 0;
    player.walking = (c.state & WALK) != 0;
    player.airborne = (c.state & AIR) != 0;
    player.crouching = crouching;
    player.shooting_pose = shooting;
    player.facing_right = (c.state & RIGHT) != 0;
    player.gave_up = (c.state & GAVE_UP) != 0;
    player.vertical_speed = c.vertical_speed;
    player.anim_timer = c.anim_timer;
    shot_tool.carried = (c.state & TOOL) != 0;
    scene = c.scene;
    round_state.round_timer = c.round_timer;
    player.x = 300.25f;
    player.y = 200.75f;
    camera.scroll_x = 100.5f;
    // The animation step runs before the draw, because anim_timer is the value before this frame's
    // step and the drawn cell depends on what the step picks.
    AnimatePlayer();
    DrawPlayer();

    // The facing chooses the sheet row, and carrying the shot tool chooses the band; the draw is
    // never mirrored.
    const int row = (c.state & RIGHT) ? CHAR_ROW_RIGHT : CHAR_ROW_LEFT;
    const int band = (c.state & TOOL) ? CHAR_TOOL_BAND : 0;
    Draw want;
    want.handle = ImageHandles.chr;
    // CharCell is also given the crouching and shooting flags, since crouched pictures use a
    // different cell shape.
    want.src = CharCell(crouching, shooting, c.column, c.extra_x, row, band);
    // The picture's top-left corner: the standing one 15 left of and 22.5 above the centre,
    // the crouched one 22.5 left and 15 above; truncated after the scroll.
    if (!crouching) {
      want.x = 184;  // 300.25 - 15 - 100.5
      want.y = 178;  // 200.75 - 22.5
    } else {
      want.x = 177;  // 300.25 - 22.5 - 100.5
      want.y = 185;  // 200.75 - 15
    }
    const std::vector<Draw> draws = DrawsSoFar();
    // Only DrawPlayer ran and the map is empty, so the character must be the single draw.
    ASSERT_EQ(draws.size(), 1u) << Describe(draws);
    EXPECT_EQ(draws[0], want) << "drawn " << Describe(draws[0]) << "\nwanted " << Describe(want);
  }
  // The miss cases change the global scene, so play is restored after the loop.
  scene = SCENE_PLAY;
}

// ---- the HUD ----------------------------------------------------------------------------

struct HudCase {
  const char* what;
  bool free_mode;
  int lives;
  int round_timer;
  int warp_charges;  // -1: unlimited
  int shot_charges;  // -1: unlimited
  bool warp_tool_carried, shot_tool_carried;
  std::vector<Draw> want;  // every picture of the HUD, in order
};

// These helpers build expected draws: map-sheet icons anywhere, large digits always at y 0, small
// digits anywhere.
Draw Map(const SheetRect& cell, int x, int y) {
  return {ImageHandles.map, cell, x, y};
}
Draw Large(int digit, int x) {
  return {ImageHandles.num, LargeDigitCell(digit), x, 0};
}
Draw Small(int digit, int x, int y) {
  return {ImageHandles.num, SmallDigitCell(digit), x, y};
}

TEST_F(PlayPictureTest, HudShowsLivesTimeChargesAndTheCarriedTool) {
  // The two large digits are round_timer / 60: 3599 gives 59, 600 gives 10, 59 gives 00, 1260
  // gives 21 and 3000 gives 50. Lives are two small digits at x 53 and 69, and free mode drops
  // them along with their icon. Warp charges appear at y 448 only when limited, with shot charges
  // after them at x 90. A carried tool's icon is drawn at 607,1.
  const std::vector<HudCase> cases = {
      {"story mode, nothing limited",
       false,
       3,
       3599,
       -1,
       -1,
       false,
       false,
       {Map(HUD_LIVES_ICON, 5, 0), Small(0, 53, 0), Small(3, 69, 0), Large(5, 288), Large(9, 320)}},
      {"free mode shows no lives",
       true,
       1,
       600,
       -1,
       -1,
       false,
       false,
       {Large(1, 288), Large(0, 320)}},
      {"limited warps, carrying the warp tool",
       false,
       12,
       59,
       4,
       -1,
       true,
       false,
       {Map(HUD_LIVES_ICON, 5, 0), Small(1, 53, 0), Small(2, 69, 0), Large(0, 288), Large(0, 320),
        Map(HUD_WARP_ICON, 5, 448), Small(0, 53, 448), Small(4, 69, 448),
        Map(MAP_WARP_TOOL, 607, 1)}},
      {"limited shots, carrying the shot tool, free mode",
       true,
       1,
       1260,
       -1,
       10,
       false,
       true,
       {Large(2, 288), Large(1, 320), Map(HUD_SHOT_ICON, 90, 448), Small(1, 138, 448),
        Small(0, 154, 448), Map(MAP_SHOT_TOOL, 607, 1)}},
      {"both limited",
       false,
       0,
       3000,
       2,
       0,
       false,
       false,
       {Map(HUD_LIVES_ICON, 5, 0), Small(0, 53, 0), Small(0, 69, 0), Large(5, 288), Large(0, 320),
        Map(HUD_WARP_ICON, 5, 448), Small(0, 53, 448), Small(2, 69, 448),
        Map(HUD_SHOT_ICON, 90, 448), Small(0, 138, 448), Small(0, 154, 448)}},
  };
  // The character far off the screen, so that only the HUD draws.
  player.y = 50000.0f;
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Flipping first means the log holds only this case's frame.
    KitFlip();
    progress.free_mode = c.free_mode;
    progress.lives = c.lives;
    round_state.round_timer = c.round_timer;
    warp_points.charges_limited = c.warp_charges >= 0;
    // When charges are unlimited the count is set to 1, a non-zero value that the expected list
    // never shows.
    warp_points.charges_left = c.warp_charges >= 0 ? c.warp_charges : 1;
    shots.charges_limited = c.shot_charges >= 0;
    shots.charges_left = c.shot_charges >= 0 ? c.shot_charges : 1;
    warp_tool.carried = c.warp_tool_carried;
    shot_tool.carried = c.shot_tool_carried;
    // hands_full is set to match carrying either tool.
    player.hands_full = c.warp_tool_carried || c.shot_tool_carried;
    DrawPlayFrame();
    // No handle filter is used, so the whole list, and its order, must match the expected HUD
    // draws.
    const std::vector<Draw> draws = DrawsSoFar();
    EXPECT_EQ(draws, c.want) << "drawn:" << Describe(draws) << "\nwanted:" << Describe(c.want);
  }
}

// ---- the walls --------------------------------------------------------------------------

TEST_F(PlayPictureTest, WallsAreBuiltFromThePiecesTheirNeighboursCallFor) {
  // Front layer: a lone wall, and an L of three in the layer's top-left corner. Back layer: a
  // 3x3 block without its top-right wall, so that its middle has an open diagonal only.
  TileMap[0][5][20] = TILE_WALL;
  // The L: cells (0,0), (0,1) and (1,0), with (1,1) left open.
  TileMap[0][0][0] = TILE_WALL;
  TileMap[0][0][1] = TILE_WALL;
  TileMap[0][1][0] = TILE_WALL;
  for (int r = 9; r <= 11; ++r)
    for (int c = 9; c <= 11; ++c) TileMap[1][r][c] = TILE_WALL;
  // With the top-right wall removed, cell (10,10) keeps walls on all four sides and has only one
  // open diagonal.
  TileMap[1][9][11] = TILE_EMPTY;

  // The pieces of one wall cell, in drawing order, at the cell's place on the screen.
  auto cell = [&](int layer, int column, int row, std::vector<int> pieces, int scroll) {
    std::vector<Draw> out;
    for (int p : pieces) {
      out.push_back({ImageHandles.map, WallPieceRect(layer, p), 32 * column - scroll, 32 * row});
    }
    return out;
  };
  // Concatenates the cells' pieces in the order given, which must be the drawing order.
  auto join = [](std::vector<std::vector<Draw>> parts) {
    std::vector<Draw> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };

  struct Case {
    const char* what;
    int layer;
    float scroll_x;
    std::vector<Draw> want;
  } cases[] = {
      {"front layer", 0, 0.0f,
       join({
           // Row 0 first, then by column. The outside of the layer counts as open.
           cell(0, 0, 0, {0, 1, 3, 5, 6, 7, 8}, 0),  // open above, left, below right
           cell(0, 1, 0, {0, 1, 2, 4, 5, 7, 8}, 0),  // walls left and below left
           cell(0, 0, 1, {0, 2, 3, 4, 5, 6, 8}, 0),  // walls above and above right
           cell(0, 20, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0),
       })},
      {"front layer scrolled", 0, 100.75f,
       join({
           cell(0, 0, 0, {0, 1, 3, 5, 6, 7, 8}, 100),
           cell(0, 1, 0, {0, 1, 2, 4, 5, 7, 8}, 100),
           cell(0, 0, 1, {0, 2, 3, 4, 5, 6, 8}, 100),
           cell(0, 20, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 100),
       })},
      {"back layer", 1, 0.0f,
       join({
           cell(1, 9, 9, {0, 1, 3, 6, 7, 8}, 0),
           cell(1, 10, 9, {0, 1, 4, 7, 8}, 0),
           cell(1, 9, 10, {0, 3, 6, 8}, 0),
           cell(1, 10, 10, {0, 7}, 0),  // a diagonal alone calls for its corner
           cell(1, 11, 10, {0, 1, 4, 5, 7}, 0),
           cell(1, 9, 11, {0, 2, 3, 5, 6, 8}, 0),
           cell(1, 10, 11, {0, 2, 5, 6}, 0),
           cell(1, 11, 11, {0, 2, 4, 5, 6, 7}, 0),
       })},
  };
  // A lone wall draws all nine pieces (0..8), and each neighbouring wall drops some of them. Each
  // case flips first, so the log holds only that case's walls.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitFlip();
    player.layer = c.layer;
    camera.scroll_x = c.scroll_x;
    // Only the player's layer is drawn: the front cases expect none of the back layer's block.
    DrawWalls();
    const std::vector<Draw> draws = DrawsSoFar();
    EXPECT_EQ(draws, c.want) << "drawn:" << Describe(draws) << "\nwanted:" << Describe(c.want);
  }
}

}  // namespace
