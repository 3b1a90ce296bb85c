// SPDX-License-Identifier: GPL-3.0-or-later
// The round music after a pause, seen through the trace's "playing" field: the whole game,
// headless, from the title screen into round 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "playback/runner.h"
#include "playback/script.h"

namespace {

namespace fs = std::filesystem;

// Title, new game, the intro, then one pause at the start of the round.
const char* const kIntoRound =
    "5\n1 Z\n5\n1 Z\n"
    "until scene == 2 max 10\n"
    "until round_timer == 3599 max 600\n";
// 40 seconds into the round: past the end of the 34-second music.
const char* const kFortySeconds = "until round_timer <= 1200 max 3000\n";

class PauseMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path game_dir = ZELVANE_GAME_DIR;
    ASSERT_TRUE(fs::exists(game_dir / "音楽" / "bgm.snd")) << "no generated sounds";
    dir_ = fs::temp_directory_path() /
           ("zelvane-pause-music-" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "セーブデータ");
    fs::create_directory_symlink(game_dir / "画像", dir_ / "画像");
    fs::create_directory_symlink(game_dir / "音楽", dir_ / "音楽");
    old_dir_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    if (old_dir_.empty()) return;
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // Runs the script and returns the trace's last line.
  std::string RunToLastLine(const std::string& text) {
    ReplayRun run;
    ScriptError error;
    EXPECT_TRUE(ParseScript(text, &run.steps, &error)) << error.message;
    run.has_script = true;
    run.trace_path = (dir_ / "trace.jsonl").string();
    EXPECT_EQ(RunReplay(run), kExitOk);
    std::ifstream file(run.trace_path);
    std::string last;
    for (std::string line; std::getline(file, line);) last = line;
    return last;
  }

  static std::string Playing(const std::string& line) {
    const size_t at = line.find("\"playing\":[");
    if (at == std::string::npos) return "none";
    return line.substr(at + 10, line.find(']', at) - at - 9);
  }

  fs::path dir_;
  fs::path old_dir_;
};

TEST_F(PauseMusicTest, RoundMusicLoopsOnAfterAPause) {
  struct Case {
    const char* what;
    const char* pause;  // the frames from the Option press to the frame that closes the menu
  } cases[] = {
      {"continued", "1 Space\n1\n1 Space\n"},
      // キーコンフィグ, Cancel out of it, then Cancel out of the menu.
      {"after the key configuration",
       "1 Space\n1\n1 Down\n1\n1 Down\n1\n1 Down\n1\n1 Z\n1\n1 Space\n1\n1 Space\n"},
      {"never paused", ""},
  };
  for (const Case& c : cases) {
    const std::string last = RunToLastLine(std::string(kIntoRound) + c.pause + kFortySeconds);
    EXPECT_NE(last.find("\"scene\":2,"), std::string::npos) << c.what << ": " << last;
    EXPECT_NE(last.find("\"round_timer\":1200,"), std::string::npos) << c.what;
    EXPECT_EQ(Playing(last), "[\"bgm.snd\"]") << c.what;
  }
}

}  // namespace
