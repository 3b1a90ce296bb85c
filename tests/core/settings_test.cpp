// SPDX-License-Identifier: GPL-3.0-or-later
// The window settings file: its text, a round trip through the save folder, bad files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "scene_driver_fixture.h"
#include "platform/game_paths.h"
#include "core/settings.h"
#include "core/texts.h"

namespace {

TEST(SettingsTextTest, ParsesWhatItMeans) {
  struct Case {
    const char* text;
    bool good;
    int fullscreen, scale;
    // The fields that are left out default to lang -1, meaning no language, and to 0 for the
    // assist fields.
    int lang = -1, assist = 0, assist_hints = 0;
  };
  // Lines are key=value; "#" comments, blank lines, spaces around either side and CRLF endings are
  // allowed, and unknown keys are skipped. A single bad value or unparsable line fails the whole
  // text.
  const Case cases[] = {
      {"fullscreen=1\nscale=3\n", true, 1, 3},
      {"", true, 0, 0},
      {"# comment\n\n  scale = 2 \r\nfullscreen=0", true, 0, 2},
      {"lang=en\nscale=4\n", true, 0, 4, LANGUAGE_ENGLISH},
      {"lang = ja\nassist=1\n", true, 0, 0, LANGUAGE_JAPANESE, 1},
      {"assist=0\n", true, 0, 0},
      {"colour=blue\nscale=4\n", true, 0, 4},  // keys of other versions are skipped
      {"scale=9\n", false, 0, 0},
      {"fullscreen=2\n", false, 0, 0},
      {"fullscreen=yes\n", false, 0, 0},
      {"scale=-1\n", false, 0, 0},
      {"scale=\n", false, 0, 0},
      {"garbage\n", false, 0, 0},
      {"scale=99999999999999999999\n", false, 0, 0},
      {"lang=fr\n", false, 0, 0},
      {"lang=\n", false, 0, 0},
      {"lang=english\n", false, 0, 0},
      {"lang=EN\n", false, 0, 0},
      {"assist=2\n", false, 0, 0},
      {"assist=on\n", false, 0, 0},
      {"assist_hints=3\n", true, 0, 0, -1, 0, 3},
      {"assist_hints=4\n", false, 0, 0},
  };
  for (const Case& c : cases) {
    // before holds no default values, so both a full replacement and an untouched struct can be
    // seen.
    const GameSettings before{1, 7, LANGUAGE_ENGLISH, 1};
    GameSettings settings = before;
    const bool good = ParseSettings(c.text, static_cast<long>(std::strlen(c.text)), &settings);
    EXPECT_EQ(good, c.good) << c.text;
    if (good) {
      // A good parse replaces the whole struct: the empty text turns before's {1, 7, English, 1}
      // into the defaults with lang -1, so keys missing from the text do not keep old values.
      EXPECT_EQ(settings, (GameSettings{c.fullscreen, c.scale, c.lang, c.assist, c.assist_hints}))
          << c.text;
    } else {
      EXPECT_EQ(settings, before) << "left untouched: " << c.text;
    }
  }
  // Binary junk with a zero byte.
  const char junk[] = {'s', 'c', 'a', 'l', 'e', '=', '\0', '2'};
  GameSettings settings;
  // The length is passed explicitly, so the zero byte inside it is part of the text, and that
  // makes the parse fail.
  EXPECT_FALSE(ParseSettings(junk, sizeof junk, &settings));
}

TEST(SettingsTextTest, VolumesSpeedAndDisplayChoicesInRange) {
  struct Case {
    const char* text;
    // A pointer to member lets one table check different fields against a single expected value.
    int GameSettings::*field;
    int value;  // -1: the text is bad
  };
  const Case cases[] = {
      {"music_volume=0\n", &GameSettings::music_volume, 0},
      {"music_volume=10\n", &GameSettings::music_volume, 10},
      {"music_volume=11\n", &GameSettings::music_volume, -1},
      {"effects_volume=3\n", &GameSettings::effects_volume, 3},
      {"effects_volume=-1\n", &GameSettings::effects_volume, -1},
      {"speed=50\n", &GameSettings::speed, 50},
      {"speed=70\n", &GameSettings::speed, 70},
      {"speed=75\n", &GameSettings::speed, -1},
      {"speed=40\n", &GameSettings::speed, -1},
      {"speed=110\n", &GameSettings::speed, -1},
      {"layer_cue=1\n", &GameSettings::layer_cue, 1},
      {"layer_cue=2\n", &GameSettings::layer_cue, -1},
      {"timer=1\n", &GameSettings::timer, 1},
      {"ghost=0\n", &GameSettings::ghost, 0},
      {"ghost=yes\n", &GameSettings::ghost, -1},
  };
  for (const Case& c : cases) {
    GameSettings settings;
    const bool good = ParseSettings(c.text, static_cast<long>(std::strlen(c.text)), &settings);
    EXPECT_EQ(good, c.value >= 0) << c.text;
    if (good) {
      GameSettings expected;
      // The expected settings are the defaults with only the named field set.
      expected.*c.field = c.value;
      EXPECT_EQ(settings, expected) << c.text;
    }
  }
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saves = workdir.path() + "/saves";
    // The settings file goes into the second folder, saves, as File shows; the folder is not
    // created here.
    SetGameFolders({workdir.path(), saves});
  }
  // Clearing the folders keeps later tests from using this test's temporary directory.
  void TearDown() override { SetGameFolders({}); }
  std::string File() const { return saves + "/zelvane.ini"; }

  scene_driver::TempWorkdir workdir;
  std::string saves;
};

TEST_F(SettingsFileTest, RoundTripThroughTheSaveFolder) {
  EXPECT_EQ(ReadSettings(), GameSettings{}) << "no file: the defaults";
  for (const GameSettings settings :
       {GameSettings{1, 0}, GameSettings{0, 3}, GameSettings{0, 2, LANGUAGE_ENGLISH, 1},
        GameSettings{1, 0, LANGUAGE_JAPANESE, 0}, GameSettings{0, 0, -1, 1},
        GameSettings{0, 0, -1, 0, 2}, GameSettings{0, 0, -1, 0, 0, 0, 7, 60, 1, 1, 0}}) {
    // WriteSettings has to create the saves folder on its first call, since SetUp does not.
    ASSERT_TRUE(WriteSettings(settings));
    EXPECT_EQ(ReadSettings(), settings);
  }
  EXPECT_TRUE(std::filesystem::exists(File()));
  // A write must leave no ".tmp" file beside the settings file.
  EXPECT_FALSE(std::filesystem::exists(File() + ".tmp"));
}

TEST_F(SettingsFileTest, BadFileGivesTheDefaults) {
  // The test writes the file directly, bypassing WriteSettings, so the folder has to be made here.
  std::filesystem::create_directories(saves);
  for (const std::string& text : {std::string("fullscreen=maybe\n"),
                                  std::string(10000, 'x'),  // longer than any settings file
                                  std::string("\xff\xfe\x00scale=2", 10)}) {
    std::ofstream(File(), std::ios::binary) << text;
    // Each bad file, whether a bad value, oversized, or containing binary bytes, gives all the
    // defaults.
    EXPECT_EQ(ReadSettings(), GameSettings{});
  }
}

}  // namespace
