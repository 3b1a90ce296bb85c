// SPDX-License-Identifier: GPL-3.0-or-later
// Every sound decodes (through our own decoders and through the kit) and has its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "asset_reader.h"
#include "audio.h"
#include "platform/kit.h"

namespace {

using agtest::ReadFile;
using agtest::SoundPath;

struct SoundCase {
  const char* file;
  bool ogg;
  double min_s, max_s;
};

// Effects under a second, the start jingle 2..3 s (the round intro lasts as long), jingles
// a few seconds, the two music loops at least 30 s.
const SoundCase kSounds[] = {
    {"bgm.snd", true, 30, 60},          {"cursor.snd", false, 0.02, 1},
    {"choice.snd", false, 0.02, 1},     {"cancel.snd", false, 0.02, 1},
    {"change.snd", false, 0.02, 1},     {"jump.snd", false, 0.02, 1},
    {"coin.snd", false, 0.02, 1},       {"goal.snd", false, 0.02, 1},
    {"itemget.snd", false, 0.02, 1},    {"itemcancel.snd", false, 0.02, 1},
    {"over.snd", false, 0.02, 1},       {"timeover.snd", false, 0.02, 1},
    {"alarm.snd", false, 0.02, 1},      {"option.snd", false, 0.02, 1},
    {"worp.snd", false, 0.02, 1},       {"worpset.snd", false, 0.02, 1},
    {"worpdel.snd", false, 0.02, 1},    {"shot.snd", false, 0.02, 1},
    {"enemydead.snd", false, 0.02, 1},  {"gameover.snd", false, 1.5, 10},
    {"title.snd", true, 30, 60},        {"clear.snd", false, 1.5, 10},
    {"allclear.snd", false, 1.5, 12},   {"start.snd", false, 2, 3},
    {"lifeup.snd", false, 0.3, 3},      {"perfect.snd", false, 1.5, 12},
    {"tutochange.snd", false, 0.02, 1},
};

bool Decode(const SoundCase& c, std::vector<float>* s, int* rate, int* ch) {
  std::vector<uint8_t> data = ReadFile(SoundPath(c.file));
  if (c.ogg) return ag::DecodeOggVorbis(data, s, rate, ch);
  return ag::DecodeWav(data, s, rate, ch);
}

TEST(Sounds, DecodeWithTheirLengthsAndDoNotClip) {
  size_t total_bytes = 0;
  for (const auto& c : kSounds) {
    std::vector<float> s;
    int rate = 0, ch = 0;
    ASSERT_TRUE(Decode(c, &s, &rate, &ch)) << c.file;
    EXPECT_EQ(rate, 44100) << c.file;
    ASSERT_GE(ch, 1);
    double seconds = double(s.size()) / ch / rate;
    EXPECT_GE(seconds, c.min_s) << c.file;
    EXPECT_LT(seconds, c.max_s) << c.file;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.99f) << c.file;
    EXPECT_GT(peak, 0.05f) << c.file;
    total_bytes += ReadFile(SoundPath(c.file)).size();
  }
  EXPECT_LT(total_bytes, 8u * 1024 * 1024);
}

TEST(Sounds, MusicLoopsAreSeamless) {
  for (const char* f : {"bgm.snd", "title.snd"}) {
    std::vector<float> s;
    int rate = 0, ch = 0;
    ASSERT_TRUE(ag::DecodeOggVorbis(ReadFile(SoundPath(f)), &s, &rate, &ch)) << f;
    ASSERT_GT(s.size(), 1000u);
    // Per channel, the jump from the last sample back to the first is no bigger than the
    // signal's usual sample-to-sample step (its 90th percentile; the largest step anywhere
    // would pass most cuts).
    const size_t n = s.size() / ch;
    for (int c = 0; c < ch; ++c) {
      std::vector<double> steps;
      steps.reserve(n - 1);
      for (size_t i = 1; i < n; ++i)
        steps.push_back(std::fabs(s[i * ch + c] - s[(i - 1) * ch + c]));
      auto high = steps.begin() + static_cast<long>(steps.size() * 90 / 100);
      std::nth_element(steps.begin(), high, steps.end());
      const double seam = std::fabs(s[(n - 1) * ch + c] - s[c]);
      EXPECT_LE(seam, *high) << f << ", channel " << c;
    }
  }
}

TEST(Sounds, LoadThroughTheKit) {
  KitSetHeadless(1);
  ASSERT_EQ(KitStart(), 0);
  for (const auto& c : kSounds) {
    int h = KitLoadSound(SoundPath(c.file).c_str(), 3);
    ASSERT_NE(h, -1) << c.file;
    int frames = KitSoundLengthFrames(h);
    EXPECT_GE(frames, int(c.min_s * 60)) << c.file;
    EXPECT_LE(frames, int(std::ceil(c.max_s * 60))) << c.file;
  }
  KitEnd();
}

}  // namespace
