// SPDX-License-Identifier: GPL-3.0-or-later
// The game speed: in the window each frame lasts 100/percent of a 60th of a second and the
// device plays the frames' samples as much slower and lower; headless nothing changes.
#include <cmath>
#include <vector>

#include "kit_fixture.h"
#include "platform/kit_internal.h"

namespace {

using SpeedTest = HeadlessKit;

TEST_F(SpeedTest, TheLimitersDeadlinesFollowTheSpeed) {
  struct Case {
    int asked, kept;
    int64_t frame_ns;
  } cases[] = {
      {100, 100, 16666666}, {90, 90, 18518517}, {60, 60, 27777776},
      {50, 50, 33333332},   {30, 50, 33333332}, {120, 100, 16666666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    KitSetGameSpeed(c.asked);
    EXPECT_EQ(KitGameSpeed(), c.kept);
    const int64_t frame = kit::FrameDurationNs();
    EXPECT_EQ(frame, c.frame_ns);
    // A new schedule starts now; each next frame is one frame later, however early the
    // present came; one more than four frames late starts again.
    const int64_t start = 1000;
    EXPECT_EQ(kit::NextFrameDeadline(0, start, frame), start);
    EXPECT_EQ(kit::NextFrameDeadline(start, start + 10, frame), start + frame);
    EXPECT_EQ(kit::NextFrameDeadline(start + frame, start + frame, frame), start + 2 * frame);
    EXPECT_EQ(kit::NextFrameDeadline(start, start + 4 * frame, frame), start + frame);
    EXPECT_EQ(kit::NextFrameDeadline(start, start + 5 * frame, frame), start + 5 * frame);
  }
  KitSetGameSpeed(100);
}

// Zero crossings of the left channel per second.
double Frequency(const std::vector<int16_t>& stereo, int frames) {
  int crossings = 0;
  for (int i = 1; i < frames; ++i) {
    if ((stereo[2 * (i - 1)] < 0) != (stereo[2 * i] < 0)) ++crossings;
  }
  return crossings / 2.0 / (frames / 44100.0);
}

TEST(TapePlayback, AtHalfSpeedAToneSoundsAtHalfItsFrequency) {
  constexpr int kFrames = 4410;  // a tenth of a second of a 1 kHz tone
  std::vector<int16_t> tone(2 * kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const auto v = int16_t(std::lround(12000 * std::sin(2 * M_PI * 1000.5 * i / 44100)));
    tone[2 * i] = tone[2 * i + 1] = v;
  }
  struct Case {
    int percent;
    int frames;  // output frames the tone lasts
    double hz;
  } cases[] = {{100, kFrames, 1000}, {50, 2 * kFrames, 500}, {80, 5513, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    std::vector<int16_t> out(2 * 3 * kFrames);
    uint32_t head = 0;
    const int n = kit::PlayAtSpeed(tone.data(), kFrames, out.data(), 3 * kFrames, c.percent, &head);
    EXPECT_EQ(n, c.frames);
    EXPECT_GE(head >> 16, uint32_t(kFrames));  // the whole tone is used up
    EXPECT_NEAR(Frequency(out, n), c.hz, c.hz * 0.01);
    if (c.percent == 100) {
      out.resize(tone.size());
      EXPECT_EQ(out, tone);  // full speed is the samples as they are
    }
  }
  // Played in pieces, the tape goes on where it stood: the same as in one piece.
  std::vector<int16_t> whole(2 * 2 * kFrames), pieces(2 * 2 * kFrames);
  uint32_t head = 0;
  kit::PlayAtSpeed(tone.data(), kFrames, whole.data(), 2 * kFrames, 50, &head);
  head = 0;
  int done = 0, used = 0;
  while (done < 2 * kFrames) {
    const int n = kit::PlayAtSpeed(tone.data() + 2 * used, kFrames - used, pieces.data() + 2 * done,
                                   std::min(512, 2 * kFrames - done), 50, &head);
    ASSERT_GT(n, 0);
    done += n;
    used += int(head >> 16);
    head &= 0xffff;
  }
  EXPECT_EQ(pieces, whole);
}

// Headless, and for what the game observes in the window, the frame clock alone counts.
TEST_F(SpeedTest, HeadlessTheSoundClockKeepsOneFramePerFlip) {
  const int sound = KitLoadSound(WriteWav("s.wav", 44100).c_str(), 1);
  ASSERT_GE(sound, 0);
  KitSetGameSpeed(50);
  KitPlaySound(sound, KIT_PLAY_ONCE, 1);
  for (int i = 0; i < 10; ++i) KitFlip();
  EXPECT_EQ(KitSoundBufferPosition(sound, 0), 10 * 735);
  KitSetGameSpeed(100);
}

}  // namespace
