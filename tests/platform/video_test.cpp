// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing in headless mode, checked on the back buffer's pixels.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/kit_internal.h"
#include "kit_fixture.h"

namespace {

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kClear = 0x00000000;

class VideoTest : public HeadlessKit {
 protected:
  // A 4x4 picture: left half opaque red, right half transparent, bottom-right pixel green,
  // named .ghp: the format comes from the content.
  int LoadTestPicture() {
    std::string path = WritePng("pic.ghp", 4, 4, [](int x, int y) {
      if (x == 3 && y == 3) return kGreen;
      return x < 2 ? kRed : kClear;
    });
    return KitLoadImage(path.c_str());
  }
  void FillScreen(uint32_t color) { KitDrawBox(0, 0, 640, 480, color, 1); }
};

TEST_F(VideoTest, ImageLoadsByContentAndKnowsItsSize) {
  int image = LoadTestPicture();
  ASSERT_GE(image, 0);
  int w = 0, h = 0;
  EXPECT_EQ(KitImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(KitLoadImage(Path("missing.ghp").c_str()), -1);
  EXPECT_EQ(KitLoadImage(WriteBytes("junk.ghp", {1, 2, 3, 4}).c_str()), -1);
  EXPECT_EQ(KitImageSize(-1, &w, &h), -1);
}

// A 2x1 PNG in any of the forms a PNG may take: the left pixel orange and opaque, the right
// one transparent (by alpha, or by a tRNS entry for palette and grey pictures).
bool WriteFormPng(const std::string& path, int color_type, int depth, bool interlaced) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, 2, 1, depth, color_type,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Samples of the two pixels, most significant byte first for 16 bits.
  static png_byte row[16];
  std::memset(row, 0, sizeof row);
  const bool wide = depth == 16;
  auto put = [&](int index, int value) {  // sample `index` of the row
    if (wide) {
      row[2 * index] = png_byte(value);
      row[2 * index + 1] = png_byte(value);
    } else {
      row[index] = png_byte(value);
    }
  };
  switch (color_type) {
    case PNG_COLOR_TYPE_RGBA:
      put(0, 0xff), put(1, 0x80), put(2, 0x00), put(3, 0xff);
      put(4, 0x12), put(5, 0x34), put(6, 0x56), put(7, 0x00);
      break;
    case PNG_COLOR_TYPE_RGB: {
      put(0, 0xff), put(1, 0x80), put(2, 0x00);
      put(3, 0x12), put(4, 0x34), put(5, 0x56);
      png_color_16 key{};
      key.red = wide ? 0x1212 : 0x12;
      key.green = wide ? 0x3434 : 0x34;
      key.blue = wide ? 0x5656 : 0x56;
      png_set_tRNS(png, info, nullptr, 0, &key);
      break;
    }
    case PNG_COLOR_TYPE_PALETTE: {
      png_color palette[2] = {{0x12, 0x34, 0x56}, {0xff, 0x80, 0x00}};
      png_byte alpha[1] = {0};
      png_set_PLTE(png, info, palette, 2);
      png_set_tRNS(png, info, alpha, 1, nullptr);
      row[0] = depth == 8 ? 1 : 0x80;  // pixels 1 and 0 (the second bit of a 1-bit row)
      break;
    }
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      put(0, 0x80), put(1, 0xff), put(2, 0x20), put(3, 0x00);
      break;
  }
  png_write_info(png, info);
  png_bytep rows[1] = {row};
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

TEST_F(VideoTest, EveryPngFormLoadsWithItsColoursAndTransparency) {
  struct Case {
    const char* name;
    int color_type, depth;
    bool interlaced;
    int32_t left;  // the right pixel is transparent in every form
  } cases[] = {
      {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, 0xff8000},
      {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false, 0xff8000},
      {"rgba8 interlaced", PNG_COLOR_TYPE_RGBA, 8, true, 0xff8000},
      {"rgb8 keyed", PNG_COLOR_TYPE_RGB, 8, false, 0xff8000},
      {"rgb16 keyed", PNG_COLOR_TYPE_RGB, 16, false, 0xff8000},
      {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, 0xff8000},
      {"palette1", PNG_COLOR_TYPE_PALETTE, 1, false, 0xff8000},
      {"grey+alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 0x808080},
  };
  for (const Case& c : cases) {
    const std::string path = Path("form.ghp");
    ASSERT_TRUE(WriteFormPng(path, c.color_type, c.depth, c.interlaced)) << c.name;
    const int image = KitLoadImage(path.c_str());
    ASSERT_GE(image, 0) << c.name;
    FillScreen(KitMakeColor(0, 0, 255));
    KitDrawImage(0, 0, image, 1);
    EXPECT_EQ(KitReadPixel(0, 0), c.left) << c.name;
    EXPECT_EQ(KitReadPixel(1, 0), 0x0000ff) << c.name;
  }
}

TEST_F(VideoTest, DamagedOrHugePicturesAreRefused) {
  std::string good = WritePng("good.png", 8, 8, [](int, int) { return kRed; });
  std::FILE* f = std::fopen(good.c_str(), "rb");
  std::vector<uint8_t> bytes(4096);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  ASSERT_GT(bytes.size(), 40u);
  std::vector<uint8_t> truncated(bytes.begin(), bytes.end() - 20);  // data cut short
  std::vector<uint8_t> corrupt = bytes;
  corrupt[bytes.size() - 30] ^= 0xff;  // inside the compressed data: its checksum fails
  std::vector<uint8_t> huge = bytes;
  huge[16] = 0x00, huge[17] = 0x01;  // 65536+ pixels wide, refused before decoding
  for (const auto& [name, data] :
       {std::pair{"truncated", truncated},
        {"corrupt", corrupt},
        {"huge", huge},
        {"header only", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 24)}}) {
    EXPECT_EQ(KitLoadImage(WriteBytes("bad.png", data).c_str()), -1) << name;
  }
  EXPECT_GE(KitLoadImage(good.c_str()), 0);
}

TEST_F(VideoTest, TransparentDrawKeepsTheBackgroundUnderClearPixels) {
  int image = LoadTestPicture();
  FillScreen(KitMakeColor(0, 0, 255));
  KitDrawImage(10, 20, image, 1);
  EXPECT_EQ(KitReadPixel(10, 20), 0xff0000);
  EXPECT_EQ(KitReadPixel(11, 23), 0xff0000);
  EXPECT_EQ(KitReadPixel(12, 20), 0x0000ff);  // transparent: background stays
  EXPECT_EQ(KitReadPixel(13, 23), 0x00ff00);
  EXPECT_EQ(KitReadPixel(14, 20), 0x0000ff);  // past the picture
}

// A transparent draw is cut by blocks of 8x8 pixels: wholly clear ones left out, wholly opaque
// ones copied, the others blended. Whatever the cut, the picture is the one blending gives.
TEST_F(VideoTest, TransparentDrawsKeepTheirLookWhereverTheyAreCut) {
  const uint32_t half_red = 0x80ff0000;
  std::string path = WritePng("blocks.png", 24, 16, [&](int x, int y) {
    if (x == 9 && y == 3) return half_red;  // in the second block of the first row of blocks
    if (x >= 16 && y < 8) return kClear;    // the third block: wholly clear
    if (x == 16 && y == 15) return kClear;  // the last block's corner
    return kRed;
  });
  const int image = KitLoadImage(path.c_str());
  const uint32_t blue = 0x0000ff, red = 0xff0000;
  struct Case {
    int sx, sy, w, h, mirrored;
    int px, py;     // a screen pixel relative to the destination (100, 100)
    uint32_t want;  // 0: blended, neither red nor blue
  } cases[] = {
      {0, 0, 8, 8, 0, 7, 7, red},     // one opaque block
      {0, 0, 24, 8, 0, 9, 3, 0},      // the half-red pixel among opaque and clear blocks
      {0, 0, 24, 8, 0, 16, 0, blue},  // the clear block
      {0, 0, 24, 16, 0, 15, 7, red},  // a band of rows below the first, alike or not
      {0, 0, 24, 16, 0, 16, 8, red},
      {0, 0, 24, 16, 0, 16, 15, blue},
      {9, 3, 1, 1, 0, 0, 0, 0},      // the half-red pixel alone
      {8, 0, 2, 4, 1, 0, 3, 0},      // mirrored onto the other side
      {2, 2, 7, 6, 0, 6, 5, red},    // beside it, in opaque blocks only
      {12, 0, 12, 8, 0, 3, 0, red},  // across into the clear block
      {12, 0, 12, 8, 0, 4, 0, blue},
      {12, 0, 12, 8, 1, 0, 0, blue},  // mirrored: the clear part comes first
      {12, 0, 12, 8, 1, 8, 0, red},
      {16, 8, 8, 8, 0, 0, 7, blue},  // the clear corner shows the background
      {17, 8, 7, 8, 0, 0, 7, red},   // a rectangle short of it, in the same block
  };
  for (const Case& c : cases) {
    FillScreen(KitMakeColor(0, 0, 255));
    KitDrawImageRect(100, 100, c.sx, c.sy, c.w, c.h, image, 1, c.mirrored);
    const auto got = static_cast<uint32_t>(KitReadPixel(100 + c.px, 100 + c.py));
    const std::string where = "source " + std::to_string(c.sx) + "," + std::to_string(c.sy) + " " +
                              std::to_string(c.w) + "x" + std::to_string(c.h) + " at +" +
                              std::to_string(c.px) + "," + std::to_string(c.py);
    if (c.want) {
      EXPECT_EQ(got, c.want) << where;
    } else {
      EXPECT_NE(got, red) << where;
      EXPECT_NE(got, blue) << where;
    }
  }
}

TEST_F(VideoTest, ImageRectangleCutsTheSourceAndClipsItToThePicture) {
  int image = LoadTestPicture();
  struct Case {
    int sx, sy, w, h, mirrored;
    int px, py;  // a screen pixel relative to the destination (100, 100)
    int32_t want;
  } cases[] = {
      {3, 3, 1, 1, 0, 0, 0, 0x00ff00},   // just the green corner
      {3, 3, 1, 1, 0, 1, 0, 0x000000},   // nothing beyond the rectangle
      {2, 2, 5, 5, 0, 1, 1, 0x00ff00},   // cut to the picture at its right and bottom
      {-2, 0, 3, 1, 0, 2, 0, 0xff0000},  // cut at the left: the visible part keeps its place
      {-2, 0, 3, 1, 0, 1, 0, 0x000000},
      {0, 3, 4, 1, 1, 0, 0, 0x00ff00},  // mirrored: green comes first
      {0, 3, 4, 1, 1, 3, 0, 0xff0000},
  };
  for (const Case& c : cases) {
    KitClearScreen();
    KitDrawImageRect(100, 100, c.sx, c.sy, c.w, c.h, image, 1, c.mirrored);
    EXPECT_EQ(KitReadPixel(100 + c.px, 100 + c.py), c.want)
        << "source " << c.sx << "," << c.sy << " " << c.w << "x" << c.h << " at +" << c.px << ","
        << c.py;
  }
}

TEST_F(VideoTest, DividedImageCutsRowByRow) {
  std::string path = WritePng("div.png", 6, 4, [](int x, int y) {
    return 0xff000000u | uint32_t(x / 2 + 3 * (y / 2)) * 40u;  // piece index in the blue byte
  });
  int out[5];
  ASSERT_EQ(KitLoadDividedImage(path.c_str(), 5, 3, 2, 2, 2, out), 0);
  for (int i = 0; i < 5; ++i) {
    KitDrawImage(50 + 3 * i, 50, out[i], 1);
    EXPECT_EQ(KitReadPixel(50 + 3 * i, 50), i * 40) << "piece " << i;
  }
  EXPECT_EQ(KitLoadDividedImage(path.c_str(), 4, 4, 1, 2, 2, out), -1);  // wider than the picture
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], -1);
}

