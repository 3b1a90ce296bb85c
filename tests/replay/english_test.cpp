// SPDX-License-Identifier: GPL-3.0-or-later
// Runs in English: what the trace records as drawn texts, from the title through every screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "replay_app.h"
#include "trace_line.h"

namespace {

namespace fs = std::filesystem;

class EnglishRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: tests of this file run side by side as separate processes.
    std::string pattern = (fs::temp_directory_path() / "zelvane-english-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "game" / "セーブデータ");
    for (const char* folder : {"画像", "音楽"}) {
      fs::create_directory_symlink(fs::path(ZELVANE_GAME_DIR) / folder, dir_ / "game" / folder);
    }
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Every distinct text the trace records, from round 1's clearing script.
  std::set<std::string> TextsOfRound1(std::vector<std::string> extra) {
    const std::string trace = (dir_ / "trace.jsonl").string();
    std::vector<std::string> args = {
        "zelvane-replay",
        "--workdir",
        (dir_ / "game").string(),
        "--script",
        std::string(ZELVANE_SOURCE_DIR) + "/tests/solutions/stage01.txt",
        "--trace",
        trace};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    EXPECT_EQ(ReplayMain(static_cast<int>(argv.size()), argv.data()), 0);
    std::ifstream in(trace);
    std::set<std::string> texts;
    for (std::string line; std::getline(in, line);) {
      for (std::string& text : TraceTexts(line)) texts.insert(std::move(text));
    }
    return texts;
  }

  struct TracedFrame {
    uint32_t scene = 0;
    int64_t round_timer = 0;
    std::vector<std::string> texts;
  };
  // One English run of a script in a fresh game folder, holding `save` as its save file
  // when not empty.
  std::vector<TracedFrame> Run(const std::string& script, const std::vector<unsigned char>& save) {
    const fs::path game = dir_ / ("game" + std::to_string(++runs_));
    fs::create_directories(game / "セーブデータ");
    for (const char* folder : {"画像", "音楽"}) {
      fs::create_directory_symlink(fs::path(ZELVANE_GAME_DIR) / folder, game / folder);
    }
    if (!save.empty()) {
      std::ofstream(game / "セーブデータ" / "GameData.dat", std::ios::binary)
          .write(reinterpret_cast<const char*>(save.data()), static_cast<long>(save.size()));
    }
    std::ofstream(dir_ / "script.txt") << script;
    const std::string trace = (dir_ / "trace.jsonl").string();
    std::vector<std::string> args = {
        "zelvane-replay", "--workdir", game.string(), "--script", (dir_ / "script.txt").string(),
        "--trace",        trace,       "--lang",      "en"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    EXPECT_EQ(ReplayMain(static_cast<int>(argv.size()), argv.data()), 0);
    std::vector<TracedFrame> frames;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      TracedFrame f;
      f.scene = static_cast<uint32_t>(TraceNumber(line, "scene"));
      f.round_timer = static_cast<int64_t>(TraceNumber(line, "round_timer"));
      f.texts = TraceTexts(line);
      frames.push_back(std::move(f));
    }
    EXPECT_FALSE(frames.empty());
    return frames;
  }

  fs::path dir_;
  int runs_ = 0;
};

TEST_F(EnglishRunTest, TitleMainListAndRoundInEnglish) {
  const std::set<std::string> texts = TextsOfRound1({"--lang", "en"});
  const std::set<std::string> expected = {
      "Press Any Key", "Game Start", "Free Mode", "How to Play", "Key Config",
      "Stage Editor",  "Options",    "Quit",      "Round",       "Take all the coins"};
  EXPECT_EQ(texts, expected);
}

// Whatever the locale, a headless run stays Japanese unless told otherwise, so the existing
// scripts and traces keep their texts.
TEST_F(EnglishRunTest, HeadlessRunsStayJapanese) {
  const char* old = std::getenv("LANG");
  const std::string saved = old ? old : "";
  setenv("LANG", "en_US.UTF-8", 1);
  const std::set<std::string> texts = TextsOfRound1({});
  if (old) {
    setenv("LANG", saved.c_str(), 1);
  } else {
    unsetenv("LANG");
  }
  EXPECT_TRUE(texts.count("ラウンド")) << "the round intro";
  EXPECT_TRUE(texts.count("コインを全てとれ"));
  EXPECT_TRUE(texts.count("ゲームスタート"));
  EXPECT_TRUE(texts.count("Prease Push Any Key"));
  EXPECT_FALSE(texts.count("Round"));
}

// A script file under tests/ from its first line starting with `from` on (all of it for ""),
// with a line starting with `last` replaced by `last_as`.
std::string ScriptPart(const std::string& file, const std::string& from,
                       const std::string& last = "", const std::string& last_as = "") {
  std::ifstream in(std::string(ZELVANE_SOURCE_DIR) + "/tests/" + file);
  std::string text;
  bool on = from.empty();
  for (std::string line; std::getline(in, line);) {
    on = on || line.rfind(from, 0) == 0;
    if (!on) continue;
    text += (!last.empty() && line.rfind(last, 0) == 0 ? last_as : line) + "\n";
  }
  EXPECT_FALSE(text.empty()) << file;
  return text;
}

// GameData.dat's four numbers; the run loads it from the main list with kLoadTheSave.
struct SaveOf {
  int32_t round, lives, clear_streak, miss_count;
};
const char* const kLoadTheSave = "5\n1 Z\n5\n1 Z\n10\n1 Down\n5\n1 Z\n";

// The main list, free mode, the tutorial and the key configuration with its save prompt.
const char* const kMenus =
    "5\n1 Z\nuntil scene == 1 max 10\n20\n"
    "1 Down\n10\n1 Z\n30\n1 Space\n30\n"                          // free mode and back
    "1 Down\n10\n1 Down\n10\n1 Z\nuntil scene == 7 max 30\n60\n"  // the tutorial
    "1 Right\n60\n1 Space\nuntil scene == 1 max 300\n30\n"
    "1 Down\n10\n1 Down\n10\n1 Down\n10\n1 Z\n30\n"                    // key configuration
    "1 Up\n5\n1 Up\n5\n1 Up\n5\n1 Up\n5\n1 Up\n5\n1 Z\n20\n1 Q\n20\n"  // Use Tool on Q
    "1 Space\n20\n1 Z\n30\n";                                          // saved on leaving

// A new game: the intro, play, the pause menu, its key configuration with the save prompt,
// back to the menu with the game's save prompt; then a game given up four times.
const char* const kGame =
    "5\n1 Z\n5\n1 Z\nuntil scene == 2 max 10\nuntil round_timer == 3599 max 600\n30 Right\n"
    "1 Space\n20\n1 Down\n5\n1 Down\n5\n1 Down\n5\n1 Z\n20\n"  // key configuration
    "1 Up\n5\n1 Up\n5\n1 Up\n5\n1 Up\n5\n1 Up\n5\n1 Z\n20\n1 Q\n20\n1 Space\n20\n1 Z\n20\n"
    "1 Up\n5\n1 Z\n20\n1 Right\n5\n1 Z\nuntil scene == 1 max 20\n"  // back to the menu, unsaved
    "10\n1 Z\n"
    "until round_timer == 3599 max 600\n1 Enter\nuntil scene == 5 max 10\n100\n1 Z\n"
    "until round_timer == 3599 max 600\n1 Enter\nuntil scene == 5 max 10\n100\n1 Z\n"
    "until round_timer == 3599 max 600\n1 Enter\nuntil scene == 5 max 10\n100\n1 Z\n"
    "until round_timer == 3599 max 600\n1 Enter\nuntil scene == 5 max 10\n100\n1 Z\n"
    "until scene == 6 max 10\n400\n";

// Japanese script: CJK symbols and punctuation (the ideographic space too), kana, kanji, and
// the full-width forms.
bool HasJapanese(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    uint32_t code = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
    if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x3400 && code <= 0x9FFF) ||
        (code >= 0xFF00 && code <= 0xFFEF)) {
      return true;
    }
    i += length;
  }
  return false;
}

