// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts and the text cache, headless.
#include "kit_fixture.h"

#include <string>
#include <vector>

namespace {

using TextTest = HeadlessKit;

// Counts the back-buffer pixels near one pure colour (text edges are antialiased).
int CountPixels(int32_t color, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int32_t p = KitReadPixel(x, y);
      int d = 0;
      for (int shift : {0, 8, 16}) d += std::abs(((p >> shift) & 255) - ((color >> shift) & 255));
      n += d < 48;
    }
  }
  return n;
}

TEST_F(TextTest, EdgedFontsAddAOneColourOutlinePlainFontsDoNot) {
  const uint32_t white = KitMakeColor(255, 255, 255), red = KitMakeColor(255, 0, 0);
  struct Case {
    int type;
    bool outlined;
  } cases[] = {{KIT_FONT_PLAIN, false}, {KIT_FONT_EDGE, true}};
  for (const Case& c : cases) {
    int font = KitCreateFont(nullptr, 24, 3, c.type);
    ASSERT_GE(font, 0) << "no font face installed";
    KitClearScreen();
    KitDrawText(100, 100, "IO", white, font, red);
    int fill = CountPixels(0xffffff, 90, 90, 200, 150);
    int edge = CountPixels(0xff0000, 90, 90, 200, 150);
    EXPECT_GT(fill, 40) << "type " << c.type;
    EXPECT_EQ(edge > 20, c.outlined) << "type " << c.type << ": " << edge << " edge pixels";
    // Nothing above or left of the text's top-left corner.
    EXPECT_EQ(CountPixels(0xffffff, 90, 90, 100, 150) + CountPixels(0xff0000, 90, 90, 100, 150), 0);
  }
}

// Screens that redraw a text every frame without clearing must look as if it was drawn
// once: glyph edges are hard, with no partly covering pixels to build up.
TEST_F(TextTest, TextDrawnTwiceLooksLikeTextDrawnOnce) {
  const uint32_t white = KitMakeColor(255, 255, 255), red = KitMakeColor(255, 0, 0);
  for (int type : {KIT_FONT_PLAIN, KIT_FONT_EDGE}) {
    const int font = KitCreateFont(nullptr, 20, 3, type);
    ASSERT_GE(font, 0) << "no font face installed";
    KitClearScreen();
    KitDrawText(10, 10, "ラウンド 01 coin", white, font, red);
    std::vector<int32_t> once;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 300; ++x) once.push_back(KitReadPixel(x, y));
    KitDrawText(10, 10, "ラウンド 01 coin", white, font, red);
    int changed = 0;
    for (int y = 0, i = 0; y < 60; ++y)
      for (int x = 0; x < 300; ++x, ++i) changed += KitReadPixel(x, y) != once[i];
    EXPECT_EQ(changed, 0) << "type " << type;
  }
}

TEST_F(TextTest, JapaneseFacesAndTheDefaultFontDraw) {
  int gothic = KitCreateFont("ＭＳ ゴシック", 24, 20, KIT_FONT_EDGE);
  ASSERT_GE(gothic, 0);
  KitDrawText(0, 0, "ラウンド", KitMakeColor(255, 255, 255), gothic, 0);
  EXPECT_GT(CountPixels(0xffffff, 0, 0, 120, 40), 30);
  KitDrawTextDefault(0, 100, "ポーズ", KitMakeColor(0, 255, 0));
  EXPECT_GT(CountPixels(0x00ff00, 0, 100, 120, 130), 20);
}

TEST_F(TextTest, SameTextTwiceRasterisesOnce) {
  int font = KitCreateFont(nullptr, 15, 3, KIT_FONT_EDGE);
  ASSERT_GE(font, 0);
  const uint32_t white = KitMakeColor(255, 255, 255);
  int before = KitTextRasterCount();
  KitDrawText(10, 10, "ゲームスタート", white, font, 0);
  KitDrawText(50, 50, "ゲームスタート", white, font, 0);  // another place: same picture
  EXPECT_EQ(KitTextRasterCount(), before + 1);
  KitDrawText(10, 10, "ゲームスタート", KitMakeColor(255, 255, 0), font, 0);  // another colour
  EXPECT_EQ(KitTextRasterCount(), before + 2);
  // A long run of distinct texts stays bounded and still draws.
  for (int i = 0; i < 1000; ++i) KitDrawText(0, 0, std::to_string(i).c_str(), white, font, 0);
  EXPECT_EQ(KitTextRasterCount(), before + 1002);
}

