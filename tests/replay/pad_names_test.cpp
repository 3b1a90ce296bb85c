// SPDX-License-Identifier: GPL-3.0-or-later
// With a virtual pad: the prompts name the pad's buttons as printed on it while the pad was
// used last, the key configuration's pad page rebinds them (and a bad file gives the
// defaults), and a rebinding holds in play. The key configuration by the mouse.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "replay_app.h"
#include "trace_line.h"

namespace {

namespace fs = std::filesystem;

struct TracedFrame {
  int64_t scene = 0;
  double vertical_speed = 0;
  std::vector<std::string> texts;
  bool Has(const std::string& text) const {
    for (const std::string& t : texts) {
      if (t == text) return true;
    }
    return false;
  }
};

class PadNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: tests of this file run side by side as separate processes.
    std::string pattern = (fs::temp_directory_path() / "zelvane-pad-names-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(Saves());
    for (const char* folder : {"画像", "音楽"}) {
      fs::create_directory_symlink(fs::path(ZELVANE_GAME_DIR) / folder, dir_ / "game" / folder);
    }
  }
  void TearDown() override {
    KitSetVirtualPadLayout(KIT_PAD_LAYOUT_XBOX);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path Saves() const { return dir_ / "game" / "セーブデータ"; }

  std::vector<TracedFrame> Run(const std::string& script, const char* lang = "ja") {
    std::ofstream(dir_ / "script.txt") << script;
    const std::string trace = (dir_ / "trace.jsonl").string();
    std::vector<std::string> args = {"zelvane-replay",
                                     "--workdir",
                                     (dir_ / "game").string(),
                                     "--script",
                                     (dir_ / "script.txt").string(),
                                     "--trace",
                                     trace,
                                     "--lang",
                                     lang};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    EXPECT_EQ(ReplayMain(static_cast<int>(argv.size()), argv.data()), 0);
    std::vector<TracedFrame> frames;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      TracedFrame f;
      f.scene = static_cast<int64_t>(TraceNumber(line, "scene"));
      f.vertical_speed = TraceNumber(line, "vertical_speed");
      f.texts = TraceTexts(line);
      frames.push_back(std::move(f));
    }
    return frames;
  }
  std::vector<unsigned char> PadFile() const {
    std::ifstream in(Saves() / "PadConfig.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<unsigned char> Bytes(const int32_t (&bindings)[KIT_PAD_CONTROL_COUNT][2]) {
    std::vector<unsigned char> bytes;
    for (const auto& control : bindings) {
      for (int32_t slot : control) {
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint32_t>(slot) >> (8 * b) & 0xff);
      }
    }
    return bytes;
  }

  fs::path dir_;
};

// Pad taps through the menus: `button` pressed for a frame, then a few frames let go.
std::string Taps(const char* button, int count = 1) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string("1 pad:") + button + "\n4\n";
  return s;
}

// The title's prompt, blinking: frames 1..40 and 81..120 show it. The pad counts as used
// last from frame 81 on; the pad stays plugged in throughout (the last line uses it).
TEST_F(PadNamesTest, TitlePromptNamesTheButtonsOfThePadInHand) {
  struct Case {
    int layout;
    const char* lang;
    const char* pad_prompt;
    const char* key_prompt;
  } cases[] = {
      {KIT_PAD_LAYOUT_XBOX, "ja", "Aボタンを押してください", "Prease Push Any Key"},
      {KIT_PAD_LAYOUT_XBOX, "en", "Press the A Button", "Press Any Key"},
      {KIT_PAD_LAYOUT_PS4, "ja", "×ボタンを押してください", "Prease Push Any Key"},
      {KIT_PAD_LAYOUT_PS5, "en", "Press the Cross Button", "Press Any Key"},
      {KIT_PAD_LAYOUT_NINTENDO, "en", "Press the A Button", "Press Any Key"},
      {KIT_PAD_LAYOUT_NINTENDO_SWAPPED, "ja", "Bボタンを押してください", "Prease Push Any Key"},
  };
  for (const Case& c : cases) {
    KitSetVirtualPadLayout(c.layout);
    const std::vector<TracedFrame> frames = Run("80\n40 padlast\n1 pad:guide\n", c.lang);
    ASSERT_GE(frames.size(), 120u);
    EXPECT_TRUE(frames[9].Has(c.key_prompt)) << c.key_prompt;
    EXPECT_FALSE(frames[9].Has(c.pad_prompt));
    EXPECT_TRUE(frames[89].Has(c.pad_prompt)) << c.pad_prompt;
    EXPECT_FALSE(frames[89].Has(c.key_prompt));
  }
}

// The main list to "ゲーム説明", its footer, back, then "キーコンフィグ", which opens on the
// pad's page; a key on the keyboard then names keys again.
TEST_F(PadNamesTest, TutorialAndKeyConfigNameThePadThenTheKeys) {
  KitSetVirtualPadLayout(KIT_PAD_LAYOUT_PS4);
  const std::string script = "5\n" + Taps("a") + Taps("dpdown", 2) + Taps("a") + "10\n" +
                             Taps("b") + Taps("dpdown", 3) + Taps("a") + "5\n" +
                             "1 Right\n5\n";  // the keyboard turns to its page
  const std::vector<TracedFrame> frames = Run(script);
  bool footer = false, pad_page = false, key_page = false;
  for (const TracedFrame& f : frames) {
    footer = footer || f.Has("←→:ページ変更　○：メニュー画面");
    // Rows: OK on Cross, both shoulders change the map; the line below names the D-pad.
    pad_page = pad_page ||
               (f.Has("×") && f.Has("L1/R1") && f.Has("△/↑") && f.Has("←→：キーボード／パッド"));
    key_page = key_page || (f.Has("Z") && f.Has("Space") && !f.Has("L1/R1"));
  }
  EXPECT_TRUE(footer);
  EXPECT_TRUE(pad_page);
  EXPECT_TRUE(key_page);
}

