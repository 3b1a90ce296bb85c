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
#include <string>
#include <vector>

#include "platform/kit.h"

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

}  // namespace
