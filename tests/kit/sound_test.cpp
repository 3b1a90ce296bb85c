// Sound buffers on the headless virtual clock (one frame = 735 sample frames at 44.1 kHz).
#include "kit_fixture.h"

namespace {

// Sample frames per game frame: 44100 / 60 = 735.
constexpr int kStep = 735;

class SoundTest : public HeadlessKit {
 protected:
  // A sound of 10 frames, named .snd: the format comes from the content.
  int LoadTenFrames(int buffers = 3) {
    return KitLoadSound(WriteWav("coin.snd", 10 * kStep).c_str(), buffers);
  }
  static void Flips(int n) {
    for (int i = 0; i < n; ++i) KitFlip();
  }
};

// A sound's length in frames is its sample count divided by 735, rounded up. So 736 samples give 2
// frames, a single sample gives 1, and 44100 samples give 60.
TEST_F(SoundTest, LengthIsRoundedUpToWholeFrames) {
  struct Case {
    int samples, frames;
  } cases[] = {{kStep, 1}, {kStep + 1, 2}, {1, 1}, {10 * kStep, 10}, {44100, 60}};
  for (const Case& c : cases) {
    int s = KitLoadSound(WriteWav("len.wav", c.samples).c_str(), 3);
    ASSERT_GE(s, 0);
    EXPECT_EQ(KitSoundLengthFrames(s), c.frames) << c.samples << " samples";
    KitPlaySound(s, KIT_PLAY_ONCE, 1);
    // A sound played once reports playing for exactly its length in flips, and has stopped at the
    // check after the last flip.
    for (int f = 0; f < c.frames; ++f) {
      EXPECT_EQ(KitIsSoundPlaying(s), 1) << c.samples << " samples, frame " << f;
      KitFlip();
    }
    EXPECT_EQ(KitIsSoundPlaying(s), 0) << c.samples << " samples";
  }
}

TEST_F(SoundTest, FourthStartCutsOffTheFirst) {
  int s = LoadTenFrames();
  ASSERT_GE(s, 0);
  // With three buffers, each start takes a free one, so after three flips the buffers stand 3, 2
  // and 1 steps in.
  for (int i = 0; i < 3; ++i) {
    KitPlaySound(s, KIT_PLAY_ONCE, 1);
    KitFlip();
  }
  EXPECT_EQ(KitSoundBufferPosition(s, 0), 3 * kStep);
  EXPECT_EQ(KitSoundBufferPosition(s, 1), 2 * kStep);
  EXPECT_EQ(KitSoundBufferPosition(s, 2), 1 * kStep);
  // No buffer is free, so the one furthest along, buffer 0, restarts while the others keep their
  // places.
  KitPlaySound(s, KIT_PLAY_ONCE, 1);
  EXPECT_EQ(KitSoundBufferPosition(s, 0), 0);  // the oldest starts over
  EXPECT_EQ(KitSoundBufferPosition(s, 1), 2 * kStep);
  // Ten flips cover all ten frames of the restarted buffer, so every buffer has ended.
  Flips(10);
  EXPECT_EQ(KitIsSoundPlaying(s), 0);
}

TEST_F(SoundTest, StopKeepsThePositionAndAResumeContinues) {
  for (int buffers : {1, 3}) {
    int s = LoadTenFrames(buffers);
    // A third argument of 1 starts from the beginning; 0 resumes from where the last stop left
    // off.
    KitPlaySound(s, KIT_PLAY_LOOP, 1);
    Flips(4);
    EXPECT_EQ(KitIsSoundLooping(s), 1);
    KitStopSound(s);
    EXPECT_EQ(KitIsSoundPlaying(s), 0);
    Flips(3);  // a stopped sound does not move
    EXPECT_EQ(KitIsSoundLooping(s), 0) << "stopped";
    KitPlaySound(s, KIT_PLAY_LOOP, 0);  // the next buffer takes over the position
    // With one buffer the resume reuses buffer 0; with three buffers it moves on to buffer 1.
    const int now = 1 % buffers;
    EXPECT_EQ(KitSoundBufferPosition(s, now), 4 * kStep) << buffers << " buffers";
    // The 4 frames played plus 6 more reach the ten-frame end, and a looping sound wraps back to
    // 0.
    Flips(6);
    EXPECT_EQ(KitSoundBufferPosition(s, now), 0) << "looped at its end";
    KitStopSound(s);
    // After a rewind, the next resume starts at 0, again on the following buffer.
    KitRewindSound(s);
    KitPlaySound(s, KIT_PLAY_ONCE, 0);
    EXPECT_EQ(KitSoundBufferPosition(s, (now + 1) % buffers), 0) << buffers << " buffers";
    EXPECT_EQ(KitIsSoundLooping(s), 0) << "playing once";
    KitStopSound(s);
  }
}

TEST_F(SoundTest, ResumeDoesNothingWhileTheNextBufferSounds) {
  int s = LoadTenFrames(1);
  KitPlaySound(s, KIT_PLAY_ONCE, 1);
  Flips(2);
  // The single buffer is still sounding, so the resume leaves its position alone and logs no
  // start.
  KitPlaySound(s, KIT_PLAY_ONCE, 0);
  EXPECT_EQ(KitSoundBufferPosition(s, 0), 2 * kStep);
  EXPECT_EQ(KitFrameSoundCount(), 0);
  KitPlaySound(s, KIT_PLAY_ONCE, 1);  // from the start: restarts even while sounding
  EXPECT_EQ(KitSoundBufferPosition(s, 0), 0);
}

TEST_F(SoundTest, FailedLoadsGiveMinusOneAndEveryCallOnItDoesNothing) {
  EXPECT_EQ(KitLoadSound(Path("missing.snd").c_str(), 3), -1);
  std::string junk = WriteBytes("junk.snd", std::vector<uint8_t>(64, 7));
  EXPECT_EQ(KitLoadSound(junk.c_str(), 3), -1);
  // A handle of -1 is accepted by every call and changes nothing.
  KitSetSoundVolume(100, -1);
  KitPlaySound(-1, KIT_PLAY_ONCE, 1);
  KitStopSound(-1);
  KitRewindSound(-1);
  EXPECT_EQ(KitIsSoundPlaying(-1), 0);
  EXPECT_EQ(KitIsSoundLooping(-1), 0);
  EXPECT_EQ(KitSoundLengthFrames(-1), 0);
  EXPECT_EQ(KitFrameSoundCount(), 0);
}

TEST_F(SoundTest, StartsAreLoggedByFileName) {
  int s = LoadTenFrames();
  KitSetSoundVolume(50, s);
  KitPlaySound(s, KIT_PLAY_ONCE, 1);
  ASSERT_EQ(KitFrameSoundCount(), 1);
  EXPECT_STREQ(KitFrameSound(0), "coin.snd");
  // The start log names the file, not the full path, and each flip clears it.
  KitFlip();
  EXPECT_EQ(KitFrameSoundCount(), 0);
}

TEST_F(SoundTest, GeneratedOggMusicLoadsWhenPresent) {
  std::string path = std::string(ZELVANE_GAME_DIR) + "/音楽/bgm.snd";
  // The test is skipped when the generated music file is absent.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no generated assets";
  int s = KitLoadSound(path.c_str(), 3);
  ASSERT_GE(s, 0);
  EXPECT_GT(KitSoundLengthFrames(s), 0);
}

}  // namespace
