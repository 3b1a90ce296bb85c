// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture has its size, and every rectangle the game draws from it holds a picture. The
// sheet rectangles come from the layout the game draws with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_reader.h"
#include "core/asset_names.h"
#include "platform/kit.h"
#include "core/sheet_layout.h"

namespace {

using agtest::DecodePng;
using agtest::PicturePath;
using agtest::Rgba;

struct SizeCase {
  const char* file;
  int w, h;
};

const SizeCase kSizes[] = {
    {"Title.ghp", 640, 480},
    {"CHAR.ghp", CHAR_SHEET_WIDTH, CHAR_SHEET_HEIGHT},
    {"Map.ghp", MAP_SHEET_WIDTH, MAP_SHEET_HEIGHT},
    {"Enemy.ghp", ENEMY_SHEET_WIDTH, ENEMY_SHEET_HEIGHT},
    {"Menu.ghp", 480, 300},
    {"Config.ghp", 480, 440},
    {"Cursol.ghp", 15, 15},
    {"Num.ghp", NUM_SHEET_WIDTH, NUM_SHEET_HEIGHT},
    {"Over.ghp", 1120, 480},
    {"Icon102.ghp", 32, 32},
};

struct RectCase {
  std::string file, what;
  int x, y, w, h;
  int min_opaque;  // pixels with alpha >= 128 the rectangle must hold
};

std::vector<RectCase> DrawnRects() {
  std::vector<RectCase> v;
  auto add = [&v](const char* file, const std::string& what, const SheetRect& r, int need) {
    v.push_back({file, what, r.x, r.y, r.w, r.h, need});
  };
  // Map.ghp.
  const char* piece[WALL_PIECE_COUNT] = {
      "full block",        "edge above",         "edge below",
      "edge left",         "edge right",         "corner below right",
      "corner below left", "corner above right", "corner above left"};
  for (int layer = 0; layer < 2; ++layer)
    for (int i = 0; i < WALL_PIECE_COUNT; ++i)
      add("Map.ghp", std::string(piece[i]) + " layer " + std::to_string(layer),
          WallPieceRect(layer, i),
          i == WALL_BLOCK        ? 1000
          : i <= WALL_OPEN_RIGHT ? 32
                                 : 3);
  add("Map.ghp", "coin", MAP_COIN, 100);
  add("Map.ghp", "goal", MAP_GOAL, 100);
  add("Map.ghp", "warp tool", MAP_WARP_TOOL, 80);
  add("Map.ghp", "shot tool", MAP_SHOT_TOOL, 80);
  add("Map.ghp", "warp point", MAP_WARP_POINT, 100);
  add("Map.ghp", "shot right", MAP_SHOT_RIGHT, 40);
  add("Map.ghp", "shot left", MAP_SHOT_LEFT, 40);
  add("Map.ghp", "lives icon", HUD_LIVES_ICON, 150);
  add("Map.ghp", "warp icon", HUD_WARP_ICON, 150);
  add("Map.ghp", "shot icon", HUD_SHOT_ICON, 150);
  // CHAR.ghp: every frame the character's animation can pick.
  for (int band : {0, CHAR_TOOL_BAND})
    for (int row : {CHAR_ROW_RIGHT, CHAR_ROW_LEFT}) {
      std::string tag = " row " + std::to_string(row) + (band ? " tool" : "");
      for (int c = 0; c < CHAR_GROUND_SHOT; ++c)
        add("CHAR.ghp", "standing col " + std::to_string(c) + tag,
            CharCell(false, false, c, 0, row, band), 250);
      add("CHAR.ghp", "standing shoot ground" + tag,
          CharCell(false, true, CHAR_GROUND_SHOT, 0, row, band), 250);
      add("CHAR.ghp", "standing shoot air" + tag,
          CharCell(false, true, CHAR_AIR_SHOT, CHAR_AIR_SHOT_SHIFT, row, band), 250);
      for (int c = 0; c < CHAR_COLUMNS; ++c)
        add("CHAR.ghp", "crouched col " + std::to_string(c) + tag,
            CharCell(true, false, c, 0, row, band), 200);
      add("CHAR.ghp", "crouched shoot" + tag,
          CharCell(true, true, CHAR_CROUCHED_SHOT, 0, row, band), 200);
    }
  // Enemy.ghp.
  for (int slot = 0; slot < 5; ++slot)
    for (int row : {ENEMY_ROW_LEFT, ENEMY_ROW_RIGHT})
      for (int c = 0; c < ENEMY_COLUMNS; ++c)
        add("Enemy.ghp",
            "slot " + std::to_string(slot) + " row " + std::to_string(row) + " col " +
                std::to_string(c),
            EnemyCell(slot, row, c), 150);
  // Num.ghp.
  for (int d = 0; d < 10; ++d) {
    add("Num.ghp", "large " + std::to_string(d), LargeDigitCell(d), 100);
    add("Num.ghp", "small " + std::to_string(d), SmallDigitCell(d), 60);
  }
  v.push_back({"Menu.ghp", "panel", 0, 0, 480, 300, 480 * 300 * 9 / 10});
  v.push_back({"Config.ghp", "panel", 0, 0, 480, 440, 480 * 440 * 9 / 10});
  v.push_back({"Cursol.ghp", "cursor", 0, 0, 15, 15, 40});
  // Over.ghp: the part of each band that shows on the screen (left 640 pixels).
  v.push_back({"Over.ghp", "give up band", 0, 0, 640, 240, 20000});
  v.push_back({"Over.ghp", "time over band", 0, 240, 640, 240, 20000});
  v.push_back({"Title.ghp", "title", 0, 0, 640, 480, 640 * 480});
  // The tutorial: one full picture a page, in each language.
  for (int p = 0; p < 11; ++p) {
    for (int first : {PICTURE_TUTORIAL_01, PICTURE_TUTORIAL_EN_01})
      v.push_back({PictureFileNames[first + p], "page", 0, 0, 640, 480, 640 * 480});
  }
  v.push_back({"Icon102.ghp", "icon", 0, 0, 32, 32, 600});
  return v;
}

TEST(Pictures, HaveTheirSizes) {
  for (const auto& c : kSizes) {
    Rgba img;
    ASSERT_TRUE(DecodePng(PicturePath(c.file), &img)) << c.file;
    EXPECT_EQ(img.w, c.w) << c.file;
    EXPECT_EQ(img.h, c.h) << c.file;
  }
}

TEST(Pictures, TutorialPagesAreScreenSized) {
  for (int p = 0; p < 11; ++p) {
    for (int first : {PICTURE_TUTORIAL_01, PICTURE_TUTORIAL_EN_01}) {
      Rgba img;
      const char* file = PictureFileNames[first + p];
      ASSERT_TRUE(DecodePng(PicturePath(file), &img)) << file;
      EXPECT_EQ(img.w, 640) << file;
      EXPECT_EQ(img.h, 480) << file;
    }
  }
}

TEST(Pictures, EveryDrawnRectangleHoldsAPicture) {
  std::string last;
  Rgba img;
  for (const auto& c : DrawnRects()) {
    if (c.file != last) {
      ASSERT_TRUE(DecodePng(PicturePath(c.file), &img)) << c.file;
      last = c.file;
    }
    ASSERT_LE(c.x + c.w, img.w) << c.file << " " << c.what;
    ASSERT_LE(c.y + c.h, img.h) << c.file << " " << c.what;
    int opaque = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x) opaque += img.Alpha(x, y) >= 128;
    EXPECT_GE(opaque, c.min_opaque) << c.file << " " << c.what;
  }
}