// On the pad page: Jump moves to B, the page saves PadConfig.dat; in play B jumps and A, which
// lost Jump, does not.
TEST_F(PadNamesTest, ThePadPageRebindsAndPlayFollows) {
  const std::string config = "5\n" + Taps("a") + Taps("dpdown", 3) + Taps("a") + "5\n";
  const std::string rebind = Taps("dpdown", 6) + Taps("a") + Taps("b") + Taps("dpup", 7) +
                             Taps("a");  // ジャンプ, wait, B; セーブ/終了
  const std::string play = Taps("a") +
                           "until scene == 2 max 10\nuntil round_timer == 3599 max 600\n" + "20\n" +
                           "1 pad:a\n20\n1 pad:b\n20\n";
  const std::vector<TracedFrame> frames = Run(config + rebind + play);

  int32_t expected[KIT_PAD_CONTROL_COUNT][2];
  std::memcpy(expected, DefaultPadBindings, sizeof expected);
  expected[KIT_PAD_A][1] = PAD_NO_ACTION;
  expected[KIT_PAD_B][1] = KEY_JUMP;
  EXPECT_EQ(PadFile(), Bytes(expected));

  // The last 62 frames: 20 still, A and 20, B and 20.
  ASSERT_GE(frames.size(), 62u);
  const size_t a = frames.size() - 41, b = frames.size() - 20;
  EXPECT_GE(frames[a].vertical_speed, 0) << "A no longer jumps";
  EXPECT_LT(frames[b].vertical_speed, 0) << "B jumps";
  EXPECT_EQ(frames[b].scene, 2) << "and pauses nothing";
}

// A PadConfig.dat the page could not have written loads as the defaults: A jumps again.
TEST_F(PadNamesTest, ABadPadFileGivesTheDefaults) {
  int32_t stored[KIT_PAD_CONTROL_COUNT][2];
  std::memcpy(stored, DefaultPadBindings, sizeof stored);
  stored[KIT_PAD_A][1] = PAD_NO_ACTION;
  stored[KIT_PAD_B][1] = KEY_JUMP;
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool a_jumps;
  } cases[] = {
      {"saved by the page", Bytes(stored), false},
      {"short",
       [&] {
         auto b = Bytes(stored);
         b.pop_back();
         return b;
       }(),
       true},
  };
  for (const Case& c : cases) {
    std::ofstream(Saves() / "PadConfig.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<long>(c.bytes.size()));
    const std::vector<TracedFrame> frames =
        Run("5\n" + Taps("a") + Taps("a") +
            "until scene == 2 max 10\nuntil round_timer == 3599 max 600\n20\n1 pad:a\n20\n");
    ASSERT_GE(frames.size(), 21u);
    EXPECT_EQ(frames[frames.size() - 20].vertical_speed < 0, c.a_jumps) << c.what;
  }
}

// The key configuration by the mouse alone, once it is open: a click on a page's name turns
// to it, a click on a row chooses it, a right click gives up the wait or leaves, and the save
// prompt's answers are clicked.
TEST_F(PadNamesTest, KeyConfigByTheMouse) {
  const std::string open = "5\n1 Z\n4\n1 Down\n4\n1 Down\n4\n1 Down\n4\n1 Z\n5\n";
  const std::string wait = "1 @300,30 L\n4\n1 @200,195\n1 @200,195 L\n4\n";  // パッド; ジャンプ
  {
    const std::vector<TracedFrame> frames =
        Run(open + wait + "1 @200,195 R\n4\n1 @200,415 L\n5\n");  // give up; セーブ/終了
    bool pad_page = false, waiting = false, back_to_list = false;
    for (const TracedFrame& f : frames) {
      pad_page = pad_page || f.Has("LB/RB");
      waiting = waiting || f.Has("パッドのボタンを押してください（キーで中止）");
      back_to_list = f.Has("ゲームスタート");
    }
    EXPECT_TRUE(pad_page);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(back_to_list);
    EXPECT_EQ(PadFile(), Bytes(DefaultPadBindings)) << "saved as it was";
  }
  fs::remove(Saves() / "PadConfig.dat");
  fs::remove(Saves() / "KeyConfig.dat");
  {
    // B bound (its own code, as a recording holds it), then a right click asks to save
    // and a click on "いいえ" leaves without.
    const std::vector<TracedFrame> frames =
        Run(open + wait + "1 dik:241\n4\n1 R\n4\n1 @360,235 L\n5\n");
    bool asked = false;
    for (const TracedFrame& f : frames) asked = asked || f.Has("セーブしますか？");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(frames.back().Has("ゲームスタート"));
    EXPECT_FALSE(fs::exists(Saves() / "PadConfig.dat"));
  }
}

}  // namespace
