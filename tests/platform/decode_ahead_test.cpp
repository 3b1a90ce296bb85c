// Pictures decoded ahead in the window's spare time, then loaded. Needs a display (CTest runs
// it under xvfb-run); skipped without one, as nothing is decoded ahead headless.
#include <cstdlib>
#include <string>

#include "kit_fixture.h"

namespace {

// Nineteen bands of rows, the last a short one: more than a frame decodes ahead.
constexpr int kW = 64, kH = 600;

uint32_t Pixel(int x, int y) {
  return 0xff000000u | uint32_t(y % 256) << 16 | uint32_t(x * 3) << 8 | uint32_t(y / 256) << 6;
}

class DecodeAheadTest : public HeadlessKit {
 protected:
  DecodeAheadTest() { headless_ = 0; }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    KitSetWindowed(1);
    HeadlessKit::SetUp();
  }
  void TearDown() override {
    if (!IsSkipped()) HeadlessKit::TearDown();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(KitProcessMessages(), 0);
      KitFlip();
    }
  }

  // Loads the picture as two pieces one above the other, draws them side by side and checks
  // them against the picture's pixels.
  void ExpectLoadsWhole(const std::string& path) {
    int pieces[2];
    ASSERT_EQ(KitLoadDividedImage(path.c_str(), 2, 1, 2, kW, kH / 2, pieces), 0);
    KitClearScreen();
    KitDrawImage(0, 0, pieces[0], 0);
    KitDrawImage(kW, 0, pieces[1], 0);
    const std::string shot = Path("shot.png");
    ASSERT_EQ(KitSaveScreenPng(shot.c_str()), 0);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const int sx = x + (y >= kH / 2 ? kW : 0), sy = y % (kH / 2);
        const uint32_t got =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + sy * s->pitch)[sx];
        wrong += (got & 0xffffff) != (Pixel(x, y) & 0xffffff);
      }
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(DecodeAheadTest, LoadTakesThePictureHoweverFarItGot) {
  const std::string path = WritePng("sheet.ghp", kW, kH, Pixel);
  // Nothing decoded yet, part of it, and all of it (the decoder already gone).
  for (int frames : {0, 1, 10}) {
    SCOPED_TRACE(frames);
    ASSERT_EQ(KitDecodeAhead(path.c_str()), 0);
    Frames(frames);
    ExpectLoadsWhole(path);
  }
}

TEST_F(DecodeAheadTest, AnotherPathOrNoneDropsItAndLoadsStillWork) {
  const std::string first = WritePng("first.ghp", kW, kH, Pixel);
  const std::string second = WritePng("second.ghp", kW, kH, Pixel);
  ASSERT_EQ(KitDecodeAhead(first.c_str()), 0);
  Frames(1);
  ASSERT_EQ(KitDecodeAhead(second.c_str()), 0);
  Frames(1);
  ExpectLoadsWhole(first);
  ASSERT_EQ(KitDecodeAhead(first.c_str()), 0);
  EXPECT_EQ(KitDecodeAhead(nullptr), 0);
  ExpectLoadsWhole(second);
  ExpectLoadsWhole(first);
}

TEST_F(DecodeAheadTest, UnreadableOrDamagedPicturesFailAsALoadWould) {
  EXPECT_EQ(KitDecodeAhead(Path("missing.ghp").c_str()), -1);
  EXPECT_EQ(KitDecodeAhead(WriteBytes("empty.ghp", {}).c_str()), -1);

  // The header reads, the rows run out: found while decoding ahead or when loaded.
  const std::string good = WritePng("good.ghp", kW, kH, Pixel);
  std::FILE* f = std::fopen(good.c_str(), "rb");
  std::vector<uint8_t> bytes(1 << 16);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  const std::string cut =
      WriteBytes("cut.ghp", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
  for (int frames : {0, 10}) {
    SCOPED_TRACE(frames);
    ASSERT_EQ(KitDecodeAhead(cut.c_str()), 0);
    Frames(frames);
    int pieces[2] = {7, 7};
    EXPECT_EQ(KitLoadDividedImage(cut.c_str(), 2, 1, 2, kW, kH / 2, pieces), -1);
    EXPECT_EQ(pieces[0], -1);
  }
  ExpectLoadsWhole(good);
}

}  // namespace