// Drawn as they are in every language: the key names written in full-width forms.
const std::set<std::string> kNotTranslated = {"￥", "／", "＼", "Num／"};

// Every screen run in English: the menus and their key configuration, a game with its pause
// menu, key configuration and save prompt, misses up to the game over, a round clear with a
// life won, and both all clears. Each screen is known by a text of its own, and no text of
// any frame is Japanese.
TEST_F(EnglishRunTest, EveryScreenDrawsItsEnglishTexts) {
  const std::string round15 = ScriptPart("solutions/stage15.txt", "until round == 14",
                                         "until scene == 3", "until scene == 4 max 3000 Left") +
                              "900\n";
  const struct {
    const char* what;
    std::string script;
    bool saved;
    SaveOf save;
  } runs[] = {
      {"menus", kMenus, false, {}},
      {"a game", kGame, false, {}},
      {"round 1 cleared, a life won",
       kLoadTheSave + ScriptPart("solutions/stage01.txt", "until scene == 2") + "700\n",
       true,
       {0, 3, 3, 0}},
      {"round 15 without a miss", kLoadTheSave + round15, true, {14, 3, 0, 0}},
      {"round 15 after a miss", kLoadTheSave + round15, true, {14, 3, 0, 1}},
  };
  std::map<uint32_t, std::set<std::string>> by_scene;
  bool played = false;
  std::set<uint32_t> scenes;
  std::set<std::string> japanese;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    std::vector<unsigned char> save;
    for (int32_t v : {run.save.round, run.save.lives, run.save.clear_streak, run.save.miss_count})
      for (int i = 0; i < 4; ++i) save.push_back(static_cast<unsigned char>(v >> (8 * i)));
    for (const TracedFrame& f : Run(run.script, run.saved ? save : std::vector<unsigned char>{})) {
      played = played || (f.scene == 2 && f.round_timer < 3600);
      scenes.insert(f.scene);
      for (const std::string& text : f.texts) {
        by_scene[f.scene].insert(text);
        if (!kNotTranslated.count(text) && HasJapanese(text)) japanese.insert(text);
      }
    }
  }
  EXPECT_EQ(japanese, std::set<std::string>{}) << "drawn in Japanese in an English run";
  const struct {
    const char* screen;
    uint32_t scene;
    const char* text;
  } landmarks[] = {
      {"title", 0, "Press Any Key"},
      {"main list", 1, "Game Start"},
      {"new or load", 1, "Load Game"},
      {"free mode", 1, "Round 15"},
      {"tutorial", 7, "Left/Right: turn page   Cancel: menu"},
      {"the menu's key configuration", 1, "Pick Up/Drop Tool"},
      {"the menu's key configuration, saving", 1, "Save the controls?"},
      {"the menu's key configuration, its pages", 1, "←→: keyboard / pad"},
      {"round intro", 2, "Take all the coins"},
      {"pause menu", 2, "Back to Menu"},
      {"the pause menu's key configuration", 2, "Pick Up/Drop Tool"},
      {"the pause menu's key configuration, saving", 2, "Save the controls?"},
      {"the pause menu's save prompt", 2, "Save the game?"},
      {"game over", 6, "GAME OVER"},
      {"round clear", 3, "CLEAR!"},
      {"round clear, a life won", 3, "1UP!!"},
      {"all clear without a miss", 4, "You cleared every stage without a miss"},
      {"all clear", 4, "You have cleared every stage"},
  };
  for (const auto& l : landmarks) {
    EXPECT_TRUE(by_scene[l.scene].count(l.text)) << l.screen << ": no \"" << l.text << "\"";
  }
  // The play frame's figures and the miss banner are pictures: they draw no text, but they
  // must have run.
  EXPECT_TRUE(played) << "no play frame";
  EXPECT_TRUE(scenes.count(5)) << "no miss";
}

}  // namespace