TEST_F(TextTest, ATimerDrawnEveryFramePushesNoScreenTextOut) {
  int font = KitCreateFont(nullptr, 15, 3, KIT_FONT_EDGE);
  ASSERT_GE(font, 0);
  const uint32_t white = KitMakeColor(255, 255, 255);
  std::vector<std::string> screen;
  for (int i = 0; i < 100; ++i) screen.push_back("メニュー " + std::to_string(i));
  const int before = KitTextRasterCount();
  for (int frame = 0; frame < 2; ++frame) {
    for (const std::string& text : screen) KitDrawText(0, 0, text.c_str(), white, font, 0);
    KitFlip();
  }
  EXPECT_EQ(KitTextRasterCount(), before + 100) << "a screen's first frame of texts is kept";
  // Longer than the cache holds texts, a new value each frame, the screen's texts not drawn.
  const int timer_frames = 600;
  for (int frame = 0; frame < timer_frames; ++frame) {
    KitDrawText(0, 0, std::to_string(frame).c_str(), white, font, 0);
    KitFlip();
  }
  for (const std::string& text : screen) KitDrawText(0, 0, text.c_str(), white, font, 0);
  EXPECT_EQ(KitTextRasterCount(), before + 100 + timer_frames) << "the screen's texts stayed";
}

// A new text takes over the texture of one not drawn this frame: the textures stay as many as
// a frame draws, and nothing of the old text shows beside the new one.
TEST_F(TextTest, NewTextsTakeOverTexturesOfTextsNoLongerDrawn) {
  int font = KitCreateFont(nullptr, 15, 3, KIT_FONT_EDGE);
  ASSERT_GE(font, 0);
  const uint32_t white = KitMakeColor(255, 255, 255);
  const int textures = KitTextTextureCount();
  for (int frame = 0; frame < 600; ++frame) {
    KitDrawText(0, 0, ("0:" + std::to_string(10000 + frame)).c_str(), white, font, 0);
    KitFlip();
  }
  EXPECT_LE(KitTextTextureCount(), textures + 2) << "a timer's values share a texture";

  // Ever shorter texts, each in the texture of the one before where it fits.
  std::string text(20, 'M');
  const int before = KitTextTextureCount();
  int drawn = 0;
  for (; !text.empty(); text.pop_back(), ++drawn) {
    KitClearScreen();
    KitDrawText(0, 0, text.c_str(), white, font, 0);
    const int width = KitTextWidth(text.c_str(), font);
    EXPECT_GT(CountPixels(0xffffff, 0, 0, width, 30), 0) << text;
    EXPECT_EQ(CountPixels(0xffffff, width, 0, 640, 30), 0) << "beside " << text;
    KitFlip();
  }
  EXPECT_LT(KitTextTextureCount() - before, drawn / 2);
}

TEST_F(TextTest, MissingFontDrawsNothingAndTextsAreLogged) {
  KitDrawText(0, 0, "x", KitMakeColor(255, 255, 255), -1, 0);
  KitDrawText(0, 0, "x", KitMakeColor(255, 255, 255), 99, 0);
  EXPECT_EQ(CountPixels(0xffffff, 0, 0, 40, 40), 0);
  EXPECT_EQ(KitFrameTextCount(), 0);
  int font = KitCreateFont(nullptr, 20, 4, KIT_FONT_EDGE);
  KitDrawText(0, 0, "GAME OVER", 0xffffff, font, 0);
  KitDrawTextDefault(0, 0, "再開", 0xffffff);
  ASSERT_EQ(KitFrameTextCount(), 2);
  EXPECT_STREQ(KitFrameText(0), "GAME OVER");
  EXPECT_STREQ(KitFrameText(1), "再開");
  KitFlip();
  EXPECT_EQ(KitFrameTextCount(), 0);
}

}  // namespace
