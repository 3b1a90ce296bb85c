// SPDX-License-Identifier: GPL-3.0-or-later
// Tiny scripts through the real game, headless, from the title screen on.
#include "playback/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scene_driver_fixture.h"
#include "playback/script.h"

namespace {

namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
 protected:
  // The game reads its pictures and sounds relative to the working folder; without them it
  // still runs, drawing and playing nothing.
  void SetUp() override { workdir_.LinkAssets(); }

  ReplayRun Script(const std::string& text) {
    ReplayRun run;
    ScriptError error;
    EXPECT_TRUE(ParseScript(text, &run.steps, &error)) << error.message;
    run.has_script = true;
    run.trace_path = (dir_ / "trace.jsonl").string();
    run.has_seed = true;
    run.seed = 7;
    return run;
  }

  std::vector<std::string> TraceLines() {
    std::ifstream file(dir_ / "trace.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  static int SceneOf(const std::string& line) {
    const size_t at = line.find("\"scene\":");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + 8));
  }

  // A scratch game folder made the working folder, so that no run sees or changes the
  // save file and key bindings a player keeps in the build's own game folder.
  scene_driver::TempWorkdir workdir_;
  const fs::path dir_ = workdir_.path();
};

TEST_F(RunnerTest, ScriptDrivesTheTitleIntoTheMenuAndEndsTheGame) {
  // Frames 1-3 idle, 4-5 Z held, then the until line, then 5 frames of ↓.
  ReplayRun run = Script("3\n2 Z\nuntil scene == 1 max 50\n5 Down\n");
  run.shots.push_back({4, (dir_ / "four.png").string()});
  ASSERT_EQ(RunReplay(run), kExitOk);
  const std::vector<std::string> lines = TraceLines();
  // The until line is already true after flip 6, so ↓ covers frames 7 to 11.
  ASSERT_EQ(lines.size(), 11u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind("{\"frame\":" + std::to_string(i + 1) + ",", 0), 0u) << lines[i];
    EXPECT_EQ(lines[i].back(), '}');
  }
  // Z is sampled as pressed in frame 4, the frame the title hands over.
  EXPECT_EQ(SceneOf(lines[2]), 0);
  EXPECT_EQ(SceneOf(lines[3]), 1);
  std::ifstream png(dir_ / "four.png", std::ios::binary);
  char signature[4] = {};
  png.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(RunnerTest, FirstLineHoldsFromTheFirstFrame) {
  // Input set before the kit starts holds in the first frame.
  ASSERT_EQ(RunReplay(Script("until scene == 1 max 10 Z\n")), kExitOk);
  const std::vector<std::string> lines = TraceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(SceneOf(lines[0]), 1);
}

TEST_F(RunnerTest, UntilThatNeverHoldsStopsAtItsLimit) {
  ASSERT_EQ(RunReplay(Script("2\nuntil scene == 7 max 20\n100\n")), kExitUntilFailed);
  EXPECT_EQ(TraceLines().size(), 22u);
}

TEST_F(RunnerTest, MaxFramesClosesTheWindowWithoutAScript) {
  ReplayRun run;
  run.trace_path = (dir_ / "trace.jsonl").string();
  run.max_frames = 9;
  ASSERT_EQ(RunReplay(run), kExitOk);
  EXPECT_EQ(TraceLines().size(), 9u);
}

TEST_F(RunnerTest, EscapeEndsTheGameWhileAnUntilWaits) {
  EXPECT_EQ(RunReplay(Script("3\nuntil scene == 7 Esc\n")), kExitUntilFailed);
  // The three idle frames are traced; Escape, held from the until line on, is seen by the
  // loop test before frame 4, which never runs.
  EXPECT_EQ(TraceLines().size(), 3u);
}

TEST_F(RunnerTest, EmptyScriptEndsBeforeTheFirstFrame) {
  ReplayRun run = Script("# nothing\n");
  EXPECT_EQ(RunReplay(run), kExitOk);
  EXPECT_TRUE(TraceLines().empty());
  // A picture asked for a frame that never came is a failure, not silence.
  run.shots.push_back({5, (dir_ / "five.png").string()});
  EXPECT_EQ(RunReplay(run), kExitOutputFailed);
  EXPECT_FALSE(fs::exists(dir_ / "five.png"));
}

// Round 11 with the pad alone, from the pad's clearing script up to the warp tool in hand.
std::string PadScriptToTheWarpTool() {
  std::ifstream file(fs::path(ZELVANE_SOURCE_DIR) / "tests/solutions/stage11_pad.txt");
  std::string text;
  for (std::string line; std::getline(file, line);) {
    text += line + "\n";
    if (line.find("pick up the warp tool") != std::string::npos) break;
  }
  return text + "until tools.warp.carried == 1 max 2\n";
}

TEST_F(RunnerTest, PadPointerAndTriggersPlaceAndRemoveWarpPoints) {
  ASSERT_TRUE(fs::exists(fs::path(ZELVANE_GAME_DIR) / "画像")) << "no generated game";
  // From the middle of the screen, 10 frames right and 5 down at full push: (430, 295) on
  // the unscrolled view. Held triggers place one point each, as held buttons do.
  const std::string script = PadScriptToTheWarpTool() +
                             "until player.scroll_x == 0 max 1\n"
                             "10 pad:rightx=32767\n"
                             "5 pad:righty=32767\n"
                             "until warps.a.exists == 1 max 1 pad:righttrigger=32767\n"
                             "until warps.a.x == 430 max 1 pad:righttrigger=32767\n"
                             "until warps.a.y == 295 max 1 pad:righttrigger=32767\n"
                             "until warps.b.exists == 0 max 1 pad:righttrigger=32767\n"
                             "1\n"
                             "3 pad:rightx=-32768\n"
                             "until warps.b.exists == 1 max 1 pad:righttrigger=32767\n"
                             "until warps.b.x == 397 max 1\n"
                             "until warps.a.exists == 0 max 1 pad:lefttrigger=32767\n"
                             "until warps.b.exists == 0 max 1\n";
  ASSERT_EQ(RunReplay(Script(script)), kExitOk);
}

}  // namespace
