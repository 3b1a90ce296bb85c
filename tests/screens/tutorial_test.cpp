// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial viewer: page turns with their slide, wrap-around, leaving, and missing files.
#include "screens/tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "scene_driver_fixture.h"
#include "core/assets.h"
#include "loop/game.h"
#include "core/input.h"
#include "core/texts.h"

namespace {

namespace fs = std::filesystem;

using namespace scene_keys;

constexpr int kSlideFrames = 43;
constexpr int kLastPage = TUTORIAL_PAGE_COUNT - 1;
const char* const kFooter = "左右キー:ページ変更　キャンセル：メニュー画面";

// Rows above the footer where the screen is compared with the pages.
constexpr int kRows[] = {50, 170, 290, 410};
using Rows = std::vector<int32_t>;

Rows ReadRows() {
  Rows rows;
  for (int y : kRows) {
    for (int x = 0; x < 640; ++x) rows.push_back(KitReadPixel(x, y));
  }
  return rows;
}

enum Direction { BACK = 0, FORWARD = 1 };

class TutorialTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    TutorialState = TutorialStateRecord{};
    scene = SCENE_TUTORIAL;
  }

  // Notes what each page looks like drawn alone, then opens the tutorial.
  void Prepare() {
    for (int p = 0; p < TUTORIAL_PAGE_COUNT; ++p) {
      const int page = KitLoadImage(PicturePaths[PICTURE_TUTORIAL_01 + p]);
      KitClearScreen();
      KitDrawImage(0, 0, page, 1);
      page_rows[p] = ReadRows();
      KitFreeImage(page);
    }
    EnterTutorialScene();
  }

  // How many pages the tutorial holds now.
  static int PagesHeld() {
    int held = 0;
    for (int handle : TutorialState.pages) held += handle >= 0 ? 1 : 0;
    return held;
  }

  void Run() {
    Arm();
    on_flip = [this](int) { screens.push_back(ReadRows()); };
    RunSceneFrames(false);
  }

  // A page turn: the pressed frame, then the rest of the slide and the viewer's own flip. The
  // key must be seen up by a sample before it can turn again.
  void Turn(std::initializer_list<int> keys) {
    Hold(1, keys);
    Hold(kSlideFrames, {});
  }

  // The page frame n shows in place, or -1.
  int PageShown(int n) const {
    for (int p = 0; p < TUTORIAL_PAGE_COUNT; ++p) {
      if (screens[n - 1] == page_rows[p]) return p;
    }
    return -1;
  }

  // Whether frame n shows `from` slid out by `offset` pixels and `to` following it in.
  bool ShowsSlide(int n, int from, int to, Direction direction, int offset) const {
    const Rows& screen = screens[n - 1];
    for (size_t row = 0; row < std::size(kRows); ++row) {
      for (int x = 0; x < 640; ++x) {
        int32_t expected;
        if (direction == FORWARD) {
          expected = x < 640 - offset ? page_rows[from][row * 640 + x + offset]
                                      : page_rows[to][row * 640 + x - (640 - offset)];
        } else {
          expected = x >= offset ? page_rows[from][row * 640 + x - offset]
                                 : page_rows[to][row * 640 + x + 640 - offset];
        }
        if (screen[row * 640 + x] != expected) return false;
      }
    }
    return true;
  }

  int CountPageSounds() const {
    int count = 0;
    for (const scene_driver::Frame& f : frames) count += f.CountSound("tutochange.snd");
    return count;
  }

  std::array<Rows, TUTORIAL_PAGE_COUNT> page_rows;
  std::vector<Rows> screens;  // frame n is screens[n - 1]
};

TEST_F(TutorialTest, PagesCanBeToldApart) {
  Prepare();
  for (int a = 0; a < TUTORIAL_PAGE_COUNT; ++a) {
    EXPECT_NE(page_rows[a], Rows(page_rows[a].size(), 0)) << "page " << a << " is black";
    for (int b = a + 1; b < TUTORIAL_PAGE_COUNT; ++b) {
      EXPECT_NE(page_rows[a], page_rows[b]) << "pages " << a << " and " << b;
    }
  }
}

TEST_F(TutorialTest, FirstFrameShowsTheFirstPageWithTheFooter) {
  Prepare();
  Hold(2, {});
  Run();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(PageShown(1), 0);
  EXPECT_EQ(frames[0].texts, std::vector<std::string>{kFooter});
  EXPECT_TRUE(frames[0].sounds.empty());
  EXPECT_EQ(KitReadPixel(300, 460), 0xffffff) << "the footer's outline";
  EXPECT_EQ(KitReadPixel(639, 479), 0xffffff);
  EXPECT_EQ(KitReadPixel(227, 470), 0x000000) << "inside the footer box";
}