TEST_F(VideoTest, BoxesExcludeRightAndBottomEdges) {
  struct Case {
    int filled, x, y;
    int32_t want;
  } cases[] = {
      {1, 10, 10, 0xffffff}, {1, 19, 14, 0xffffff}, {1, 20, 14, 0},        {1, 19, 15, 0},
      {0, 10, 10, 0xffffff}, {0, 19, 12, 0xffffff}, {0, 15, 14, 0xffffff}, {0, 15, 12, 0},
      {0, 20, 12, 0},        {0, 15, 15, 0},
  };
  for (const Case& c : cases) {
    KitClearScreen();
    KitDrawBox(10, 10, 20, 15, KitMakeColor(255, 255, 255), c.filled);
    EXPECT_EQ(KitReadPixel(c.x, c.y), c.want)
        << "filled " << c.filled << " at " << c.x << "," << c.y;
  }
}

TEST_F(VideoTest, InvalidHandlesDrawNothingAndTheBufferPersistsAcrossFlips) {
  FillScreen(KitMakeColor(1, 2, 3));
  KitDrawImage(0, 0, -1, 1);
  KitDrawImageRect(0, 0, 0, 0, 10, 10, 12345, 1, 0);
  KitFlip();
  EXPECT_EQ(KitReadPixel(0, 0), 0x010203);
  EXPECT_EQ(KitMakeColor(300, -5, 128), 0xff0080u);
  KitClearScreen();
  EXPECT_EQ(KitReadPixel(639, 479), 0);
  EXPECT_EQ(KitReadPixel(640, 0), -1);
}

