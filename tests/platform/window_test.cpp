// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own settings, in window mode. Needs a display: CTest runs it once, under a
// virtual display of its own (tests/smoke/with_display.sh).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"

namespace fs = std::filesystem;

namespace {

// Every name the kit asks the resolver for, mapped into the test's folder.
std::vector<std::string> asked;
std::string folder;

bool RecordingResolver(const char* name, char* out, int capacity) {
  asked.push_back(name);
  const std::string path = folder + "/" + name;
  if (static_cast<int>(path.size()) >= capacity) return false;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run it as CTest does, under with_display.sh";
    folder = (fs::temp_directory_path() / ("zelvane_window_" + std::to_string(getpid()))).string();
    fs::create_directories(folder + "/pictures");
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(icon, nullptr);
    SDL_FillRect(icon, nullptr, 0xff3366ccu);
    ASSERT_EQ(IMG_SavePNG(icon, (folder + "/pictures/icon.png").c_str()), 0);
    SDL_FreeSurface(icon);
    KitSetHeadless(0);
    KitSetWindowed(1);
    KitSetWindowScale(1);
    KitSetPathResolver(RecordingResolver);
  }
  void TearDown() override {
    KitEnd();
    KitSetIconPath(nullptr);
    KitSetPathResolver(nullptr);
    KitSetWindowScale(0);
    std::error_code error;
    if (!folder.empty()) fs::remove_all(folder, error);
  }
};

// The kit knows no file of the game's: it opens the icon it is handed, through the resolver
// as pictures are, and nothing when handed none; a missing icon leaves the window without one.
TEST_F(WindowTest, IconIsThePictureHandedOpenedThroughTheResolver) {
  struct Case {
    const char* icon;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"pictures/icon.png", {"pictures/icon.png"}},
      {nullptr, {}},
      {"", {}},
      {"pictures/missing.png", {"pictures/missing.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon ? c.icon : "nullptr");
    asked.clear();
    KitSetIconPath(c.icon);
    ASSERT_EQ(KitStart(), 0) << KitStartError();
    EXPECT_EQ(asked, c.asked);
    KitEnd();
  }
}

// A 16-bit mono WAV of `frames` samples at 44.1 kHz.
void WriteWav(const std::string& path, int frames) {
  auto u32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const uint32_t data = 2u * frames;
  std::ofstream f(path, std::ios::binary);
  f << "RIFF" << u32(36 + data) << "WAVE"
    << "fmt " << u32(16) << u16(1) << u16(1) << u32(44100) << u32(88200) << u16(2) << u16(16)
    << "data" << u32(data) << std::string(data, '\x10');
}

// Loaded ahead, a handle answers as one loaded at once: used before the frames' spare time
// loaded it, or after; a missing file is -1 at once, a damaged one a handle that does nothing.
TEST_F(WindowTest, LoadedAheadAnswersAsLoadedAtOnce) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 24, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(picture, nullptr);
  SDL_FillRect(picture, nullptr, 0xff20a040u);
  ASSERT_EQ(IMG_SavePNG(picture, (folder + "/pictures/p.png").c_str()), 0);
  SDL_FreeSurface(picture);
  WriteWav(folder + "/s.wav", 44100 / 2);
  std::ofstream(folder + "/pictures/damaged.png") << "\x89PNG\r\n\x1a\n not a picture";
  std::ofstream(folder + "/damaged.wav") << "RIFF....WAVEfmt broken";
  struct Case {
    const char* what;
    int spare_frames;  // flips before the handles are first used
  };
  for (const Case& c : {Case{"used at once", 0}, Case{"used after the spare time", 20}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(KitStart(), 0);
    KitSetLoadAhead(1);
    const int picture_handle = KitLoadImage("pictures/p.png");
    const int damaged_picture = KitLoadImage("pictures/damaged.png");
    const int sound = KitLoadSound("s.wav", 2);
    const int damaged_sound = KitLoadSound("damaged.wav", 2);
    const int font = KitCreateFont(nullptr, 16, 3, KIT_FONT_EDGE);
    KitSetLoadAhead(0);
    EXPECT_EQ(KitLoadImage("pictures/missing.png"), -1);
    KitSetLoadAhead(1);
    EXPECT_EQ(KitLoadSound("missing.wav", 1), -1);
    KitSetLoadAhead(0);
    ASSERT_GE(picture_handle, 0);
    ASSERT_GE(sound, 0);
    ASSERT_GE(font, 0);
    KitSetSoundVolume(100, sound);  // kept for the sound when it is loaded
    asked.clear();
    for (int i = 0; i < c.spare_frames; ++i) KitFlip();
    // The spare time read every waiting file, in the order asked for.
    const std::vector<std::string> read_ahead = {"pictures/p.png", "pictures/damaged.png", "s.wav",
                                                 "damaged.wav"};
    EXPECT_EQ(asked, c.spare_frames ? read_ahead : std::vector<std::string>{});
    int w = 0, h = 0;
    EXPECT_EQ(KitImageSize(picture_handle, &w, &h), 0);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(24, 10));
    EXPECT_EQ(KitImageSize(damaged_picture, &w, &h), -1);
    EXPECT_EQ(KitSoundLengthFrames(sound), 30);
    EXPECT_EQ(KitSoundLengthFrames(damaged_sound), 0);
    KitPlaySound(sound, KIT_PLAY_ONCE, 1);
    EXPECT_EQ(KitIsSoundPlaying(sound), 1);
    KitPlaySound(damaged_sound, KIT_PLAY_ONCE, 1);
    EXPECT_EQ(KitIsSoundPlaying(damaged_sound), 0);
    const int rasterised = KitTextRasterCount();
    KitDrawText(0, 0, "A", 0xffffff, font, 0);
    EXPECT_EQ(KitTextRasterCount(), rasterised + 1) << "the font opened when first drawn with";
    // Nothing is read twice.
    EXPECT_EQ(asked.size(), 4u);
    KitEnd();
  }
}

}  // namespace
