// SPDX-License-Identifier: GPL-3.0-or-later
// The screens after a round, driven frame by frame through the headless kit.
#include "screens/outcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "play/player.h"
#include "scene_driver_fixture.h"
#include "loop/game.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/settings.h"
#include "core/texts.h"
#include "play/map_draw.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

using namespace scene_keys;

// The prompt text exactly as the screens draw it, since FramesWith only finds a drawn string that
// matches it character for character.
const char* const PUSH_ANY_KEY = "Prease Push Any Key";

// Resets the shared globals before each test so no test sees another's world: a blank map, no
// enemies or shots, and a fresh player at (300, 200).
class OutcomeTest : public scene_driver::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Every tile becomes a space, so nothing stands under the character, and a hop falls off the
    // bottom of the screen instead of landing.
    std::memset(TileMap, ' ', sizeof TileMap);
    for (EnemyState& e : enemies) e = EnemyState{};
    shots = ShotState{};
    player = PlayerState{};
    player.x = 300.0f;
    player.y = 200.0f;
    round_state.round_timer = 1800;
    // Three lives, so in NewGameEndsAtItsFourthMiss the first three misses go 3 to 2, 1 and 0, and
    // the fourth, with none left, ends the game.
    progress.lives = 3;
  }

  // Frames (1-based) in which `text` was drawn.
  std::vector<int> FramesWith(const std::string& text) const {
    // i is 0-based, but one is added before storing, so results compare directly with Span ranges
    // written as 1-based frame numbers.
    std::vector<int> found;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (frames[i].HasText(text)) found.push_back(static_cast<int>(i) + 1);
    }
    return found;
  }
  int CountSound(const std::string& file) const {
    int count = 0;
    // Sums over every recorded frame, so a sound started again in a later frame counts twice; the
    // "only once" checks rely on this.
    for (const scene_driver::Frame& f : frames) count += f.CountSound(file);
    return count;
  }
  // The frame in which the scene handed over (its last one), or 0 while it still runs.
  int LeftInFrame(uint32_t own) const { return scene != own ? static_cast<int>(frames.size()) : 0; }
  // Tests that wait for a jingle build their frame numbers from this measured length, not from
  // fixed counts, so they follow whatever length the sound has.
  static int JingleFrames(int slot) { return KitSoundLengthFrames(SoundTable[slot]); }
};

// Inclusive at both ends: Span(61, 100) gives 40 frames; from > to gives an empty vector.
std::vector<int> Span(int from, int to) {
  std::vector<int> frames;
  for (int f = from; f <= to; ++f) frames.push_back(f);
  return frames;
}

// Appends in the order given, without sorting or removing duplicates, so parts must be ascending
// and disjoint to equal FramesWith's output.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// ---- miss ---------------------------------------------------------------------------------

struct MissKeyCase {
  // Used as the test-name suffix by the generator in the instantiation below, so each case needs a
  // distinct name.
  const char* name;
  int quiet_frames;  // frames without a key before the press
  int press_frames;  // frames the key is then held
  int left_in;       // frame the scene is left in, 0 for never (within 100 frames)
};

class MissKeyTest : public OutcomeTest, public testing::WithParamInterface<MissKeyCase> {};

// Case 60/1: frames 1..60 are empty and the press falls in frame 61, so the scene leaves in 61.
// Case 59/1 presses in 60, too early, and is released in 61. Case 29/71 holds from 30 to 100, with
// no fresh press after 60.
TEST_P(MissKeyTest, FirstKeyIsTakenInFrame61AndOnlyAsAFreshPress) {
  const MissKeyCase& c = GetParam();
  Hold(c.quiet_frames, {});
  Hold(c.press_frames, {KEY_X});
  // Pads the script to exactly 100 frames, so a scene that never leaves records 100 frames, as the
  // second check expects.
  Hold(100 - c.quiet_frames - c.press_frames, {});
  scene = SCENE_MISS;
  Arm();
  RunSceneFrames(true);
  EXPECT_EQ(LeftInFrame(SCENE_MISS), c.left_in);
  EXPECT_EQ(static_cast<int>(frames.size()), c.left_in == 0 ? 100 : c.left_in);
  // With lives left from the fixture, a taken key returns to play.
  EXPECT_EQ(scene, c.left_in == 0 ? SCENE_MISS : SCENE_PLAY);
}

