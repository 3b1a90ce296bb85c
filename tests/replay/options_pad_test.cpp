// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen with a pad alone, through SDL's own game controller code, from the
// title on: what the pad sets is written to zelvane.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/settings.h"
#include "playback/runner.h"
#include "playback/script.h"
#include "scene_driver_fixture.h"
#include "screens/options.h"
#include "screens/title_menu.h"

namespace {

namespace fs = std::filesystem;

// `count` presses of a pad button, each held for a frame and let go for a frame.
std::string Press(const char* button, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string("1 pad:") + button + "\n1\n";
  return text;
}

TEST(OptionsPadTest, ThePadAloneSetsAndKeepsTheOptions) {
  scene_driver::TempWorkdir workdir;
  workdir.LinkAssets();
  ASSERT_TRUE(fs::exists(fs::path(ZELVANE_GAME_DIR) / "画像")) << "no generated game";
  const std::string script = "3\n" + Press("a", 1) + "until scene == 1 max 20\n" +
                             Press("dpdown", MAIN_ENTRY_OPTIONS) + Press("a", 1) +
                             Press("dpdown", OPTIONS_ENTRY_SPEED) + Press("dpright", 5) +
                             Press("dpup", OPTIONS_ENTRY_SPEED - OPTIONS_ENTRY_LANGUAGE) +
                             Press("a", 1) + Press("b", 1) + "5\n";
  ReplayRun run;
  ScriptError error;
  ASSERT_TRUE(ParseScript(script, &run.steps, &error)) << error.message;
  run.has_script = true;
  ASSERT_EQ(RunReplay(run), kExitOk);
  const std::string text = scene_driver::ReadFileText("zelvane.ini");
  GameSettings kept;
  ASSERT_TRUE(ParseSettings(text.data(), static_cast<long>(text.size()), &kept)) << text;
  EXPECT_EQ(kept.speed, MIN_GAME_SPEED);
  EXPECT_EQ(kept.lang, 1) << "English";
}

}  // namespace
