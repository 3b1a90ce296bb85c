// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ReplayOptions, FullReplayCommand) {
  ReplayOptions options;
  std::string error;
  // The "--opt value" and "--opt=value" forms are mixed; --shot splits at the first colon only, so
  // "2:c:/x.png" keeps the path "c:/x.png".
  ASSERT_TRUE(ParseReplayOptions({"--workdir", "game", "--script", "-", "--trace=t.jsonl", "--shot",
                                  "30:a.png", "--shot=2:c:/x.png", "--seed", "4294967295",
                                  "--max-frames", "900", "--assist", "--lang", "en"},
                                 &options, &error))
      << error;
  EXPECT_EQ(options.workdir, "game");
  EXPECT_EQ(options.script_path, "-");
  EXPECT_EQ(options.trace_path, "t.jsonl");
  ASSERT_EQ(options.shots.size(), 2u);
  EXPECT_EQ(options.shots[0].frame, 30);
  EXPECT_EQ(options.shots[0].path, "a.png");
  EXPECT_EQ(options.shots[1].frame, 2);
  EXPECT_EQ(options.shots[1].path, "c:/x.png");
  EXPECT_TRUE(options.has_seed);
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_EQ(options.max_frames, 900);
  EXPECT_TRUE(options.assist);
  EXPECT_TRUE(options.english);
  // The same options object is reused here: --lang=ja turns english off again.
  ASSERT_TRUE(ParseReplayOptions({"--script", "-", "--lang=ja"}, &options, &error)) << error;
  EXPECT_FALSE(options.english);
  ASSERT_TRUE(ParseReplayOptions({"--script", "-"}, &options, &error)) << error;
  EXPECT_FALSE(options.english) << "headless runs are Japanese by default";
}

TEST(ReplayOptions, StageModes) {
  ReplayOptions options;
  std::string error;
  // --dump-stages alone is a complete command with no script.
  ASSERT_TRUE(ParseReplayOptions({"--dump-stages"}, &options, &error)) << error;
  EXPECT_TRUE(options.dump_stages);
  // --render-stage takes stage:path in both forms, and each use adds one render in order.
  ASSERT_TRUE(ParseReplayOptions(
      {"--workdir", "g", "--render-stage", "15:s15.png", "--render-stage=1:s1.png"}, &options,
      &error))
      << error;
  ASSERT_EQ(options.renders.size(), 2u);
  EXPECT_EQ(options.renders[0].stage, 15);
  EXPECT_EQ(options.renders[1].path, "s1.png");
  // --max-frames alone is accepted: a run with no script that stops after its frame count.
  ASSERT_TRUE(ParseReplayOptions({"--max-frames", "10"}, &options, &error)) << error;
  ASSERT_TRUE(ParseReplayOptions({"--help"}, &options, &error));
  EXPECT_TRUE(options.help);
}

// Each case must fail with a message containing its part: no script or stage mode is "nothing to
// do", shot frame 0 is refused, seeds must lie in 0 to 4294967295, stages in 1 to 15, plain flags
// take no value, and --dump-stages combines with nothing else.
TEST(ReplayOptions, BadCommands) {
  const struct {
    std::vector<std::string> args;
    const char* message_part;
  } cases[] = {
      {{}, "nothing to do"},
      {{"--trace", "t.jsonl"}, "nothing to do"},
      {{"--script"}, "needs a value"},
      {{"--script", "a", "--script", "b"}, "given twice"},
      {{"--script", ""}, "needs a file"},
      {{"--script", "a", "--bogus"}, "unknown option '--bogus'"},
      {{"--script", "a", "extra"}, "unknown option 'extra'"},
      {{"--script", "a", "--shot", "0:x.png"}, "--shot wants"},
      {{"--script", "a", "--shot", "x.png"}, "--shot wants"},
      {{"--script", "a", "--shot", "5:"}, "--shot wants"},
      {{"--script", "a", "--seed", "-1"}, "--seed wants"},
      {{"--script", "a", "--seed", "4294967296"}, "--seed wants"},
      {{"--script", "a", "--max-frames", "0"}, "--max-frames wants"},
      {{"--script", "a", "--max-frames", "ten"}, "--max-frames wants"},
      {{"--render-stage", "0:x.png"}, "stage N from 1 to 15"},
      {{"--render-stage", "16:x.png"}, "stage N from 1 to 15"},
      {{"--dump-stages=yes"}, "takes no value"},
      {{"--script", "a", "--assist=1"}, "takes no value"},
      {{"--dump-stages", "--script", "a"}, "cannot be combined"},
      {{"--dump-stages", "--render-stage", "1:x.png"}, "cannot be combined"},
      {{"--workdir", ""}, "needs a folder"},
      {{"--script", "a", "--lang", "fr"}, "--lang wants ja or en"},
      {{"--script", "a", "--lang"}, "needs a value"},
      {{"--dump-stages", "--lang", "en"}, "cannot be combined"},
  };
  for (const auto& c : cases) {
    // A fresh options object per case, so no option is carried over from a case before it.
    ReplayOptions options;
    std::string error;
    EXPECT_FALSE(ParseReplayOptions(c.args, &options, &error)) << c.message_part;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
  }
}

}  // namespace
