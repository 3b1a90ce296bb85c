// Runs in English: what the trace records as drawn texts, from the title to a cleared round.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "replay_app.h"

namespace {

namespace fs = std::filesystem;

class EnglishRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zelvane-english-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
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
      const size_t at = line.find("\"texts\":[");
      if (at == std::string::npos) continue;
      // The texts drawn here hold no quotes or escapes of their own.
      for (size_t i = at + 9; i < line.size() && line[i] == '"';) {
        const size_t end = line.find('"', i + 1);
        texts.insert(line.substr(i + 1, end - i - 1));
        i = end + 1;
        if (i < line.size() && line[i] == ',') ++i;
      }
    }
    return texts;
  }

  fs::path dir_;
};

TEST_F(EnglishRunTest, TitleMainListAndRoundInEnglish) {
  const std::set<std::string> texts = TextsOfRound1({"--lang", "en"});
  const std::set<std::string> expected = {"Press Any Key", "Game Start",        "Free Mode",
                                          "How to Play",   "Key Config",        "Quit",
                                          "Round",         "Take all the coins"};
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

}  // namespace
