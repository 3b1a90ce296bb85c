// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend's sounds. What the game can observe (is a sound playing, where a
// stopped one resumes, its length) moves on the frame clock exactly as the desktop's does:
// one frame of 44.1 kHz samples per flip, lengths read from the files' own headers (a WAV
// file's data chunk, an Ogg Vorbis stream's last granule position). What is heard follows:
// at each flip the buffers that started, stopped or jumped since the last one are handed to
// the page, which plays the samples the browser decoded at load through Web Audio.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit_web_internal.h"

using kit::g;

namespace {

constexpr int kRate = kit::kSoundRate;
constexpr int kStep = kit::kSoundStep;
constexpr int kMaxBuffers = kit::kMaxSoundBuffers;
constexpr int kMaxSounds = kit::kMaxSounds;
constexpr long kMaxFileBytes = static_cast<long>(kit::kMaxSoundFileBytes);
constexpr int kMinRate = kit::kMinSoundRate;
constexpr int64_t kMaxFrames = kit::kMaxStreamFrames;

// The clock the game observes, and what the page last heard of it.
struct Sound : kit::SoundClock {
  std::string path;                  // as opened, the page's key for its decoded samples
  uint32_t heard[kMaxBuffers] = {};  // the change the page last heard of
  int heard_gain = -1;
};

Sound sounds[kMaxSounds];
int sound_count = 0;

// A buffer's state for the page; `change` tells a new start, stop or jump from a volume
// change of the same playback.
// clang-format off
EM_JS(void, WebVoice, (const char* path, int handle, int buffer, int playing, int pos, int loop,
                       double gain, int change), {
  if (Module.zelvaneVoice) {
    Module.zelvaneVoice(UTF8ToString(path), handle, buffer, playing, pos, loop, gain, change);
  }
});
// clang-format on
// clang-format off
EM_JS(void, WebSoundPaused, (int paused), {
  if (Module.zelvaneSoundPaused) Module.zelvaneSoundPaused(paused);
});
// clang-format on
// clang-format off
EM_JS(void, WebSoundsEnd, (), {
  if (Module.zelvaneSoundsEnd) Module.zelvaneSoundsEnd();
});
// clang-format on

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// PCM WAV: the data chunk's sample frames at 44.1 kHz; -1 when it is no sound we can play.
int64_t WavFrames(const std::vector<uint8_t>& f) {
  int channels = 0, bits = 0, rate = 0, format = 0;
  for (size_t at = 12; at + 8 <= f.size();) {
    const uint64_t length = std::min<uint64_t>(Le32(&f[at + 4]), f.size() - at - 8);
    const uint8_t* body = &f[at + 8];
    if (std::memcmp(&f[at], "fmt ", 4) == 0 && length >= 16) {
      format = body[0] | body[1] << 8;
      channels = body[2] | body[3] << 8;
      rate = int(Le32(body + 4));
      bits = body[14] | body[15] << 8;
    } else if (std::memcmp(&f[at], "data", 4) == 0) {
      if (format != 1 || channels < 1 || bits < 8 || rate < kMinRate) return -1;
      const int64_t frames = int64_t(length) / (bits / 8 * channels);
      return frames * kRate / rate;
    }
    at += 8 + length + (length & 1);
  }
  return -1;
}

// Ogg Vorbis: the last page's granule position at the stream's rate, at 44.1 kHz.
int64_t OggFrames(const std::vector<uint8_t>& f) {
  if (f.size() < 64) return -1;
  const size_t segments = f[26];
  const size_t packet = 27 + segments;
  if (packet + 16 > f.size() || std::memcmp(&f[packet], "\x01vorbis", 7) != 0) return -1;
  const int channels = f[packet + 11];
  const int rate = int(Le32(&f[packet + 12]));
  if (channels < 1 || rate < kMinRate) return -1;
  for (size_t at = f.size() - 27; at > 0; --at) {
    if (std::memcmp(&f[at], "OggS", 4) != 0) continue;
    int64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | f[at + 6 + size_t(i)];
    if (granule < 0) continue;
    return rate == kRate ? granule : granule * kRate / rate;
  }
  return -1;
}

}  // namespace

namespace kit {

void SoundStart() {}

void SoundEnd() {
  for (int h = 0; h < sound_count; ++h) sounds[h] = Sound{};
  sound_count = 0;
  if (!g.headless) WebSoundsEnd();
}

void SoundAdvanceFrame() {
  for (int h = 0; h < sound_count; ++h) {
    Sound& s = sounds[h];
    if (!g.headless) {
      const bool gain_changed = s.heard_gain != s.gain;
      for (int b = 0; b < s.buffers; ++b) {
        kit::Voice& v = s.voice[b];
        if (v.change == s.heard[b] && !gain_changed) continue;
        s.heard[b] = v.change;
        WebVoice(s.path.c_str(), h, b, v.playing, v.pos, v.loop, s.gain / 65536.0, int(v.change));
      }
      s.heard_gain = s.gain;
    }
    for (int b = 0; b < s.buffers; ++b) kit::AdvanceVoice(s.voice[b], s.length, kStep);
  }
}

SoundClock* FindSoundClock(int handle) {
  if (handle < 0 || handle >= sound_count || !sounds[handle].loaded) return nullptr;
  return &sounds[handle];
}

SoundClock* FindSoundClockRecord(int handle) {
  return FindSoundClock(handle);
}

void SoundResumed(int, int, int) {}

void SoundSpeedChanged() {}

void SoundSetPaused(bool paused) {
  if (!g.headless) WebSoundPaused(paused);
}

}  // namespace kit

int KitLoadSound(const char* path, int buffers) {
  if (!path || sound_count == kMaxSounds) return -1;
  const std::string file = kit::FilePath(path);
  std::FILE* in = file.empty() ? nullptr : std::fopen(file.c_str(), "rb");
  if (!in) return -1;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (long(bytes.size()) > kMaxFileBytes) break;
  }
  std::fclose(in);
  if (bytes.empty() || long(bytes.size()) > kMaxFileBytes) return -1;
  int64_t frames = -1;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
      std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    frames = WavFrames(bytes);
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    frames = OggFrames(bytes);
  }
  if (frames < 0 || frames > kMaxFrames) return -1;
  Sound& s = sounds[sound_count];
  s = Sound{};
  s.loaded = true;
  s.length = int(frames);
  s.path = file;
  kit::StartSoundClock(s, path, buffers);
  return sound_count++;
}
