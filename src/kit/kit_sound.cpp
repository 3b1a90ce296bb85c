// Sounds: decoded whole by SDL_mixer (format from content), mixed by the kit itself through
// Mix_HookMusic so that every playback buffer keeps its exact position. In headless mode the
// positions move on a virtual clock, one frame per flip.
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "kit/kit_internal.h"
#include "kit/kit_testing.h"

using kit::g;

namespace {

constexpr int kRate = 44100;
constexpr int kMaxBuffers = 3;

struct Voice {
  int pos = 0;  // sample frames
  bool playing = false;
  bool loop = false;
};

struct Sound {
  bool loaded = false;
  std::vector<int16_t> samples;  // 1 or 2 interleaved channels
  int channels = 2;
  int length = 0;  // sample frames
  int buffers = 1;
  int last = 0;  // the buffer the latest start used
  int gain = 65536;  // Q16 amplitude gain
  std::string name;  // file name without folder, for the frame log
  Voice voice[kMaxBuffers];
};

std::vector<Sound> sounds;
std::mutex mix_lock;  // guards `sounds` positions between the game and the audio thread
bool audio_open = false;
bool hooked = false;
bool paused = false;
int rate = kRate;

Sound* FindSound(int handle) {
  if (handle < 0 || handle >= static_cast<int>(sounds.size()) || !sounds[handle].loaded) return nullptr;
  return &sounds[handle];
}

// Moves one voice on by n sample frames without output (the virtual clock).
void Advance(Voice& v, int length, int n) {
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

void MixHook(void*, Uint8* stream, int len) {
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / 4;
  static int32_t acc[2 * 4096];
  std::lock_guard<std::mutex> lock(mix_lock);
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, 4096);
    std::fill(acc, acc + 2 * n, 0);
    if (!paused) {
      for (Sound& s : sounds) {
        for (int b = 0; b < s.buffers; ++b) {
          Voice& v = s.voice[b];
          for (int i = 0; i < n && v.playing;) {
            int run = std::min(n - i, s.length - v.pos);
            const int16_t* src = s.samples.data() + s.channels * v.pos;
            int32_t* dst = acc + 2 * i;
            if (s.channels == 2) {
              for (int k = 0; k < 2 * run; ++k) dst[k] += (src[k] * s.gain) >> 16;
            } else {
              for (int k = 0; k < run; ++k) {
                int32_t x = (src[k] * s.gain) >> 16;
                dst[2 * k] += x;
                dst[2 * k + 1] += x;
              }
            }
            i += run;
            Advance(v, s.length, run);
          }
        }
      }
    }
    for (int k = 0; k < 2 * n; ++k) {
      out[2 * done + k] = static_cast<int16_t>(std::clamp(acc[k], -32768, 32767));
    }
    done += n;
  }
}

bool OpenAudio() {
  // An exact format (no changes allowed: SDL converts), so decoded chunks are 44.1 kHz S16 stereo.
  return Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
}

// alsa-lib prints its own errors (no card, unknown PCM) to stderr while SDL probes for a
// device; the kit reports nothing, so it gives alsa-lib a silent error handler when present.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // the copy SDL loads too
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(SilentAlsaError);
}

void UseDummyAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

}  // namespace

namespace kit {

void SoundStart() {
  paused = false;
  // Headless: the dummy driver, so no sound card is needed; the device only serves decoding.
  if (g.headless) UseDummyAudio();
  else QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audio_open = OpenAudio();
  if (!audio_open && !g.headless) {
    // No sound card: play into the dummy device, so jingles still take their time.
    UseDummyAudio();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audio_open = OpenAudio();
  }
  if (!audio_open) return;
  Mix_Init(MIX_INIT_OGG);
  int freq = kRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&freq, &format, &channels);
  rate = freq;
  if (!g.headless) {
    Mix_HookMusic(MixHook, nullptr);
    hooked = true;
  }
}