TEST_F(VideoTest, FrameLogRecordsPictureDrawsInOrderUntilTheFlip) {
  int image = LoadTestPicture();
  KitDrawImage(5, 6, image, 1);
  KitSetDrawBright(128, 64, 255);
  KitDrawImageRect(100, 200, -2, 1, 3, 2, image, 0, 1);  // logged as asked, not as clipped
  KitSetDrawBright(255, 255, 255);
  KitDrawImage(0, 0, -1, 1);              // unknown handles draw nothing and log nothing
  KitDrawBox(0, 0, 10, 10, 0xffffff, 1);  // boxes and texts are not pictures
  KitDrawTextDefault(0, 0, "x", 0xffffff);
  struct Want {
    int sx, sy, w, h, dx, dy;
    bool transparent, mirrored;
    uint32_t bright;
  } want[] = {
      {0, 0, 4, 4, 5, 6, true, false, 0xffffff},
      {-2, 1, 3, 2, 100, 200, false, true, 0x8040ff},
  };
  ASSERT_EQ(KitFrameImageDrawCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const KitImageDraw* d = KitFrameImageDraw(i);
    ASSERT_NE(d, nullptr);
    const Want& w = want[i];
    EXPECT_EQ(d->handle, image);
    EXPECT_EQ(std::make_tuple(d->src_x, d->src_y, d->src_w, d->src_h, d->dst_x, d->dst_y),
              std::make_tuple(w.sx, w.sy, w.w, w.h, w.dx, w.dy))
        << "draw " << i;
    EXPECT_EQ(d->transparent, w.transparent) << "draw " << i;
    EXPECT_EQ(d->mirrored, w.mirrored) << "draw " << i;
    EXPECT_EQ(d->bright, w.bright) << "draw " << i;
  }
  EXPECT_EQ(KitFrameImageDraw(2), nullptr);
  EXPECT_EQ(KitFrameImageDraw(-1), nullptr);

  // The flip hook still sees the frame's draws; the next frame starts empty.
  int seen = -1;
  KitSetFlipHook([](int, void* user) { *static_cast<int*>(user) = KitFrameImageDrawCount(); },
                 &seen);
  KitFlip();
  KitSetFlipHook(nullptr, nullptr);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(KitFrameImageDrawCount(), 0);
}