struct TurnCase {
  const char* name;
  int start;
  int key;
  int expected;
  Direction direction;
};

class TurnTest : public TutorialTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, SlidesFortyThreeFramesToTheNeighbour) {
  const TurnCase& c = GetParam();
  Prepare();
  Hold(1, {});
  Turn({c.key});
  Hold(1, {});
  TutorialState.page = c.start;
  Run();
  ASSERT_EQ(frames.size(), 2u + kSlideFrames + 1);
  EXPECT_EQ(PageShown(1), c.start);
  EXPECT_EQ(frames[1].CountSound("tutochange.snd"), 1) << "started as the slide begins";
  EXPECT_EQ(CountPageSounds(), 1);
  // Frames 2..44 are the slide, without the footer; offsets 0, 15, ..., 630.
  for (int k = 0; k < kSlideFrames; ++k) {
    EXPECT_TRUE(frames[1 + k].texts.empty()) << "slide frame " << k;
  }
  for (int k : {0, 1, 21, 42}) {
    EXPECT_TRUE(ShowsSlide(2 + k, c.start, c.expected, c.direction, 15 * k)) << "offset " << 15 * k;
  }
  EXPECT_EQ(PageShown(2 + kSlideFrames), c.expected) << "the new page in place";
  EXPECT_TRUE(frames[1 + kSlideFrames].HasText(kFooter));
  EXPECT_EQ(PageShown(3 + kSlideFrames), c.expected);
  EXPECT_EQ(TutorialState.page, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnTest,
    ::testing::Values(TurnCase{"LeftOnTheFirstGoesToTheLast", 0, LEFT, kLastPage, BACK},
                      TurnCase{"RightOnTheLastGoesToTheFirst", kLastPage, RIGHT, 0, FORWARD},
                      TurnCase{"OkOnTheLastGoesToTheFirst", kLastPage, OK, 0, FORWARD},
                      TurnCase{"LeftInside", 5, LEFT, 4, BACK},
                      TurnCase{"RightInside", 5, RIGHT, 6, FORWARD}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

// Right held (true) or up (false) for runs of frames, and the pages it should turn.
struct HoldCase {
  const char* name;
  std::vector<std::pair<int, bool>> runs;
  int turns;
};

class HoldTest : public TutorialTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, OnlyAFreshPressTurns) {
  const HoldCase& c = GetParam();
  Prepare();
  for (const auto& [count, down] : c.runs) {
    if (down) {
      Hold(count, {RIGHT});
    } else {
      Hold(count, {});
    }
  }
  Run();
  EXPECT_EQ(CountPageSounds(), c.turns);
  EXPECT_EQ(TutorialState.page, c.turns);
  EXPECT_EQ(PageShown(static_cast<int>(frames.size())), c.turns);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, HoldTest,
    ::testing::Values(HoldCase{"HeldThroughAndAfterTheSlide",
                               {{1, false}, {1 + kSlideFrames + 20, true}, {1, false}},
                               1},
                      // The slide samples nothing, so a release and press during it is never seen.
                      HoldCase{
                          "ReleasedAndPressedDuringTheSlide",
                          {{1, false}, {1, true}, {1, false}, {kSlideFrames + 5, true}, {1, false}},
                          1},
                      HoldCase{"PressedAgainAfterARelease",
                               {{1, false},
                                {1 + kSlideFrames, true},
                                {1, false},
                                {1 + kSlideFrames, true},
                                {1, false}},
                               2}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST_F(TutorialTest, LeftAndRightTogetherSlideBothWaysBackToTheSamePage) {
  Prepare();
  Hold(1, {});
  Hold(1, {LEFT, RIGHT});
  Hold(2 * kSlideFrames - 1 + 1, {});
  Hold(1, {});
  Run();
  ASSERT_EQ(frames.size(), 2u + 2 * kSlideFrames + 1);
  // Back from the first page to the last, then forward from the last to the first again.
  EXPECT_EQ(frames[1].CountSound("tutochange.snd"), 1);
  EXPECT_EQ(frames[1 + kSlideFrames].CountSound("tutochange.snd"), 1);
  EXPECT_TRUE(ShowsSlide(2 + 21, 0, kLastPage, BACK, 315));
  EXPECT_TRUE(ShowsSlide(2 + kSlideFrames, kLastPage, 0, FORWARD, 0));
  EXPECT_TRUE(ShowsSlide(2 + kSlideFrames + 21, kLastPage, 0, FORWARD, 315));
  EXPECT_EQ(PageShown(2 + 2 * kSlideFrames), 0);
  EXPECT_EQ(TutorialState.page, 0);
}

struct CancelCase {
  const char* name;
  int turn_key;  // pressed together with Cancel, or 0
  size_t flips;  // frames flipped in all
  int page;      // the page index on leaving
};

class CancelTest : public TutorialTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, LeavesForTheMenuWithoutAnotherFlip) {
  const CancelCase& c = GetParam();
  Prepare();
  Hold(1, {});
  if (c.turn_key != 0) {
    Hold(1, {c.turn_key, CANCEL});
  } else {
    Hold(1, {CANCEL});
  }
  Hold(2 * kSlideFrames, {});
  Run();
  EXPECT_EQ(frames.size(), c.flips);
  EXPECT_EQ(scene, SCENE_MENU);
  EXPECT_EQ(TutorialState.page, c.page);
  EXPECT_EQ(CountPageSounds(), c.turn_key != 0 ? 1 : 0);
  EXPECT_EQ(PendingSounds(), std::vector<std::string>{"cancel.snd"})
      << "started in the frame that is never flipped";
  if (c.turn_key == 0) {
    EXPECT_EQ(KitReadPixel(320, 240), 0) << "the page was not drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, CancelTest,
    ::testing::Values(CancelCase{"Alone", 0, 1, 0},
                      CancelCase{"WithRight", RIGHT, 1 + kSlideFrames, 1},
                      CancelCase{"WithLeft", LEFT, 1 + kSlideFrames, kLastPage}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

TEST_F(TutorialTest, EscapeCutsTheSlideShortThenEndsTheViewer) {
  Prepare();
  Hold(1, {});
  Hold(1, {RIGHT});
  Hold(10, {});
  Hold(50, {ESCAPE});
  Run();
  // Eleven slide frames, then the viewer finishes its frame with the new page.
  ASSERT_EQ(frames.size(), 1u + 11 + 1);
  EXPECT_TRUE(ShowsSlide(12, 0, 1, FORWARD, 150));
  EXPECT_EQ(PageShown(13), 1);
  EXPECT_TRUE(frames[12].HasText(kFooter));
  EXPECT_EQ(scene, SCENE_TUTORIAL) << "the viewer left because of Escape, not Cancel";
}

// Only the pages on screen are held: one, or two while a slide runs; none once it is left.
TEST_F(TutorialTest, EnteringAgainStartsOnTheFirstPageHoldingOnlyWhatIsShown) {
  Prepare();
  const TutorialStateRecord first = TutorialState;
  int most_held = 0;
  Hold(1, {});
  Turn({RIGHT});
  Hold(1, {});
  Turn({RIGHT});
  Hold(1, {CANCEL});  // leaves on page 2 without a flip; still held when entering again
  Hold(1, {});
  Arm();
  on_flip = [this, &most_held](int) {
    screens.push_back(ReadRows());
    most_held = std::max(most_held, PagesHeld());
  };
  RunSceneFrames(false);
  ASSERT_EQ(frames.size(), 2u + 2 * (kSlideFrames + 1));
  EXPECT_EQ(TutorialState.page, 2);
  ASSERT_EQ(scene, SCENE_MENU);
  EXPECT_EQ(most_held, 2);
  EXPECT_EQ(PagesHeld(), 0) << "the pages go with the tutorial";

  scene = SCENE_TUTORIAL;
  EnterTutorialScene();
  EXPECT_EQ(TutorialState.page, 0);
  EXPECT_EQ(PagesHeld(), 1);
  EXPECT_EQ(TutorialState.page_sound, first.page_sound) << "the sound is loaded once";
  RunSceneFrames(false);
  ASSERT_EQ(frames.size(), 2u + 2 * (kSlideFrames + 1) + 2);
  EXPECT_EQ(PageShown(2 + 2 * (kSlideFrames + 1) + 1), 0);
  EXPECT_EQ(PageShown(static_cast<int>(frames.size())), 0);
}

TEST_F(TutorialTest, MissingPicturesAndSoundLeaveABlackPageUnderTheFooter) {
  fs::remove(fs::path(workdir.path()) / "画像");
  fs::remove(fs::path(workdir.path()) / "音楽");
  EnterTutorialScene();
  for (int p = 0; p < TUTORIAL_PAGE_COUNT; ++p) EXPECT_EQ(TutorialState.pages[p], -1);
  EXPECT_EQ(TutorialState.page_sound, -1);
  std::vector<std::array<int32_t, 3>> pixels;
  Hold(1, {});
  Turn({RIGHT});
  Hold(1, {});
  Arm();
  on_flip = [&pixels](int) {
    pixels.push_back({KitReadPixel(320, 240), KitReadPixel(300, 460), KitReadPixel(636, 475)});
  };
  RunSceneFrames(false);
  ASSERT_EQ(frames.size(), 2u + kSlideFrames + 1) << "the slide still runs";
  EXPECT_EQ(TutorialState.page, 1);
  EXPECT_EQ(CountPageSounds(), 0);
  for (int n : {1, 2 + kSlideFrames}) {
    EXPECT_TRUE(frames[n - 1].HasText(kFooter)) << "frame " << n;
    EXPECT_EQ(pixels[n - 1][0], 0) << "frame " << n;
    EXPECT_EQ(pixels[n - 1][1], 0xffffff) << "frame " << n;
    EXPECT_EQ(pixels[n - 1][2], 0) << "frame " << n;
  }
}

// In English the English pages are shown; a game folder without one shows the Japanese page.
TEST_F(TutorialTest, EnglishPicksItsOwnPagesAndFallsBackToTheJapaneseOnes) {
  const fs::path pictures = fs::path(workdir.path()) / "画像";
  const fs::path game_pictures = fs::path(ZELVANE_GAME_DIR) / "画像";
  const auto page_one = [](const char* path) {
    const int page = KitLoadImage(path);
    EXPECT_GE(page, 0) << path;
    KitClearScreen();
    KitDrawImage(0, 0, page, 1);
    KitFreeImage(page);
    return ReadRows();
  };
  const Rows japanese = page_one(PicturePaths[PICTURE_TUTORIAL_01]);
  const Rows english = page_one(PicturePaths[PICTURE_TUTORIAL_EN_01]);
  ASSERT_NE(japanese, english);
  fs::remove(pictures);
  fs::create_directory(pictures);
  for (const char* file :
       {PictureFileNames[PICTURE_TUTORIAL_01], PictureFileNames[PICTURE_TUTORIAL_EN_01]}) {
    fs::create_symlink(game_pictures / file, pictures / file);
  }
  const struct {
    Language language;
    bool english_page_there;
    const Rows& shown;
  } cases[] = {
      {LANGUAGE_JAPANESE, true, japanese},
      {LANGUAGE_ENGLISH, true, english},
      {LANGUAGE_ENGLISH, false, japanese},
  };
  for (const auto& c : cases) {
    if (!c.english_page_there) fs::remove(pictures / PictureFileNames[PICTURE_TUTORIAL_EN_01]);
    SetLanguage(c.language);
    LeaveTutorialScene();
    EnterTutorialScene();
    KitClearScreen();
    KitDrawImage(0, 0, TutorialState.pages[0], 1);
    EXPECT_TRUE(ReadRows() == c.shown) << LanguageName(c.language) << c.english_page_there;
  }
  SetLanguage(LANGUAGE_JAPANESE);
}

// From the main list's "ゲーム説明" through the scene machine and back to the menu.
TEST_F(TutorialTest, SceneMachineRunsTheViewerFromTheMainList) {
  Hold(1, {});
  Hold(1, {OK});  // title -> menu
  for (int i = 0; i < 2; ++i) {
    Hold(1, {});
    Hold(1, {DOWN});
  }
  Hold(1, {});
  Hold(1, {OK});  // ゲーム説明
  Hold(1, {});
  Turn({RIGHT});
  Hold(1, {CANCEL});
  Hold(1, {});
  Arm();
  RunScenes();
  // Title and menu frames 1-8, the tutorial's first frame and one turn, then two menu frames.
  ASSERT_EQ(frames.size(), 8u + 1 + (kSlideFrames + 1) + 2);
  EXPECT_EQ(frames[7].scene, SCENE_TUTORIAL);
  EXPECT_EQ(frames[8].texts, std::vector<std::string>{kFooter});
  EXPECT_EQ(TutorialState.page, 1);
  const scene_driver::Frame& back = frames[8 + 1 + kSlideFrames + 1];
  EXPECT_EQ(back.scene, SCENE_MENU);
  EXPECT_EQ(back.CountSound("cancel.snd"), 1) << "started in the tutorial's last frame";
  EXPECT_TRUE(back.HasText("ゲームスタート"));
}

}  // namespace