void SoundEnd() {
  if (hooked) Mix_HookMusic(nullptr, nullptr);
  hooked = false;
  {
    std::lock_guard<std::mutex> lock(mix_lock);
    sounds.clear();
  }
  if (audio_open) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  audio_open = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void SoundAdvanceFrame() {
  std::lock_guard<std::mutex> lock(mix_lock);
  const int step = rate / kFps;
  for (Sound& s : sounds) {
    for (int b = 0; b < s.buffers; ++b) Advance(s.voice[b], s.length, step);
  }
}

void SoundSetPaused(bool p) {
  std::lock_guard<std::mutex> lock(mix_lock);
  paused = p;
}

}  // namespace kit

int KitLoadSound(const char* path, int buffers) {
  if (!audio_open || !path) return -1;
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  if (!rw) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // decodes by content: WAV, Ogg Vorbis, ...
  if (!chunk) return -1;
  Sound s;
  s.loaded = true;
  // Kept as mono when both channels are the same (a mono file): half the memory.
  const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
  s.length = static_cast<int>(chunk->alen / 4);
  bool mono = true;
  for (int i = 0; i < s.length && mono; ++i) mono = pcm[2 * i] == pcm[2 * i + 1];
  s.channels = mono ? 1 : 2;
  s.samples.resize(static_cast<size_t>(s.length) * s.channels);
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = pcm[mono ? 2 * i : i];
  Mix_FreeChunk(chunk);
  s.buffers = std::clamp(buffers, 1, kMaxBuffers);
  s.last = s.buffers - 1;  // so the first start uses buffer 0
  std::string p = path;
  size_t slash = p.find_last_of("/\\");
  s.name = slash == std::string::npos ? p : p.substr(slash + 1);
  std::lock_guard<std::mutex> lock(mix_lock);
  sounds.push_back(std::move(s));
  return static_cast<int>(sounds.size()) - 1;
}

void KitSetSoundVolume(int volume, int handle) {
  Sound* s = FindSound(handle);
  if (!s) return;
  // 10*log10(v/255) dB is an amplitude factor of sqrt(v/255).
  double v = std::clamp(volume, 0, 255) / 255.0;
  std::lock_guard<std::mutex> lock(mix_lock);
  s->gain = static_cast<int>(std::lround(std::sqrt(v) * 65536.0));
}

void KitPlaySound(int handle, int mode, int from_start) {
  Sound* s = FindSound(handle);
  if (!s) return;
  std::lock_guard<std::mutex> lock(mix_lock);
  const int next = (s->last + 1) % s->buffers;
  Voice& v = s->voice[next];
  if (from_start) {
    v.pos = 0;
  } else {
    if (v.playing) return;  // the buffer it moves to still sounds: nothing happens
    v.pos = s->voice[s->last].pos;
  }
  v.playing = s->length > 0;
  v.loop = mode == KIT_PLAY_LOOP;
  s->last = next;
  g.frame_sounds.push_back(s->name);
}

void KitStopSound(int handle) {
  Sound* s = FindSound(handle);
  if (!s) return;
  std::lock_guard<std::mutex> lock(mix_lock);
  for (Voice& v : s->voice) v.playing = false;  // positions stay
}

void KitRewindSound(int handle) {
  Sound* s = FindSound(handle);
  if (!s) return;
  std::lock_guard<std::mutex> lock(mix_lock);
  for (Voice& v : s->voice) v.pos = 0;
}

int KitIsSoundPlaying(int handle) {
  Sound* s = FindSound(handle);
  if (!s) return 0;
  std::lock_guard<std::mutex> lock(mix_lock);
  for (const Voice& v : s->voice) {
    if (v.playing) return 1;
  }
  return 0;
}

int KitSoundLengthFrames(int handle) {
  Sound* s = FindSound(handle);
  if (!s) return 0;
  return static_cast<int>((static_cast<int64_t>(s->length) * kit::kFps + rate - 1) / rate);
}

int KitSoundBufferPosition(int handle, int buffer) {
  Sound* s = FindSound(handle);
  if (!s || buffer < 0 || buffer >= s->buffers) return -1;
  std::lock_guard<std::mutex> lock(mix_lock);
  return s->voice[buffer].playing ? s->voice[buffer].pos : -1;
}
