// SPDX-License-Identifier: GPL-3.0-or-later
// Sound buffers on the headless virtual clock (one frame = 735 sample frames at 44.1 kHz).
#include <cmath>
#include <cstring>

#include "audio.h"
#include "kit_fixture.h"

namespace {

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
  // A mono Ogg Vorbis tone of exactly `samples` samples.
  static std::vector<uint8_t> OggTone(int samples) {
    ag::Buffer b;
    b.s.resize(samples);
    for (int i = 0; i < samples; ++i) b.s[i] = 0.25f * std::sin(i * 0.031f) * (1 + i % 7) / 7;
    return ag::EncodeOggVorbis(b, 5, 0.3f);
  }
  // What the device would get over the next n sample frames (stereo).
  static std::vector<int16_t> Mix(int n) {
    std::vector<int16_t> out(2 * n);
    // In uneven pieces, as device and frame clock never line up.
    for (int done = 0, piece = 1; done < n; piece = piece * 3 % 1999 + 1) {
      const int k = std::min(piece, n - done);
      KitSoundMix(out.data() + 2 * done, k);
      done += k;
    }
    return out;
  }
  static std::vector<int16_t> Part(const std::vector<int16_t>& v, int from, int n) {
    return std::vector<int16_t>(v.begin() + 2 * from, v.begin() + 2 * (from + n));
  }
};

