// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "core/texts.h"

namespace {

// Holds the parser's outcome, the options it filled and its error text, so each case can check all
// three together.
struct Parsed {
  OptionsOutcome outcome;
  LaunchOptions options;
  std::string error;
};

// Takes the list by value and puts the program name in front as argv[0], so each case lists only
// the arguments after it.
Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "zelvane");
  Parsed parsed;
  parsed.outcome =
      ParseOptions(static_cast<int>(args.size()), args.data(), &parsed.options, &parsed.error);
  return parsed;
}

TEST(OptionsTest, GoodCommandLines) {
  struct Case {
    std::vector<const char*> args;
    int windowed, scale;
    const char* data_dir;
    const char* save_dir;
  };
  // Here windowed -1 means neither window flag was given, 0 fullscreen and 1 windowed; scale 0
  // means unset. In the last case "--windowed" is consumed as the value of --save-dir, so windowed
  // stays -1.
  const Case cases[] = {
      {{}, -1, 0, "", ""},
      {{"--windowed"}, 1, 0, "", ""},
      {{"--fullscreen"}, 0, 0, "", ""},
      {{"--fullscreen", "--windowed"}, 1, 0, "", ""},  // the last one wins
      {{"--scale", "3"}, -1, 3, "", ""},
      {{"--scale=8"}, -1, 8, "", ""},
      {{"--data-dir", "d", "--save-dir=s d"}, -1, 0, "d", "s d"},
      {{"--save-dir", "--windowed"}, -1, 0, "", "--windowed"},  // a value is taken as given
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    // ASSERT stops at the first case the parser refuses and prints its message, so the field
    // checks below never read options from a failed parse.
    ASSERT_EQ(p.outcome, OPTIONS_RUN) << p.error;
    EXPECT_EQ(p.options.windowed, c.windowed);
    EXPECT_EQ(p.options.scale, c.scale);
    EXPECT_EQ(p.options.data_dir, c.data_dir);
    EXPECT_EQ(p.options.save_dir, c.save_dir);
  }
  // A help request wins even after valid options, and the outcome is HELP, not RUN.
  EXPECT_EQ(Parse({"--scale", "2", "--help"}).outcome, OPTIONS_HELP);
  EXPECT_EQ(Parse({}).options.lang, -1) << "by default the settings file or locale decides";
  EXPECT_EQ(Parse({"--lang", "en"}).options.lang, LANGUAGE_ENGLISH);
  // As with the window flags, a later --lang replaces an earlier one.
  EXPECT_EQ(Parse({"--lang=en", "--lang=ja"}).options.lang, LANGUAGE_JAPANESE);
  EXPECT_FALSE(Parse({}).options.assist);
  EXPECT_TRUE(Parse({"--assist"}).options.assist);
  // The assists and volumes: unset, each holds what the settings file says.
  const LaunchOptions unset = Parse({}).options;
  // Unset volumes are -1, not 0, because 0 is a volume that can be asked for, as --music-volume=0
  // below shows.
  EXPECT_EQ(unset.speed, 0);
  EXPECT_FALSE(unset.layer_cue);
  EXPECT_EQ(unset.music_volume, -1);
  EXPECT_EQ(unset.effects_volume, -1);
  const Parsed assists =
      Parse({"--speed", "50", "--layer-cue", "--music-volume=0", "--effects-volume", "10"});
  ASSERT_EQ(assists.outcome, OPTIONS_RUN) << assists.error;
  EXPECT_EQ(assists.options.speed, 50);
  EXPECT_TRUE(assists.options.layer_cue);
  EXPECT_EQ(assists.options.music_volume, 0);
  EXPECT_EQ(assists.options.effects_volume, 10);
  EXPECT_EQ(Parse({"-h"}).outcome, OPTIONS_HELP);
  EXPECT_EQ(Parse({"--version"}).outcome, OPTIONS_VERSION);
}

TEST(OptionsTest, RunsAreRecordedWatchedAndTraced) {
  // Recording and tracing can be combined, and the separate and "=" forms of a value both work.
  const Parsed record = Parse({"--record", "run.txt", "--trace=t.jsonl"});
  ASSERT_EQ(record.outcome, OPTIONS_RUN) << record.error;
  EXPECT_EQ(record.options.record_path, "run.txt");
  EXPECT_EQ(record.options.trace_path, "t.jsonl");
  const Parsed watch = Parse({"--watch", "run.txt"});
  ASSERT_EQ(watch.outcome, OPTIONS_RUN) << watch.error;
  EXPECT_EQ(watch.options.watch_path, "run.txt");
  const Parsed verify = Parse({"--verify", "run.txt"});
  // Verifying a run is its own outcome rather than a normal run with a path set.
  ASSERT_EQ(verify.outcome, OPTIONS_VERIFY) << verify.error;
  EXPECT_EQ(verify.options.verify_path, "run.txt");
}

