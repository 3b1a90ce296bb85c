// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/round_intro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"
#include "scene_driver_fixture.h"
#include "screens/play_screen.h"
#include "loop/game.h"
#include "play/round_setup.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "world/round_records.h"

namespace {

using scene_driver::Frame;

using namespace scene_keys;

// Each test starts in the play scene with round 1 prepared and objective 0, so the intro is all
// that stands between the scripted keys and that round's first play frame.
class RoundIntroTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    scene = SCENE_PLAY;
    progress.round = 0;
    progress.lives = 3;
    PrepareRound();  // the frame after the intro plays round 1
    round_state.objective = 0;
  }
  // Runs the intro with keys held throughout and records whether the lives display was
  // drawn on the first frame.
  void Run(std::initializer_list<int> keys = {}) {
    // The script runs ten frames past the jingle, so an intro that outlasted the jingle would show
    // up in the frame count instead of ending because the keys ran out.
    Hold(JingleFrames() + 10, keys);
    Arm();
    // The rectangle 340..420 by 203..235 covers the lives icon drawn at x 340 and the two digits
    // at x 388 and 404, each 16 wide (404 + 16 = 420), all 32 high (203 + 32 = 235).
    on_flip = [this](int frame) {
      if (frame == 1) lives_drawn = AnyPixelIn(340, 203, 420, 235);
    };
    StartRoundIntroFrames();
    // The stop test ends the loop once the play scene leaves its intro, so frames holds the
    // intro's frames and nothing after them.
    RunSceneFrames(false, [] { return !PlaySceneInIntro(); });
    // This is read before UpdatePlayScene, so it reflects only what the intro did with the held
    // key.
    held_ok_after_intro = HeldCounters[OK];
    // The update of the frame after: the round music, then the round's first play frame.
    UpdatePlayScene();
  }
  // The jingle's length in frames comes from the kit, and the intro's frame count is compared
  // against it.
  static int JingleFrames() { return KitSoundLengthFrames(SoundTable[SND_START]); }
  // Scans the half-open rectangle [x1, x2) by [y1, y2) and stops at the first nonzero pixel; an
  // empty rectangle gives false.
  static bool AnyPixelIn(int x1, int y1, int x2, int y2) {
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        if (KitReadPixel(x, y) != 0) return true;
      }
    }
    return false;
  }
  bool lives_drawn = false;
  int held_ok_after_intro = 0;
};

struct ObjectiveCase {
  int objective;
  const char* text;
};

class RoundIntroObjectiveTest : public RoundIntroTest,
                                public ::testing::WithParamInterface<ObjectiveCase> {};

// Holding OK for the whole run shows that the key neither shortens the intro nor stays counted as
// held once it ends.
TEST_P(RoundIntroObjectiveTest, LastsAsLongAsTheJingleAndShowsTheObjective) {
  round_state.objective = GetParam().objective;
  // With a zero-length jingle, the frame-count check below would pass even if the intro were
  // skipped.
  ASSERT_GT(JingleFrames(), 0) << "the generated start jingle is missing";
  Run({OK});
  ASSERT_EQ(static_cast<int>(frames.size()), JingleFrames()) << "no key cuts it short";
  EXPECT_EQ(frames[0].sounds, std::vector<std::string>{"start.snd"});
  for (const Frame& f : frames) {
    ASSERT_EQ(f.texts, (std::vector<std::string>{"ラウンド", GetParam().text}));
  }
  // These sounds come from the UpdatePlayScene call at the end of Run, so the round music must
  // come before anything the first play frame starts.
  const std::vector<std::string> after = PendingSounds();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), "bgm.snd") << "after the last flip, before the round's first frame";
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_BGM]), 1);
  EXPECT_EQ(held_ok_after_intro, 0) << "the intro samples no input";
}

// Objectives 0 to 2 each have their own text; any value outside them is covered by
// ObjectiveOutsideTheTableAsksForBoth.
INSTANTIATE_TEST_SUITE_P(Objectives, RoundIntroObjectiveTest,
                         ::testing::Values(ObjectiveCase{0, "コインを全てとれ"},
                                           ObjectiveCase{1, "敵をすべて倒せ"},
                                           ObjectiveCase{2, "コインをとって敵を倒せ"}));