// Sets an Ogg page's granule position and mends its checksum, so the page still reads.
void SetLastGranule(std::vector<uint8_t>& ogg, uint64_t granule) {
  size_t page = 0;
  for (size_t i = 0; i + 4 <= ogg.size(); ++i) {
    if (std::memcmp(ogg.data() + i, "OggS", 4) == 0) page = i;
  }
  uint8_t* p = ogg.data() + page;
  for (int i = 0; i < 8; ++i) p[6 + i] = uint8_t(granule >> (8 * i));
  size_t length = 27 + p[26];
  for (int i = 0; i < p[26]; ++i) length += p[27 + i];
  std::memset(p + 22, 0, 4);
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    crc ^= uint32_t(p[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) p[22 + i] = uint8_t(crc >> (8 * i));
}

TEST_F(SoundTest, LengthIsRoundedUpToWholeFrames) {
  struct Case {
    int samples, frames;
  } cases[] = {{kStep, 1}, {kStep + 1, 2}, {1, 1}, {10 * kStep, 10}, {44100, 60}};
  for (const Case& c : cases) {
    int s = KitLoadSound(WriteWav("len.wav", c.samples).c_str(), 3);
    ASSERT_GE(s, 0);
    EXPECT_EQ(KitSoundLengthFrames(s), c.frames) << c.samples << " samples";
    KitPlaySound(s, KIT_PLAY_ONCE, 1);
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
  for (int i = 0; i < 3; ++i) {
    KitPlaySound(s, KIT_PLAY_ONCE, 1);
    KitFlip();
  }
  EXPECT_EQ(KitSoundBufferPosition(s, 0), 3 * kStep);
  EXPECT_EQ(KitSoundBufferPosition(s, 1), 2 * kStep);
  EXPECT_EQ(KitSoundBufferPosition(s, 2), 1 * kStep);
  KitPlaySound(s, KIT_PLAY_ONCE, 1);
  EXPECT_EQ(KitSoundBufferPosition(s, 0), 0);  // the oldest starts over
  EXPECT_EQ(KitSoundBufferPosition(s, 1), 2 * kStep);
  Flips(10);
  EXPECT_EQ(KitIsSoundPlaying(s), 0);
}

TEST_F(SoundTest, StopKeepsThePositionAndAResumeContinues) {
  for (int buffers : {1, 3}) {
    int s = LoadTenFrames(buffers);
    KitPlaySound(s, KIT_PLAY_LOOP, 1);
    Flips(4);
    EXPECT_EQ(KitIsSoundLooping(s), 1);
    KitStopSound(s);
    EXPECT_EQ(KitIsSoundPlaying(s), 0);
    Flips(3);  // a stopped sound does not move
    EXPECT_EQ(KitIsSoundLooping(s), 0) << "stopped";
    KitPlaySound(s, KIT_PLAY_LOOP, 0);  // the next buffer takes over the position
    const int now = 1 % buffers;
    EXPECT_EQ(KitSoundBufferPosition(s, now), 4 * kStep) << buffers << " buffers";
    Flips(6);
    EXPECT_EQ(KitSoundBufferPosition(s, now), 0) << "looped at its end";
    KitStopSound(s);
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
  KitPlaySound(s, KIT_PLAY_ONCE, 0);
  EXPECT_EQ(KitSoundBufferPosition(s, 0), 2 * kStep);
  EXPECT_EQ(KitFrameSoundCount(), 0);
  KitPlaySound(s, KIT_PLAY_ONCE, 1);  // from the start: restarts even while sounding
  EXPECT_EQ(KitSoundBufferPosition(s, 0), 0);
}

// A sound that ran to its end starts over when resumed without rewinding, on the virtual
// clock and in the mixed samples alike.
TEST_F(SoundTest, AFinishedSoundResumesFromItsStart) {
  const struct {
    const char* what;
    const char* file;
    bool ogg;
    int buffers;
  } cases[] = {
      {"WAV, one buffer", "once.snd", false, 1},
      {"WAV, three buffers", "once.snd", false, 3},
      {"Ogg Vorbis, three buffers", "music.snd", true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int s = KitLoadSound(
        (c.ogg ? WriteBytes(c.file, OggTone(10 * kStep)) : WriteWav(c.file, 10 * kStep)).c_str(),
        c.buffers);
    ASSERT_GE(s, 0);
    KitPlaySound(s, KIT_PLAY_ONCE, 1);
    const std::vector<int16_t> first = Mix(10 * kStep);
    ASSERT_EQ(KitIsSoundPlaying(s), 0) << "ran to its end";
    KitPlaySound(s, KIT_PLAY_ONCE, 0);
    EXPECT_EQ(KitSoundBufferPosition(s, 1 % c.buffers), 0);
    EXPECT_EQ(Mix(10 * kStep), first) << "the whole sound again";
    EXPECT_EQ(KitIsSoundPlaying(s), 0);
    // On the frame clock: sounding for its ten frames, not one.
    KitPlaySound(s, KIT_PLAY_ONCE, 0);
    Flips(9);
    EXPECT_EQ(KitSoundBufferPosition(s, 2 % c.buffers), 9 * kStep);
    KitFlip();
    EXPECT_EQ(KitIsSoundPlaying(s), 0);
  }
}

TEST_F(SoundTest, FailedLoadsGiveMinusOneAndEveryCallOnItDoesNothing) {
  EXPECT_EQ(KitLoadSound(Path("missing.snd").c_str(), 3), -1);
  std::string junk = WriteBytes("junk.snd", std::vector<uint8_t>(64, 7));
  EXPECT_EQ(KitLoadSound(junk.c_str(), 3), -1);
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
  KitFlip();
  EXPECT_EQ(KitFrameSoundCount(), 0);
}

// Every test target is built after the assets: a missing file is a broken asset build.
TEST_F(SoundTest, GeneratedOggMusicLoads) {
  std::string path = std::string(ZELVANE_GAME_DIR) + "/音楽/bgm.snd";
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  int s = KitLoadSound(path.c_str(), 3);
  ASSERT_GE(s, 0);
  EXPECT_GT(KitSoundLengthFrames(s), 0);
}

TEST_F(SoundTest, StreamedOggKeepsTheFrameClockExactly) {
  struct Case {
    int samples, frames;
  } cases[] = {{10 * kStep, 10}, {10 * kStep + 1, 11}, {3 * 44100 + 17, 181}};
  for (const Case& c : cases) {
    const int s = KitLoadSound(WriteBytes("music.snd", OggTone(c.samples)).c_str(), 3);
    ASSERT_GE(s, 0) << c.samples;
    EXPECT_EQ(KitSoundLengthFrames(s), c.frames) << c.samples << " samples";
    KitPlaySound(s, KIT_PLAY_ONCE, 1);
    Flips(c.frames - 1);
    EXPECT_EQ(KitIsSoundPlaying(s), 1) << "at f+L-1, " << c.samples << " samples";
    KitFlip();
    EXPECT_EQ(KitIsSoundPlaying(s), 0) << "at f+L, " << c.samples << " samples";

    // Stopped four frames in, a later non-rewinding start goes on from there.
    KitPlaySound(s, KIT_PLAY_LOOP, 1);
    Flips(4);
    KitStopSound(s);
    Flips(2);
    KitPlaySound(s, KIT_PLAY_LOOP, 0);
    EXPECT_EQ(KitSoundBufferPosition(s, 2), 4 * kStep) << c.samples << " samples";
    Flips(c.frames - 4 - 1);
    EXPECT_EQ(KitSoundBufferPosition(s, 2), (c.frames - 1) * kStep % c.samples);
    KitStopSound(s);
  }
}

TEST_F(SoundTest, MixedSamplesFollowEveryBufferPosition) {
  // A WAV file sounds as its samples, both channels.
  const int w = KitLoadSound(WriteWav("coin.snd", 300).c_str(), 3);
  KitPlaySound(w, KIT_PLAY_ONCE, 1);
  std::vector<int16_t> wav = Mix(301);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(wav[2 * i], int16_t((i % 100) * 100 - 5000)) << i;
    ASSERT_EQ(wav[2 * i + 1], wav[2 * i]) << i;
  }
  EXPECT_EQ(wav[600], 0) << "ended";

  // Streamed music: the whole run in one go is the reference every other path must match.
  const int n = 5 * 44100 + 123;
  const int s = KitLoadSound(WriteBytes("bgm.snd", OggTone(n)).c_str(), 3);
  ASSERT_GE(s, 0);
  KitPlaySound(s, KIT_PLAY_ONCE, 1);
  const std::vector<int16_t> whole = Mix(n);
  EXPECT_EQ(KitIsSoundPlaying(s), 0);
  EXPECT_NE(whole, std::vector<int16_t>(2 * n, 0));

  // Stopped, resumed on the next buffer (its decoder handed over), restarted from the start
  // with an older buffer still sounding, and looped past the end.
  KitPlaySound(s, KIT_PLAY_LOOP, 1);
  std::vector<int16_t> got = Mix(40000);
  KitStopSound(s);
  EXPECT_EQ(Mix(500), std::vector<int16_t>(1000, 0)) << "a stopped sound is silent";
  KitPlaySound(s, KIT_PLAY_LOOP, 0);
  std::vector<int16_t> rest = Mix(n - 40000 + 5000);
  got.insert(got.end(), rest.begin(), rest.end());
  EXPECT_EQ(Part(got, 0, n), whole) << "stop and resume";
  EXPECT_EQ(Part(got, n, 5000), Part(whole, 0, 5000)) << "the loop starts over";

  KitStopSound(s);
  KitPlaySound(s, KIT_PLAY_ONCE, 1);
  Mix(100000);
  KitPlaySound(s, KIT_PLAY_ONCE, 1);  // the next buffer, from its start
  const std::vector<int16_t> both = Mix(3000);
  for (int i = 0; i < 2 * 3000; ++i) {
    ASSERT_EQ(both[i], whole[2 * 100000 + i] + whole[i]) << "overlapping buffers, at " << i;
  }
}

TEST_F(SoundTest, DamagedOrLyingFilesAreRefusedOrSoundAsSilence) {
  const std::vector<uint8_t> ogg = OggTone(2 * 44100);
  auto wav = [](uint32_t rate, uint32_t data_bytes, int samples) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF"), u32(uint32_t(std::min<uint64_t>(36 + uint64_t{data_bytes}, 0xffffffffu))),
        tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    tag("data"), u32(data_bytes);
    for (int i = 0; i < samples; ++i) u16(uint16_t(i * 300));
    return b;
  };
  const std::vector<uint8_t> ten_seconds = OggTone(10 * 44100);  // on several pages
  std::vector<uint8_t> truncated(ten_seconds.begin(), ten_seconds.begin() + ten_seconds.size() / 2);
  std::vector<uint8_t> headers_only(ogg.begin(), ogg.begin() + 100);
  std::vector<uint8_t> giant = ogg;
  SetLastGranule(giant, uint64_t{1} << 40);
  std::vector<uint8_t> longer = ogg;  // claims ten seconds more than it holds
  SetLastGranule(longer, 12 * 44100);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int frames;  // -1: refused
  } cases[] = {
      {"Ogg cut mid-stream", truncated, 0},  // some, fewer than the whole
      {"Ogg cut in its headers", headers_only, -1},
      {"Ogg claiming 2^40 samples", giant, -1},
      {"Ogg claiming ten seconds more", longer, 12 * 60},
      {"WAV data chunk claiming 4 GB", wav(44100, 0xfffffff0u, 10 * kStep), 10},
      {"WAV at 1 Hz", wav(1, 2000, 1000), -1},
      {"WAV at 1 Hz, a second of output", wav(1, 2, 1), -1},
      {"WAV at 8 kHz", wav(8000, 16000, 8000), 60},
  };
  for (const Case& c : cases) {
    const int s = KitLoadSound(WriteBytes("bad.snd", c.bytes).c_str(), 3);
    if (c.frames < 0) {
      EXPECT_EQ(s, -1) << c.what;
      continue;
    }
    ASSERT_GE(s, 0) << c.what;
    const int frames = KitSoundLengthFrames(s);
    if (c.frames > 0) {
      EXPECT_EQ(frames, c.frames) << c.what;
    } else {
      EXPECT_GT(frames, 0) << c.what;
      EXPECT_LT(frames, 10 * 60) << c.what;
    }
    // Played through, the missing part is silence and the sound ends on time.
    KitPlaySound(s, KIT_PLAY_ONCE, 1);
    const std::vector<int16_t> out = Mix(frames * kStep);
    EXPECT_EQ(KitIsSoundPlaying(s), 0) << c.what;
    if (c.bytes == longer) {
      EXPECT_EQ(Part(out, 3 * 44100, 9 * 44100), std::vector<int16_t>(18 * 44100, 0)) << c.what;
    }
  }
}

}  // namespace