TEST(OptionsTest, TimerAndTimingServer) {
  EXPECT_TRUE(Parse({"--timer"}).options.timer);
  EXPECT_FALSE(Parse({}).options.timer);
  struct Case {
    const char* value;
    const char* host;
    int port;
  } cases[] = {{"localhost", "localhost", LIVESPLIT_DEFAULT_PORT},
               {"127.0.0.1:9000", "127.0.0.1", 9000},
               {"timer-pc.lan:1", "timer-pc.lan", 1},
               {"h:65535", "h", 65535}};
  for (const Case& c : cases) {
    const Parsed p = Parse({"--livesplit", c.value});
    ASSERT_EQ(p.outcome, OPTIONS_RUN) << c.value << ": " << p.error;
    EXPECT_EQ(p.options.livesplit_host, c.host);
    EXPECT_EQ(p.options.livesplit_port, c.port);
  }
}

TEST(OptionsTest, BadCommandLinesSayWhy) {
  struct Case {
    std::vector<const char*> args;
    const char* message_part;
  };
  // Each fragment need only appear somewhere in the message. An empty "--scale=" counts as a
  // missing value, a number too large for an int is reported as out of range, and "0100" is
  // refused although it reads as 100. A livesplit host that is empty or holds characters such as
  // ';' or spaces is refused.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"savegame"}, "unknown option 'savegame'"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale="}, "--scale needs a value"},
      {{"--scale", "0"}, "1 to 8"},
      {{"--scale", "9"}, "1 to 8"},
      {{"--scale", "2x"}, "not '2x'"},
      {{"--scale", "-1"}, "1 to 8"},
      {{"--scale", "100000000000000000000"}, "1 to 8"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--windowed=1"}, "--windowed takes no value"},
      {{"--record", "a", "--watch", "b"}, "cannot go together"},
      {{"--trace"}, "--trace needs a value"},
      {{"--lang"}, "--lang needs a value"},
      {{"--lang", "fr"}, "ja or en, not 'fr'"},
      {{"--lang=EN"}, "ja or en, not 'EN'"},
      {{"--assist=1"}, "--assist takes no value"},
      {{"--timer=1"}, "--timer takes no value"},
      {{"--verify"}, "--verify needs a value"},
      {{"--verify", "a", "--record", "b"}, "--verify goes with neither"},
      {{"--livesplit", "h:0"}, "port from 1 to 65535"},
      {{"--livesplit", "h:65536"}, "port from 1 to 65535"},
      {{"--livesplit", "h:"}, "port from 1 to 65535"},
      {{"--livesplit", ":16834"}, "a host name or address"},
      {{"--livesplit", "h;rm -rf:1"}, "a host name or address"},
      {{"--speed", "75"}, "100, 90, 80, 70, 60 or 50, not '75'"},
      {{"--speed", "40"}, "not '40'"},
      {{"--speed", "110"}, "not '110'"},
      {{"--speed", "0100"}, "not '0100'"},
      {{"--layer-cue=1"}, "--layer-cue takes no value"},
      {{"--music-volume", "11"}, "--music-volume needs a whole number from 0 to 10"},
      {{"--effects-volume", "-1"}, "--effects-volume needs a whole number from 0 to 10"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    // EXPECT rather than ASSERT, so every bad command line that slips through is reported in one
    // run.
    EXPECT_EQ(p.outcome, OPTIONS_BAD) << c.message_part;
    EXPECT_NE(p.error.find(c.message_part), std::string::npos) << p.error;
  }
}

// The usage text must name each option, the settings-file keys "lang=" and "assist=", and the keys
// Alt+Enter, Escape and jump, each checked as a substring.
TEST(OptionsTest, HelpNamesEveryOptionAndTheKeys) {
  const std::string help = UsageText();
  for (const char* part : {"--windowed",       "--fullscreen", "--scale",     "--data-dir",
                           "--save-dir",       "--record",     "--watch",     "--trace",
                           "--lang",           "--assist",     "lang=",       "assist=",
                           "--version",        "--help",       "--verify",    "--timer",
                           "--livesplit",      "--speed",      "--layer-cue", "--music-volume",
                           "--effects-volume", "Alt+Enter",    "Escape",      "jump"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

}  // namespace
