#include "screens/round_intro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    Hold(JingleFrames() + 10, keys);
    Arm();
    on_flip = [this](int frame) {
      if (frame == 1) lives_drawn = AnyPixelIn(340, 203, 420, 235);
    };
    StartRoundIntroFrames();
    RunSceneFrames(false, [] { return !PlaySceneInIntro(); });
    held_ok_after_intro = HeldCounters[OK];
    // The update of the frame after: the round music, then the round's first play frame.
    UpdatePlayScene();
  }
  static int JingleFrames() { return KitSoundLengthFrames(SoundTable[SND_START]); }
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

TEST_P(RoundIntroObjectiveTest, LastsAsLongAsTheJingleAndShowsTheObjective) {
  round_state.objective = GetParam().objective;
  ASSERT_GT(JingleFrames(), 0) << "the generated start jingle is missing";
  Run({OK});
  ASSERT_EQ(static_cast<int>(frames.size()), JingleFrames()) << "no key cuts it short";
  EXPECT_EQ(frames[0].sounds, std::vector<std::string>{"start.snd"});
  for (const Frame& f : frames) {
    ASSERT_EQ(f.texts, (std::vector<std::string>{"ラウンド", GetParam().text}));
  }
  const std::vector<std::string> after = PendingSounds();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), "bgm.snd") << "after the last flip, before the round's first frame";
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_BGM]), 1);
  EXPECT_EQ(held_ok_after_intro, 0) << "the intro samples no input";
}

INSTANTIATE_TEST_SUITE_P(Objectives, RoundIntroObjectiveTest,
                         ::testing::Values(ObjectiveCase{0, "コインを全てとれ"},
                                           ObjectiveCase{1, "敵をすべて倒せ"},
                                           ObjectiveCase{2, "コインをとって敵を倒せ"}));

TEST_F(RoundIntroTest, LivesShowOnlyInAStoryGame) {
  Run();
  EXPECT_TRUE(lives_drawn);

  progress.free_mode = 1;
  KitEnd();
  ASSERT_EQ(KitStart(), 0);
  LoadAssets();
  Run();
  ASSERT_FALSE(frames.empty());
  EXPECT_FALSE(lives_drawn);
  EXPECT_TRUE(frames[0].HasText("ラウンド"));
}

TEST_F(RoundIntroTest, EscapeEndsItWithoutRoundMusic) {
  Hold(3, {});
  Run({ESCAPE});
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_BGM]), 0);
}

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