TEST(Pictures, EdgePiecesLeaveTheBlockVisible) {
  // Edge and corner pieces are drawn over the full block: mostly transparent.
  Rgba img;
  ASSERT_TRUE(DecodePng(PicturePath("Map.ghp"), &img));
  for (int layer = 0; layer < 2; ++layer)
    for (int piece = WALL_OPEN_ABOVE; piece < WALL_PIECE_COUNT; ++piece) {
      const SheetRect r = WallPieceRect(layer, piece);
      int opaque = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) opaque += img.Alpha(x, y) > 0;
      EXPECT_LT(opaque, r.w * r.h / 3) << "piece at " << r.x << "," << r.y;
    }
}

TEST(Pictures, CrouchedShootingFrameDoesNotCoverTheNextCell) {
  // Columns 3 and 4 of the crouched rows keep the strip that the 60-wide frame reaches into
  // clear of their own picture, and vice versa: the shooting frame's strip holds no body.
  Rgba img;
  ASSERT_TRUE(DecodePng(PicturePath("CHAR.ghp"), &img));
  // Without the tool the strip x 135..149 belongs to nobody's body: column 3's picture starts
  // right of it (the tool rows put the gun of the 60-wide shooting frame there).
  for (int band : {0, CHAR_TOOL_BAND})
    for (int row : {CHAR_ROW_RIGHT, CHAR_ROW_LEFT}) {
      const SheetRect shot = CharCell(true, true, CHAR_CROUCHED_SHOT, 0, row, band);
      const SheetRect next = CharCell(true, false, CHAR_CROUCHED_SHOT + 1, 0, row, band);
      int in_col3_strip = 0;
      const int x0 = band == 0 ? next.x : next.x + 11;
      for (int y = next.y; y < next.y + next.h; ++y)
        for (int x = x0; x < shot.x + shot.w; ++x) in_col3_strip += img.Alpha(x, y) > 0;
      EXPECT_EQ(in_col3_strip, 0) << "row at " << next.y;
    }
}

class KitPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KitSetHeadless(1);
    ASSERT_EQ(KitStart(), 0);
  }
  static void TearDownTestSuite() { KitEnd(); }
};

TEST_F(KitPictures, LoadWithTheirSizes) {
  for (const auto& c : kSizes) {
    int h = KitLoadImage(PicturePath(c.file).c_str());
    ASSERT_NE(h, -1) << c.file;
    int w = 0, hh = 0;
    ASSERT_EQ(KitImageSize(h, &w, &hh), 0);
    EXPECT_EQ(w, c.w) << c.file;
    EXPECT_EQ(hh, c.h) << c.file;
  }
}

TEST_F(KitPictures, SpritesShowWhereTheGameDrawsThem) {
  // Draw each sprite rectangle on a cleared screen as the game does and look for its pixels.
  std::string last;
  int handle = -1;
  for (const auto& c : DrawnRects()) {
    if (c.w > 64 || c.h > 64) continue;
    if (c.file != last) {
      handle = KitLoadImage(PicturePath(c.file).c_str());
      ASSERT_NE(handle, -1) << c.file;
      last = c.file;
    }
    KitClearScreen();
    KitDrawImageRect(100, 100, c.x, c.y, c.w, c.h, handle, 1, 0);
    int lit = 0;
    for (int y = 100; y < 100 + c.h; ++y)
      for (int x = 100; x < 100 + c.w; ++x) lit += KitReadPixel(x, y) != 0;
    EXPECT_GE(lit, std::min(c.min_opaque, 3)) << c.file << " " << c.what;
    // Nothing outside the rectangle.
    EXPECT_EQ(KitReadPixel(99, 99), 0);
    EXPECT_EQ(KitReadPixel(100 + c.w, 100 + c.h), 0);
  }
}

}  // namespace
