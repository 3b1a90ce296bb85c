// SPDX-License-Identifier: GPL-3.0-or-later
// What the game can observe of its sounds (is a sound playing, where a stopped one resumes,
// its length), moved on the frame clock: one frame of 44.1 kHz sample frames per flip in
// every mode and backend. The backends load the files and only render what this decides.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/kit_state.h"

using kit::g;

namespace kit {

std::mutex sound_lock;

void AdvanceVoice(Voice& v, int length, int n) {
  if (!v.playing) return;
  v.pos += n;
  if (v.pos < length) return;
  if (v.loop && length > 0) {
    v.pos %= length;
  } else {
    v.playing = false;
    v.pos = 0;  // a finished sound resumes from its start
  }
}

void StartSoundClock(SoundClock& s, const char* path, int buffers) {
  s.buffers = std::clamp(buffers, 1, kMaxSoundBuffers);
  s.last = s.buffers - 1;  // so the first start uses buffer 0
  const std::string p = path;
  const size_t slash = p.find_last_of("/\\");
  s.name = slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace kit

void KitSetSoundVolume(int volume, int handle) {
  kit::SoundClock* s = kit::FindSoundClockRecord(handle);
  if (!s) return;
  // 10*log10(v/255) dB is an amplitude factor of sqrt(v/255).
  const double v = std::clamp(volume, 0, 255) / 255.0;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  s->gain = static_cast<int>(std::lround(std::sqrt(v) * 65536.0));
}

void KitPlaySound(int handle, int mode, int from_start) {
  kit::SoundClock* s = kit::FindSoundClock(handle);
  if (!s) return;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  const int next = (s->last + 1) % s->buffers;
  kit::Voice& v = s->voice[next];
  if (from_start) {
    v.pos = 0;
  } else {
    if (v.playing) return;  // the buffer it moves to still sounds: nothing happens
    v.pos = s->voice[s->last].pos;
    if (!s->voice[s->last].playing) kit::SoundResumed(handle, s->last, next);
  }
  v.playing = s->length > 0;
  v.loop = mode == KIT_PLAY_LOOP;
  ++v.change;
  s->last = next;
  if (g.frame_log) g.frame_sounds.Add(s->name.c_str());  // the log serves replays and tests
}

void KitStopSound(int handle) {
  kit::SoundClock* s = kit::FindSoundClock(handle);
  if (!s) return;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  for (kit::Voice& v : s->voice) {
    if (v.playing) ++v.change;
    v.playing = false;  // positions stay
  }
}

void KitRewindSound(int handle) {
  kit::SoundClock* s = kit::FindSoundClock(handle);
  if (!s) return;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  for (kit::Voice& v : s->voice) {
    if (v.playing && v.pos != 0) ++v.change;
    v.pos = 0;
  }
}

int KitIsSoundPlaying(int handle) {
  kit::SoundClock* s = kit::FindSoundClock(handle);
  if (!s) return 0;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  for (const kit::Voice& v : s->voice) {
    if (v.playing) return 1;
  }
  return 0;
}

int KitIsSoundLooping(int handle) {
  kit::SoundClock* s = kit::FindSoundClock(handle);
  if (!s) return 0;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  for (const kit::Voice& v : s->voice) {
    if (v.playing && v.loop) return 1;
  }
  return 0;
}

int KitSoundLengthFrames(int handle) {
  kit::SoundClock* s = kit::FindSoundClock(handle);
  if (!s) return 0;
  return static_cast<int>((static_cast<int64_t>(s->length) * kit::kFps + kit::kSoundRate - 1) /
                          kit::kSoundRate);
}

int KitSoundBufferPosition(int handle, int buffer) {
  kit::SoundClock* s = kit::FindSoundClock(handle);
  if (!s || buffer < 0 || buffer >= s->buffers) return -1;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  return s->voice[buffer].playing ? s->voice[buffer].pos : -1;
}