TEST_F(RoundIntroTest, LivesShowOnlyInAStoryGame) {
  Run();
  EXPECT_TRUE(lives_drawn);

  // The kit is restarted and the assets reloaded before the second run, the same steps the digit
  // test takes before each of its cases.
  progress.free_mode = 1;
  KitEnd();
  ASSERT_EQ(KitStart(), 0);
  LoadAssets();
  Run();
  ASSERT_FALSE(frames.empty());
  EXPECT_FALSE(lives_drawn);
  EXPECT_TRUE(frames[0].HasText("ラウンド"));
}

// The round number and the lives as drawn on the intro's first frame: each digit's cell of
// the number sheet (small digits are 16x32 from y 32) and its place, and the lives icon.
TEST_F(RoundIntroTest, RoundAndLivesDigitsAreDrawnInTheirPlaces) {
  // One image draw from the first intro frame, reduced to its sheet, source cell and destination
  // point.
  struct Draw {
    bool map;  // the map sheet, else the number sheet
    int src_x, src_y, dst_x, dst_y;
    bool operator==(const Draw&) const = default;
  };
  // A digit d sits at source x 16 * d, and both numbers are drawn as two digits. Round index 11 is
  // round 12: digit 1 at x 16 and digit 2 at x 32. 47 lives: digit 4 at x 64 and digit 7 at x 112.
  // Round index 0 is drawn as 0 then 1.
  const struct {
    const char* what;
    int round_index, lives;
    uint8_t free_mode;
    std::vector<Draw> draws;
  } cases[] = {
      {"round 1, 3 lives",
       0,
       3,
       0,
       {{false, 0, 32, 290, 203},
        {false, 16, 32, 306, 203},
        {true, 0, 128, 340, 203},
        {false, 0, 32, 388, 203},
        {false, 48, 32, 404, 203}}},
      {"round 12, 47 lives",
       11,
       47,
       0,
       {{false, 16, 32, 290, 203},
        {false, 32, 32, 306, 203},
        {true, 0, 128, 340, 203},
        {false, 64, 32, 388, 203},
        {false, 112, 32, 404, 203}}},
      {"round 10 in free mode: no lives",
       9,
       5,
       1,
       {{false, 16, 32, 290, 203}, {false, 0, 32, 306, 203}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KitEnd();
    ASSERT_EQ(KitStart(), 0);
    LoadAssets();
    frames.clear();
    progress.round = c.round_index;
    progress.lives = c.lives;
    progress.free_mode = c.free_mode;
    std::vector<Draw> drawn;
    bool sizes_ok = true;
    Hold(3, {});
    Arm();
    // Only the first frame's draws are recorded, and any image other than the number sheet and the
    // map sheet is skipped, so the order of the list is the order of the draws.
    on_flip = [&](int frame) {
      if (frame != 1) return;
      for (int i = 0; i < KitFrameImageDrawCount(); ++i) {
        const KitImageDraw& d = *KitFrameImageDraw(i);
        if (d.handle != ImageHandles.num && d.handle != ImageHandles.map) continue;
        drawn.push_back({d.handle == ImageHandles.map, d.src_x, d.src_y, d.dst_x, d.dst_y});
        const bool icon = d.handle == ImageHandles.map;
        sizes_ok = sizes_ok && d.src_w == (icon ? 48 : 16) && d.src_h == 32;
      }
    };
    StartRoundIntroFrames();
    RunSceneFrames(false, [] { return !PlaySceneInIntro(); });
    ASSERT_EQ(drawn.size(), c.draws.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_TRUE(drawn[i] == c.draws[i])
          << "draw " << i << ": " << (drawn[i].map ? "map" : "num") << " (" << drawn[i].src_x << ","
          << drawn[i].src_y << ") at (" << drawn[i].dst_x << "," << drawn[i].dst_y << ")";
    }
    EXPECT_TRUE(sizes_ok) << "digits 16x32, the icon 48x32";
  }
}

// The three empty frames come first and Escape is held from frame 4, so the intro ends after three
// frames and the round music never starts.
TEST_F(RoundIntroTest, EscapeEndsItWithoutRoundMusic) {
  Hold(3, {});
  Run({ESCAPE});
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_BGM]), 0);
}

// A handle of -1 for the jingle gives the intro no frames at all, yet the update after it still
// starts the music.
TEST_F(RoundIntroTest, MissingJingleEndsItAtOnceAndTheMusicStillStarts) {
  SoundTable[SND_START] = -1;
  Run();
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_BGM]), 1);
}

TEST_F(RoundIntroTest, ObjectiveOutsideTheTableAsksForBoth) {
  round_state.objective = 7;
  Run();
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(frames[0].HasText("コインをとって敵を倒せ"));
}

}  // namespace
