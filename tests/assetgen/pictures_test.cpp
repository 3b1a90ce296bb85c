// Every picture has its size, and every rectangle the game draws from it holds a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_reader.h"
#include "kit/kit.h"

namespace {

using agtest::DecodePng;
using agtest::PicturePath;
using agtest::Rgba;

struct SizeCase {
  const char* file;
  int w, h;
};

const SizeCase kSizes[] = {
    {"Title.ghp", 640, 480},  {"CHAR.ghp", 405, 300},     {"Map.ghp", 256, 160},
    {"Enemy.ghp", 270, 300},  {"Menu.ghp", 480, 300},     {"Config.ghp", 480, 440},
    {"Cursol.ghp", 15, 15},   {"Num.ghp", 320, 64},       {"Over.ghp", 1120, 480},
    {"Tutorial.ghp", 3840, 960}, {"Tutorial_en.ghp", 3840, 960}, {"Icon102.ghp", 32, 32},
};

struct RectCase {
  std::string file, what;
  int x, y, w, h;
  int min_opaque;  // pixels with alpha >= 128 the rectangle must hold
};

std::vector<RectCase> DrawnRects() {
  std::vector<RectCase> v;
  // Map.ghp.
  const char* piece[9] = {"full block", "edge above", "edge below", "edge left", "edge right",
                          "corner below right", "corner below left", "corner above right",
                          "corner above left"};
  const int px[9] = {0, 32, 64, 32, 64, 96, 128, 96, 128};
  const int py[9] = {0, 0, 0, 32, 32, 0, 0, 32, 32};
  const int need[9] = {1000, 32, 32, 32, 32, 3, 3, 3, 3};
  for (int layer = 0; layer < 2; ++layer)
    for (int i = 0; i < 9; ++i)
      v.push_back({"Map.ghp", std::string(piece[i]) + " layer " + std::to_string(layer), px[i],
                   py[i] + 64 * layer, 32, 32, need[i]});
  v.push_back({"Map.ghp", "coin", 160, 0, 32, 32, 100});
  v.push_back({"Map.ghp", "goal", 192, 0, 32, 32, 100});
  v.push_back({"Map.ghp", "warp tool", 160, 32, 32, 32, 80});
  v.push_back({"Map.ghp", "shot tool", 192, 32, 32, 32, 80});
  v.push_back({"Map.ghp", "warp point", 224, 0, 32, 32, 100});
  v.push_back({"Map.ghp", "shot right", 160, 64, 32, 32, 40});
  v.push_back({"Map.ghp", "shot left", 192, 64, 32, 32, 40});
  v.push_back({"Map.ghp", "lives icon", 0, 128, 48, 32, 150});
  v.push_back({"Map.ghp", "warp icon", 48, 128, 48, 32, 150});
  v.push_back({"Map.ghp", "shot icon", 96, 128, 48, 32, 150});
  // CHAR.ghp.
  for (int off = 0; off <= 150; off += 150)
    for (int row = 0; row < 2; ++row) {
      std::string tag = " row " + std::to_string(row) + (off ? " tool" : "");
      for (int c = 0; c < 7; ++c)
        v.push_back({"CHAR.ghp", "standing col " + std::to_string(c) + tag, 30 * c, 45 * row + off, 30, 45, 250});
      v.push_back({"CHAR.ghp", "standing shoot ground" + tag, 210, 45 * row + off, 45, 45, 250});
      v.push_back({"CHAR.ghp", "standing shoot air" + tag, 255, 45 * row + off, 45, 45, 250});
      for (int c = 0; c < 9; ++c)
        v.push_back({"CHAR.ghp", "crouched col " + std::to_string(c) + tag, 45 * c, 30 * row + off + 90, 45, 30, 200});
      v.push_back({"CHAR.ghp", "crouched shoot" + tag, 90, 30 * row + off + 90, 60, 30, 200});
    }
  // Enemy.ghp.
  for (int slot = 0; slot < 5; ++slot)
    for (int row = 0; row < 2; ++row)
      for (int c = 0; c < 9; ++c)
        v.push_back({"Enemy.ghp", "slot " + std::to_string(slot) + " row " + std::to_string(row) + " col " + std::to_string(c),
                     30 * c, 60 * slot + 30 * row, 30, 30, 150});
  // Num.ghp.
  for (int d = 0; d < 10; ++d) {
    v.push_back({"Num.ghp", "large " + std::to_string(d), 32 * d, 0, 32, 32, 100});
    v.push_back({"Num.ghp", "small " + std::to_string(d), 16 * d, 32, 16, 32, 60});
  }
  v.push_back({"Menu.ghp", "panel", 0, 0, 480, 300, 480 * 300 * 9 / 10});
  v.push_back({"Config.ghp", "panel", 0, 0, 480, 440, 480 * 440 * 9 / 10});
  v.push_back({"Cursol.ghp", "cursor", 0, 0, 15, 15, 40});
  // Over.ghp: the part of each band that shows on the screen (left 640 pixels).
  v.push_back({"Over.ghp", "give up band", 0, 0, 640, 240, 20000});
  v.push_back({"Over.ghp", "time over band", 0, 240, 640, 240, 20000});
  v.push_back({"Title.ghp", "title", 0, 0, 640, 480, 640 * 480});
  for (int p = 0; p < 11; ++p)
    for (const char* sheet : {"Tutorial.ghp", "Tutorial_en.ghp"})
      v.push_back({sheet, "page " + std::to_string(p), 640 * (p % 6), 480 * (p / 6), 640, 480, 640 * 480});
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
    for (int px = 32; px < 160; px += 32)
      for (int py = 0; py < 64; py += 32) {
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x) opaque += img.Alpha(px + x, 64 * layer + py + y) > 0;
        EXPECT_LT(opaque, 32 * 32 / 3) << "piece at " << px << "," << 64 * layer + py;
      }
}

TEST(Pictures, CrouchedShootingFrameDoesNotCoverTheNextCell) {
  // Columns 3 and 4 of the crouched rows keep the strip that the 60-wide frame reaches into
  // clear of their own picture, and vice versa: the shooting frame's strip holds no body.
  Rgba img;
  ASSERT_TRUE(DecodePng(PicturePath("CHAR.ghp"), &img));
  // Without the tool the strip x 135..149 belongs to nobody's body: column 3's picture starts
  // right of it (the tool rows put the gun of the 60-wide shooting frame there).
  for (int y : {90, 120, 240, 270}) {
    int in_col3_strip = 0;
    int x0 = y < 150 ? 135 : 146;
    for (int yy = y; yy < y + 30; ++yy)
      for (int x = x0; x < 150; ++x) in_col3_strip += img.Alpha(x, yy) > 0;
    EXPECT_EQ(in_col3_strip, 0) << "row " << y;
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