TEST_F(VideoTest, QueuedDrawsKeepTheirOrderAcrossAFlipAndAReadBack) {
  // Draws run at the flip or at a read-back; what lands on the buffer is the same as drawing
  // at once, last draw on top.
  int image = LoadTestPicture();
  FillScreen(KitMakeColor(0, 0, 255));
  KitDrawImage(10, 10, image, 1);
  KitDrawBox(11, 10, 13, 11, KitMakeColor(9, 9, 9), 1);
  KitFlip();
  EXPECT_EQ(KitReadPixel(10, 10), 0xff0000);
  EXPECT_EQ(KitReadPixel(11, 10), 0x090909);
  EXPECT_EQ(KitReadPixel(12, 10), 0x090909);
  EXPECT_EQ(KitReadPixel(13, 10), 0x0000ff);
  KitDrawImage(10, 10, image, 0);  // opaque: the clear half now replaces the background
  EXPECT_EQ(KitReadPixel(12, 10), 0x000000);
}

TEST_F(VideoTest, ScreenshotIsAPngOfTheBackBuffer) {
  FillScreen(KitMakeColor(0, 200, 0));
  std::string path = Path("shot.png");
  ASSERT_EQ(KitSaveScreenPng(path.c_str()), 0);
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 640);
  EXPECT_EQ(s->h, 480);
  SDL_FreeSurface(s);
}