INSTANTIATE_TEST_SUITE_P(Presses, MissKeyTest,
                         testing::Values(MissKeyCase{"FreshPressInFrame61", 60, 1, 61},
                                         MissKeyCase{"PressInFrame60IsTooEarly", 59, 1, 0},
                                         MissKeyCase{"PressInFrame30HeldOn", 29, 71, 0},
                                         MissKeyCase{"FreshPressInFrame75", 74, 1, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the miss screen takes keys it says so: the prompt blinks from frame 61, shown for 40
// frames and hidden for 40.
TEST_F(OutcomeTest, MissShowsTheKeyPromptOnceItTakesKeys) {
  // Traced over 240 frames: shown 61–100, hidden 101–140, shown 141–180, hidden 181–220, then
  // shown from 221 until the script ends at 240.
  Hold(240, {});
  scene = SCENE_MISS;
  Arm();
  RunSceneFrames(true);
  EXPECT_EQ(FramesWith(PUSH_ANY_KEY), Join({Span(61, 100), Span(141, 180), Span(221, 240)}));
}

struct AssistHintCase {
  const char* name;
  // Copied into player.stuck_in_wall; 1 marks the miss as a switch into a wall.
  uint8_t stuck_in_wall;
  // Written to show_other_layer, the assist switch; any nonzero value here stops the hint.
  int8_t assist;
  // The settings' hint counter before the miss; from 3 on, the hint is no longer shown.
  int hints_before;
  bool shown;
};

class AssistHintTest : public OutcomeTest, public testing::WithParamInterface<AssistHintCase> {};

// A switch into a wall is the miss the assist prevents: the first three say where it is
// turned on, kept with the settings.
TEST_P(AssistHintTest, MissIntoAWallTellsWhereTheAssistIsAtMostThreeTimes) {
  const AssistHintCase& c = GetParam();
  player.stuck_in_wall = c.stuck_in_wall;
  show_other_layer = c.assist;
  // The hint needs all three: stuck in a wall, assist off, counter below 3. Traced: hints_before 2
  // is shown and ends at 3, while 3 is not shown and stays 3.
  game_settings.assist_hints = c.hints_before;
  Hold(20, {});
  scene = SCENE_MISS;
  Arm();
  RunSceneFrames(true);
  const std::vector<int> hint =
      FramesWith("ヒント：アシストをオンにすると、もう一方のレイヤーが薄く見えます");
  // When shown, it is drawn in every one of the 20 frames, not only the first.
  EXPECT_EQ(hint, c.shown ? Span(1, 20) : std::vector<int>{});
  // Only one is added per miss, even though the hint is drawn in 20 frames.
  EXPECT_EQ(game_settings.assist_hints, c.hints_before + (c.shown ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Misses, AssistHintTest,
                         testing::Values(AssistHintCase{"FirstIntoAWall", 1, 0, 0, true},
                                         AssistHintCase{"ThirdIntoAWall", 1, 0, 2, true},
                                         AssistHintCase{"FourthIntoAWall", 1, 0, 3, false},
                                         AssistHintCase{"AFall", 0, 0, 0, false},
                                         AssistHintCase{"WithTheAssistOn", 1, 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutcomeTest, NewGameEndsAtItsFourthMiss) {
  // A nonzero streak, so the check below shows that every miss resets it to 0.
  progress.clear_streak = 2;
  // The same script for every miss; its last frame keeps the window open for the next.
  Hold(60, {});
  Hold(1, {KEY_Z});
  Hold(1, {});
  const struct {
    int32_t lives;
    uint32_t next;
  } after[] = {{2, SCENE_PLAY}, {1, SCENE_PLAY}, {0, SCENE_PLAY}, {0, SCENE_GAME_OVER}};
  for (int miss = 0; miss < 4; ++miss) {
    SCOPED_TRACE(testing::Message() << "miss " << miss + 1);
    scene = SCENE_MISS;
    Arm();
    RunSceneFrames(true);
    EXPECT_EQ(scene, after[miss].next);
    EXPECT_EQ(progress.lives, after[miss].lives);
    EXPECT_EQ(progress.miss_count, miss + 1);
    EXPECT_EQ(progress.clear_streak, 0);
  }
}

TEST_F(OutcomeTest, FreeModeMissReplaysWithoutSpendingALife) {
  progress.free_mode = 1;
  // A single life, so spending it would show up as 0.
  progress.lives = 1;
  Hold(60, {});
  Hold(1, {KEY_Z});
  scene = SCENE_MISS;
  Arm();
  RunSceneFrames(true);
  EXPECT_EQ(scene, SCENE_PLAY);
  EXPECT_EQ(progress.lives, 1);
}

struct MissCauseCase {
  const char* name;
  uint8_t killed, stuck_in_wall, time_over, gave_up;
  const char* sound;
  // Whether the character jumps up and then falls off the screen.
  bool hops;
};

class MissCauseTest : public OutcomeTest, public testing::WithParamInterface<MissCauseCase> {};

TEST_P(MissCauseTest, ShowsItsCauseBySoundAndHop) {
  const MissCauseCase& c = GetParam();
  player.killed = c.killed;
  player.stuck_in_wall = c.stuck_in_wall;
  player.time_over = c.time_over;
  player.gave_up = c.gave_up;
  // Set beforehand so the test can show that the miss screen stands the character up.
  player.crouching = 1;
  // Looping music started beforehand so the test can show that the miss screen stops it.
  KitPlaySound(SoundTable[SND_BGM], KIT_PLAY_LOOP, 1);
  std::vector<float> heights;
  // heights[i] is the character's y at the flip of frame i + 1.
  on_flip = [&](int) { heights.push_back(player.y); };
  Hold(90, {});
  scene = SCENE_MISS;
  Arm();
  RunSceneFrames(true);

  ASSERT_EQ(frames.size(), 90u);
  EXPECT_EQ(frames[0].CountSound(c.sound), 1);
  // Across all 90 frames, exactly one of the two miss sounds plays, once, whatever the cause.
  EXPECT_EQ(CountSound("over.snd") + CountSound("timeover.snd"), 1) << "only once";
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_BGM]), 0);
  EXPECT_EQ(player.crouching, 0);
  EXPECT_EQ(player.layer, c.stuck_in_wall ? 1 : 0) << "shown on the layer it ran into";
  if (c.hops) {
    // Up from -9 + 0.3, over the top after 30 frames, then down through everything.
    EXPECT_LT(heights[0], 200.0f);
    // y grows downwards: a smaller y in frame 29 than in frame 28 means still rising, and a larger
    // y in frame 32 means falling.
    EXPECT_LT(heights[28], heights[27]);
    EXPECT_GT(heights[31], heights[30]);
    // Below the 480-pixel screen, since the blank map has nothing to land on.
    EXPECT_GT(heights[89], 480.0f);
  } else {
    // Causes without a hop leave the character at the fixture's y of 200 through frame 90.
    EXPECT_EQ(heights[89], 200.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, MissCauseTest,
    testing::Values(MissCauseCase{"CaughtByAnEnemy", 1, 0, 0, 0, "over.snd", true},
                    MissCauseCase{"MapChangeIntoAWall", 0, 1, 0, 0, "over.snd", true},
                    MissCauseCase{"FellOut", 0, 0, 0, 0, "over.snd", false},
                    MissCauseCase{"TimeOver", 0, 0, 1, 0, "timeover.snd", false},
                    MissCauseCase{"GaveUp", 0, 0, 0, 1, "timeover.snd", false}),
    [](const auto& info) { return std::string(info.param.name); });

class MissBannerTest : public OutcomeTest, public testing::WithParamInterface<int> {};

// The banner band is drawn at y 120..359 over the frozen picture; with an empty map and the
// character far away, pixels there come only from the banner.
TEST_P(MissBannerTest, BannerCoversTheMiddleOfTheScreenOnlyForTimeOverAndGiveUp) {
  const int cause = GetParam();  // 0 fell out, 1 time over, 2 gave up
  // Moved above the band so the sprite adds no pixels to the sampled area.
  player.x = 40.0f;
  player.y = 40.0f;
  player.time_over = cause == 1;
  player.gave_up = cause == 2;
  int lit = 0;
  on_flip = [&](int frame) {
    if (frame != 1) return;
    // Samples every fourth pixel in both directions, 60 rows by 160 columns, and only in frame 1.
    for (int y = 120; y < 360; y += 4) {
      for (int x = 0; x < 640; x += 4) lit += KitReadPixel(x, y) != 0 ? 1 : 0;
    }
  };
  Hold(2, {});
  scene = SCENE_MISS;
  Arm();
  RunSceneFrames(true);
  if (cause != 0) {
    EXPECT_GT(lit, 100);
  } else {
    EXPECT_EQ(lit, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Causes, MissBannerTest, testing::Values(0, 1, 2));

TEST_F(OutcomeTest, GiveUpAndTimeOverShowDifferentBanners) {
  player.x = 40.0f;
  player.y = 40.0f;
  player.gave_up = 1;
  // One sample vector per frame, indexed by frame - 1, taking every second pixel of the band.
  std::vector<int32_t> pictures[2];
  on_flip = [&](int frame) {
    if (frame > 2) return;
    for (int y = 120; y < 360; y += 2) {
      for (int x = 0; x < 640; x += 2) pictures[frame - 1].push_back(KitReadPixel(x, y));
    }
    // The banner follows the flags frame by frame.
    player.gave_up = 0;
    // Swapped after frame 1 was sampled, so frame 2 draws the time-over banner; both frames sample
    // the same grid, so the sizes match.
    player.time_over = 1;
  };
  Hold(2, {});
  scene = SCENE_MISS;
  Arm();
  RunSceneFrames(true);
  ASSERT_EQ(pictures[0].size(), pictures[1].size());
  EXPECT_NE(pictures[0], pictures[1]);
}

TEST_F(OutcomeTest, EnemyFallingOntoTheCharacterDuringTheMissStartsItsHop) {
  player.time_over = 1;
  EnemyState& e = enemies[0];
  // Active on the character's layer 0, at the same x and 100 pixels above it. Time over alone
  // gives no hop, so any hop here comes from the enemy landing.
  e.active = 1;
  e.layer = 0;
  e.x = 300.0f;
  e.y = 100.0f;
  e.facing_right = 1;
  std::vector<float> heights;
  on_flip = [&](int) { heights.push_back(player.y); };
  Hold(200, {});
  scene = SCENE_MISS;
  Arm();
  RunSceneFrames(true);
  EXPECT_EQ(player.killed, 1);
  // Its x is unchanged even though it faces right.
  EXPECT_EQ(e.x, 300.0f) << "enemies do not walk on the miss screen";
  EXPECT_GT(heights.back(), 480.0f);
}

// ---- round clear -------------------------------------------------------------------------

TEST_F(OutcomeTest, RoundClearWaitsForItsJingleThenBlinksTheKeyPrompt) {
  const int jingle = JingleFrames(SND_CLEAR);
  // Keeps the timing checks from passing on a missing or very short sound.
  ASSERT_GT(jingle, 20);
  // No key for 300 frames after the jingle, so the scene must still be running at the end.
  Hold(jingle + 300, {});
  scene = SCENE_ROUND_CLEAR;
  Arm();
  RunSceneFrames(true);
  ASSERT_EQ(static_cast<int>(frames.size()), jingle + 300);
  EXPECT_EQ(frames[0].CountSound("clear.snd"), 1);
  EXPECT_EQ(CountSound("clear.snd"), 1);
  EXPECT_EQ(FramesWith("クリアー").size(), frames.size());
  const std::vector<int> prompt = FramesWith(PUSH_ANY_KEY);
  ASSERT_FALSE(prompt.empty());
  const int first = prompt.front();
  // The first prompt frame may fall anywhere from the jingle's length to two frames after it.
  EXPECT_GE(first, jingle);
  EXPECT_LE(first, jingle + 2);
  // Shown 39 frames, hidden 42, over and over.
  std::vector<int> expected;
  // Period 81 = 39 shown + 42 hidden; if first = 100, the prompt shows in frames 100–138 and
  // 181–219, and so on, cut off at the script's end.
  for (int start = first; start <= jingle + 300; start += 81) {
    for (int f = start; f < start + 39 && f <= jingle + 300; ++f) expected.push_back(f);
  }
  EXPECT_EQ(prompt, expected);
  EXPECT_TRUE(FramesWith("1Pアップ！！").empty());
  EXPECT_EQ(CountSound("lifeup.snd"), 0);
  EXPECT_EQ(scene, SCENE_ROUND_CLEAR);
}

TEST_F(OutcomeTest, RoundClearTextIsCentred) {
  // English, so the drawn text is "CLEAR!".
  SetLanguage(LANGUAGE_ENGLISH);
  int left = 640, right = -1;
  on_flip = [&](int frame) {
    if (frame != 1) return;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // Only pure green pixels count, and the test takes these as the text's ink.
        if (KitReadPixel(x, y) != 0x00ff00) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  };
  Hold(1, {});
  scene = SCENE_ROUND_CLEAR;
  Arm();
  RunSceneFrames(true);
  ASSERT_LT(left, right) << "\"CLEAR!\" drawn";
  // Centred on the text's advance, which includes the letters' side bearings: a few pixels
  // of the 100-pixel font's margins are not ink.
  EXPECT_NEAR(left, 639 - right, 16) << left << ".." << right;
}

struct ClearCase {
  const char* name;
  int32_t streak;
  uint8_t free_mode;
  // Traced for a story game: round 4 becomes 5 and play resumes. In free mode the round stays 4
  // and the scene goes to the menu.
  int32_t lives_after, streak_after, round_after;
  uint32_t next;
};

class RoundClearTest : public OutcomeTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(RoundClearTest, LifeOnTheThirdClearInARowThenTheNextRoundOrTheMenu) {
  const ClearCase& c = GetParam();
  progress.round = 4;
  progress.clear_streak = c.streak;
  progress.free_mode = c.free_mode;
  const int jingle = JingleFrames(SND_CLEAR);
  ASSERT_GT(jingle, 20);
  // A press during the jingle is ignored and the key stays held; a fresh press later counts.
  Hold(2, {});
  // Z is held from frame 3 to jingle + 7 and ignored. After the empty frame jingle + 8, the fresh
  // press in jingle + 9 is taken.
  Hold(jingle + 5, {KEY_Z});
  Hold(1, {});
  Hold(1, {KEY_Z});
  Hold(20, {});
  scene = SCENE_ROUND_CLEAR;
  Arm();
  RunSceneFrames(true);
  EXPECT_EQ(LeftInFrame(SCENE_ROUND_CLEAR), jingle + 9);
  EXPECT_EQ(scene, c.next);
  EXPECT_EQ(progress.lives, c.lives_after);
  EXPECT_EQ(progress.clear_streak, c.streak_after);
  EXPECT_EQ(progress.round, c.round_after);
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_CLEAR]), 0);
  // A life only when the streak is above 2; each such case ends with lives 4 and a streak of 0.
  const bool life = c.streak > 2;
  EXPECT_EQ(CountSound("lifeup.snd"), life ? 1 : 0);
  const std::vector<int> life_text = FramesWith("1Pアップ！！");
  if (life) {
    ASSERT_FALSE(life_text.empty());
    EXPECT_GE(life_text.front(), jingle);
    // The life text stays on without a gap from its first frame up to the leaving frame.
    EXPECT_EQ(life_text, Span(life_text.front(), jingle + 9));
    // The life-up sound starts in the same frame the life text first appears.
    EXPECT_EQ(frames[life_text.front() - 1].CountSound("lifeup.snd"), 1);
  } else {
    EXPECT_TRUE(life_text.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Streaks, RoundClearTest,
                         testing::Values(ClearCase{"SecondClearInARow", 2, 0, 3, 2, 5, SCENE_PLAY},
                                         ClearCase{"ThirdClearInARow", 3, 0, 4, 0, 5, SCENE_PLAY},
                                         ClearCase{"ThirdClearInFreeMode", 3, 1, 4, 0, 4,
                                                   SCENE_MENU},
                                         ClearCase{"FreeMode", 1, 1, 3, 1, 4, SCENE_MENU}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- all clear ---------------------------------------------------------------------------

class AllClearVariantTest : public OutcomeTest, public testing::WithParamInterface<int32_t> {};

TEST_P(AllClearVariantTest, PerfectOnlyWithoutAMiss) {
  const int32_t misses = GetParam();
  progress.miss_count = misses;
  Hold(3, {});
  scene = SCENE_ALL_CLEAR;
  Arm();
  RunSceneFrames(true);
  ASSERT_EQ(frames.size(), 3u);
  const bool perfect = misses == 0;
  EXPECT_EQ(frames[2].HasText("PERFECT!!!"), perfect);
  EXPECT_EQ(frames[2].HasText("あなたはノーミスですべてのステージをクリアしました"), perfect);
  EXPECT_EQ(frames[2].HasText("CONGRATULATION!!"), !perfect);
  EXPECT_EQ(frames[2].HasText("あなたはすべてのステージをクリアしました"), !perfect);
  // Only the jingle that matches the variant is still playing by frame 3.
  EXPECT_EQ(KitIsSoundPlaying(SoundTable[perfect ? SND_PERFECT : SND_ALL_CLEAR]), 1);
}

INSTANTIATE_TEST_SUITE_P(Misses, AllClearVariantTest, testing::Values(0, 1, 6));

class PerfectKeyTest : public OutcomeTest, public testing::WithParamInterface<int> {};

TEST_P(PerfectKeyTest, KeysCountFromFrame180WhateverTheJingle) {
  const int press_in = GetParam();
  // The three holds always total 400 frames; a press in 179 is ignored, while one in 180 is taken.
  Hold(press_in - 1, {});
  Hold(1, {KEY_Z});
  Hold(400 - press_in, {});
  scene = SCENE_ALL_CLEAR;
  Arm();
  RunSceneFrames(true);
  if (press_in == 180) {
    EXPECT_EQ(LeftInFrame(SCENE_ALL_CLEAR), 180);
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(KitIsSoundPlaying(SoundTable[SND_PERFECT]), 0);
  } else {
    EXPECT_EQ(scene, SCENE_ALL_CLEAR);
    // Shown 180-219, hidden until 261, then shown 39 and hidden 42 over and over.
    EXPECT_EQ(FramesWith(PUSH_ANY_KEY), Join({Span(180, 219), Span(262, 300), Span(343, 381)}));
  }
}

INSTANTIATE_TEST_SUITE_P(PressFrames, PerfectKeyTest, testing::Values(179, 180));

TEST_F(OutcomeTest, AllClearWithMissesLeavesForTheTitleOnlyAfterItsJingle) {
  progress.miss_count = 2;
  const int jingle = JingleFrames(SND_ALL_CLEAR);
  ASSERT_GT(jingle, 20);
  // Z is held in frames 1–5 during the jingle and ignored. Frames 6 to jingle + 5 are empty, and
  // the fresh press in jingle + 6 leaves.
  Hold(5, {KEY_Z});
  Hold(jingle, {});
  Hold(1, {KEY_Z});
  Hold(10, {});
  scene = SCENE_ALL_CLEAR;
  Arm();
  RunSceneFrames(true);
  EXPECT_EQ(LeftInFrame(SCENE_ALL_CLEAR), jingle + 6);
  EXPECT_EQ(scene, SCENE_TITLE);
  const std::vector<int> prompt = FramesWith(PUSH_ANY_KEY);
  ASSERT_FALSE(prompt.empty());
  EXPECT_GE(prompt.front(), jingle);
}

// ---- game over ---------------------------------------------------------------------------

TEST_F(OutcomeTest, GameOverPlaysItsJingleOnceAndLeavesForTheTitleAfterIt) {
  // Zero, as after the last miss; the final check shows game over leaves it at zero.
  progress.lives = 0;
  const int jingle = JingleFrames(SND_GAME_OVER);
  ASSERT_GT(jingle, 20);
  // Z in frames 1–3 is ignored while the jingle plays. X in frame jingle + 14 leaves, so a key
  // other than Z also counts.
  Hold(3, {KEY_Z});
  Hold(jingle + 10, {});
  Hold(1, {KEY_X});
  Hold(10, {});
  scene = SCENE_GAME_OVER;
  Arm();
  RunSceneFrames(true);
  EXPECT_EQ(frames[0].CountSound("gameover.snd"), 1);
  EXPECT_EQ(CountSound("gameover.snd"), 1);
  // The GAME OVER text is drawn in every frame the scene runs.
  EXPECT_EQ(FramesWith("GAME OVER").size(), frames.size());
  EXPECT_EQ(LeftInFrame(SCENE_GAME_OVER), jingle + 14);
  EXPECT_EQ(scene, SCENE_TITLE);
  EXPECT_EQ(progress.lives, 0);
}

}  // namespace
