// SPDX-License-Identifier: GPL-3.0-or-later
// What a run takes from zelvane.ini and the command line, and what it writes back.
#include <gtest/gtest.h>

#include "app/launch.h"
#include "app/options.h"
#include "core/assets.h"
#include "core/settings.h"
#include "core/texts.h"
#include "game_state.h"
#include "platform/kit.h"
#include "play/map_draw.h"

namespace {

GameSettings ChosenInTheOptions() {
  GameSettings s;
  s.fullscreen = 1;
  s.scale = 2;
  s.lang = LANGUAGE_ENGLISH;
  s.assist = 1;
  s.assist_hints = ASSIST_HINT_LIMIT;
  s.music_volume = 3;
  s.effects_volume = 0;
  s.speed = 60;
  s.layer_cue = 1;
  s.timer = 1;
  return s;
}

class LaunchSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }
};

TEST_F(LaunchSettingsTest, TheFileSetsEveryChoiceOfTheNextRun) {
  const GameSettings file = ChosenInTheOptions();
  GameSettings window;
  PutSettingsInForce(file, LaunchOptions{}, &window);
  EXPECT_EQ(CurrentLanguage(), LANGUAGE_ENGLISH);
  EXPECT_EQ(show_other_layer, 1);
  EXPECT_EQ(show_layer_cue, 1);
  EXPECT_EQ(sound_volumes.music, 3);
  EXPECT_EQ(sound_volumes.effects, 0);
  EXPECT_EQ(KitGameSpeed(), 60);
  EXPECT_EQ(window.fullscreen, 1);
  EXPECT_EQ(window.scale, 2);
  EXPECT_EQ(game_settings, file);
  // A run that changed nothing writes back what it read.
  EXPECT_EQ(SettingsToKeep(window), file);
}

TEST_F(LaunchSettingsTest, TheCommandLineHoldsForOneRunOnly) {
  const GameSettings file;  // the defaults
  LaunchOptions options;
  options.windowed = 0;
  options.scale = 3;
  options.lang = LANGUAGE_ENGLISH;
  options.layer_cue = true;
  options.speed = 50;
  options.music_volume = 1;
  options.effects_volume = 2;
  options.timer = true;
  GameSettings window;
  PutSettingsInForce(file, options, &window);
  EXPECT_EQ(CurrentLanguage(), LANGUAGE_ENGLISH);
  EXPECT_EQ(game_settings.timer, 1) << "the HUD shows the timer in this run";
  EXPECT_EQ(show_layer_cue, 1);
  EXPECT_EQ(sound_volumes.music, 1);
  EXPECT_EQ(sound_volumes.effects, 2);
  EXPECT_EQ(KitGameSpeed(), 50);
  EXPECT_EQ(window.fullscreen, 1);
  EXPECT_EQ(window.scale, 3);
  // Only the window is remembered, as the player ends with it (not the timer of --timer).
  GameSettings kept_file = file;
  kept_file.fullscreen = 1;
  kept_file.scale = 3;
  EXPECT_EQ(SettingsToKeep(window), kept_file);
  GameSettings ended = window;
  ended.fullscreen = 0;  // Alt+Enter
  ended.scale = 4;       // the window's edge dragged
  kept_file.fullscreen = 0;
  kept_file.scale = 4;
  EXPECT_EQ(SettingsToKeep(ended), kept_file);
}

}  // namespace