TEST(Letterbox, PlacesThePictureCentredFittedOrInWholeMultiples) {
  struct Case {
    int w, h;
    bool whole;
    SDL_Rect want;
  } cases[] = {
      {640, 480, false, {0, 0, 640, 480}},
      {1280, 960, false, {0, 0, 1280, 960}},
      {1920, 1080, false, {240, 0, 1440, 1080}},  // fitted: bars left and right
      {1920, 1080, true, {320, 60, 1280, 960}},   // full screen: whole multiple, bars all round
      {1000, 1000, false, {0, 125, 1000, 750}},   // taller than 4:3: bars above and below
      {1000, 1000, true, {180, 260, 640, 480}},
      {320, 240, true, {0, 0, 320, 240}},  // smaller than the picture: always fitted
      {161, 121, false, {0, 0, 161, 121}},
      {0, 480, false, {0, 0, 0, 0}},  // a minimised window
      {-5, -5, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const SDL_Rect r = kit::Letterbox(c.w, c.h, c.whole);
    EXPECT_EQ(std::make_tuple(r.x, r.y, r.w, r.h),
              std::make_tuple(c.want.x, c.want.y, c.want.w, c.want.h))
        << c.w << "x" << c.h << (c.whole ? " whole" : " fitted");
  }
}

TEST(Letterbox, PointerMapsToGameCoordinatesClampedToTheScreen) {
  const SDL_Rect doubled{320, 60, 1280, 960}, fitted{240, 0, 1440, 1080}, empty{0, 0, 0, 0};
  struct Case {
    SDL_Rect picture;
    int x, y, want_x, want_y;
  } cases[] = {
      {doubled, 320, 60, 0, 0},
      {doubled, 321, 61, 0, 0},  // one picture pixel covers two window pixels
      {doubled, 322, 62, 1, 1},
      {doubled, 1599, 1019, 639, 479},
      {doubled, 960, 540, 320, 240},
      {doubled, 10, 5, 0, 0},  // on the bars: the nearest edge
      {doubled, 1900, 1070, 639, 479},
      {doubled, -40, 2000, 0, 479},  // outside the window (a held button drags out)
      {fitted, 240 + 1439, 1079, 639, 479},
      {fitted, 240 + 720, 540, 320, 240},
      {empty, 700, -3, 639, 0},  // no picture: the window point itself, clamped
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    kit::OutputToPicture(c.picture, c.x, c.y, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.want_x, c.want_y))
        << "window " << c.x << "," << c.y << " in a picture at " << c.picture.x << ","
        << c.picture.y << " " << c.picture.w << "x" << c.picture.h;
  }
}

TEST(Letterbox, WholeMultipleScaleFillsItsSquaresAndNothingElse) {
  // A 3x2 picture of distinct pixels into a 12x9 output with a border, at three scales.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 12, 9, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(from && out);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(from->pixels) + y * from->pitch)[x] =
          0x100 * (y + 1) + x + 1;
    }
  }
  for (int k = 1; k <= 3; ++k) {
    SDL_FillRect(out, nullptr, 0xabcdef);
    const SDL_Rect at{2, 1, 3 * k, 2 * k};
    kit::ScaleWhole(from, out, at, k);
    for (int y = 0; y < out->h; ++y) {
      for (int x = 0; x < out->w; ++x) {
        const uint32_t got =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch)[x];
        const bool inside = x >= at.x && x < at.x + at.w && y >= at.y && y < at.y + at.h;
        const uint32_t want =
            inside ? 0x100u * ((y - at.y) / k + 1) + (x - at.x) / k + 1 : 0xabcdefu;
        ASSERT_EQ(got, want) << "scale " << k << " at " << x << "," << y;
      }
    }
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(out);
}

TEST(Letterbox, ScalingARangeOfRowsLeavesTheOthers) {
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 2, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 4, 8, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(from && out);
  SDL_FillRect(from, nullptr, 0x123456);
  SDL_FillRect(out, nullptr, 0xabcdef);
  kit::ScaleWhole(from, out, SDL_Rect{0, 0, 4, 8}, 2, 1, 3);
  for (int y = 0; y < out->h; ++y) {
    const uint32_t got = static_cast<uint32_t*>(out->pixels)[y * out->pitch / 4 + 3];
    EXPECT_EQ(got, y >= 2 && y < 6 ? 0x123456u : 0xabcdefu) << "row " << y;
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(out);
}

TEST(Letterbox, ChangedRowsComeInBandsAndTheWindowFollows) {
  // A 4x40 picture shown twice its size; its rows are changed one case after another.
  constexpr int kW = 4, kH = 40;
  SDL_Surface* now = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 2 * kW, 2 * kH, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(now && out);
  SDL_FillRect(now, nullptr, 0);
  SDL_FillRect(out, nullptr, 0);
  std::vector<uint32_t> shown(kW * kH, 0);
  const SDL_Rect at{0, 0, 2 * kW, 2 * kH};
  kit::RowBand bands[8];
  struct Case {
    const char* what;
    std::vector<int> rows;  // rows given a new colour before the call
    int max;
    std::vector<std::pair<int, int>> want;
  };
  const Case cases[] = {
      {"nothing changed", {}, 8, {}},
      {"one row", {5}, 8, {{5, 6}}},
      {"first and last rows", {0, 39}, 8, {{0, 1}, {39, 40}}},
      {"rows a few apart join", {10, 12, 17}, 8, {{10, 18}}},
      {"rows far apart stay apart", {2, 20, 30}, 8, {{2, 3}, {20, 21}, {30, 31}}},
      {"past the limit the last band grows", {0, 10, 20, 30}, 2, {{0, 1}, {10, 31}}},
  };
  uint32_t colour = 1;
  for (const Case& c : cases) {
    for (int y : c.rows) {
      SDL_Rect pixel{kW - 1, y, 1, 1};  // the last pixel alone: a change anywhere counts
      SDL_FillRect(now, &pixel, colour);
    }
    ++colour;
    const int n = kit::ScaleChangedRows(now, shown.data(), out, at, 2, false, bands, c.max);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < n; ++i) got.emplace_back(bands[i].first, bands[i].end);
    EXPECT_EQ(got, c.want) << c.what;
    EXPECT_EQ(kit::ScaleChangedRows(now, shown.data(), out, at, 2, false, bands, c.max), 0)
        << c.what << ": the copy was brought up to date";
  }
  // What the window shows is the picture scaled whole.
  SDL_Surface* whole =
      SDL_CreateRGBSurfaceWithFormat(0, 2 * kW, 2 * kH, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(whole, nullptr);
  kit::ScaleWhole(now, whole, at, 2);
  for (int y = 0; y < 2 * kH; ++y) {
    for (int x = 0; x < 2 * kW; ++x) {
      const auto pixel = [&](SDL_Surface* s) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] &
               0xffffffu;
      };
      ASSERT_EQ(pixel(out), pixel(whole)) << x << "," << y;
    }
  }
  EXPECT_EQ(kit::ScaleChangedRows(now, shown.data(), out, at, 2, true, bands, 8), 1)
      << "every row, asked for all";
  SDL_FreeSurface(whole);
  SDL_FreeSurface(now);
  SDL_FreeSurface(out);
}

}  // namespace
