// Sounds: decoded whole by SDL_mixer (format from content) and mixed by the kit itself, so
// that every playback buffer keeps its exact position. What the game can observe (is a sound
// playing, where a stopped one resumes) moves on the frame clock in both modes: one frame of
// samples per flip. In window mode each flip also mixes that frame's samples into a queue the
// audio device drains (through Mix_HookMusic), so the device only renders what the frames
// decided and a run in the window sounds and behaves as its headless replay. Loading reads a
// file whole at once and decodes it on a worker thread, so start-up does not wait for the
// music; any use of a sound waits for (or does) its decoding first.
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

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

enum DecodeState { kQueued, kDecoding, kReady, kFailed };

struct Sound {
  std::atomic<int> state{kFailed};
  std::vector<uint8_t> file;     // the whole file until it is decoded
  std::vector<int16_t> samples;  // 1 or 2 interleaved channels
  int channels = 2;
  int length = 0;  // sample frames
  int buffers = 1;
  int last = 0;      // the buffer the latest start used
  int gain = 65536;  // Q16 amplitude gain
  std::string name;  // file name without folder, for the frame log
  Voice voice[kMaxBuffers];
};

constexpr int kMaxSounds = 64;
Sound sounds[kMaxSounds];  // fixed places: the worker and the mixer hold on to them
std::atomic<int> sound_count{0};
std::mutex mix_lock;  // guards positions between the game and the audio thread
bool audio_open = false;
bool hooked = false;
bool paused = false;
int rate = kRate;

// ---- decoding --------------------------------------------------------------------------

std::mutex decode_lock;
std::condition_variable decoded;
int next_to_decode = 0;  // the worker takes sounds in load order
bool stop_worker = false;

void StopWorker();

// Stopped by KitEnd, or at the latest when the program exits without it.
struct DecodeWorker {
  std::thread thread;
  ~DecodeWorker() { StopWorker(); }
} worker;

void Decode(Sound& s) {
  Mix_Chunk* chunk = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(s.file.data(), static_cast<int>(s.file.size()))) {
    chunk = Mix_LoadWAV_RW(rw, 1);  // by content: WAV, Ogg Vorbis, ...
  }
  std::vector<uint8_t>().swap(s.file);
  if (chunk) {
    // Kept as mono when both channels are the same (a mono file): half the memory.
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    s.length = static_cast<int>(chunk->alen / 4);
    bool mono = true;
    for (int i = 0; i < s.length && mono; ++i) mono = pcm[2 * i] == pcm[2 * i + 1];
    s.channels = mono ? 1 : 2;
    s.samples.resize(static_cast<size_t>(s.length) * s.channels);
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = pcm[mono ? 2 * i : i];
    Mix_FreeChunk(chunk);
  }
  {
    std::lock_guard<std::mutex> lock(decode_lock);
    s.state = chunk ? kReady : kFailed;
  }
  decoded.notify_all();
}

// Claims a queued sound for decoding by the calling thread.
bool Claim(Sound& s) {
  int expected = kQueued;
  return s.state.compare_exchange_strong(expected, kDecoding);
}

void WorkerLoop() {
  for (;;) {
    Sound* s = nullptr;
    {
      std::unique_lock<std::mutex> lock(decode_lock);
      decoded.wait(lock, [] { return stop_worker || next_to_decode < sound_count; });
      if (stop_worker) return;
      s = &sounds[next_to_decode++];
    }
    if (Claim(*s)) Decode(*s);
  }
}

// A sound ready to use, decoding it here or waiting for the worker when needed.
Sound* FindSound(int handle) {
  if (handle < 0 || handle >= sound_count) return nullptr;
  Sound& s = sounds[handle];
  if (Claim(s)) Decode(s);
  if (s.state == kDecoding) {
    std::unique_lock<std::mutex> lock(decode_lock);
    decoded.wait(lock, [&s] { return s.state != kDecoding; });
  }
  return s.state == kReady ? &s : nullptr;
}

// Headers of the formats worth decoding in the background; anything else is decoded at
// once, so that a file that is no sound at all still gives -1.
bool KnownSoundHeader(const std::vector<uint8_t>& f) {
  auto starts = [&f](const char* magic, size_t at = 0) {
    const size_t n = std::strlen(magic);
    return f.size() >= at + n && std::memcmp(f.data() + at, magic, n) == 0;
  };
  return (starts("RIFF") && starts("WAVE", 8)) || starts("OggS");
}

void StopWorker() {
  if (!worker.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(decode_lock);
    stop_worker = true;
  }
  decoded.notify_all();
  worker.thread.join();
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

// Mixes the next n sample frames of every sounding buffer into acc (stereo) and moves the
// buffers on by as much.
void MixVoices(int32_t* acc, int n) {
  for (int h = 0; h < sound_count; ++h) {
    Sound& s = sounds[h];
    if (s.state != kReady) continue;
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

// Window mode: the mixed frames waiting for the device, in stereo sample frames. The device
// starts (and after running dry, starts again) only once a whole frame is queued, so the
// usual jitter between flips and device callbacks never cuts the sound; a queue that grows
// past a few frames (the device stalled) drops its oldest samples to keep the delay short.
constexpr int kQueueCapacity = 8192;
int16_t queue[2 * kQueueCapacity];
int queue_read = 0;  // index of the oldest queued sample frame
int queue_size = 0;
bool queue_primed = false;

void QueuePush(const int32_t* acc, int n) {
  const int limit = 4 * rate / kit::kFps;
  for (int k = 0; k < n; ++k) {
    if (queue_size >= std::min(limit, kQueueCapacity)) {
      queue_read = (queue_read + 1) % kQueueCapacity;
      --queue_size;
    }
    const int at = (queue_read + queue_size) % kQueueCapacity;
    queue[2 * at] = static_cast<int16_t>(std::clamp(acc[2 * k], -32768, 32767));
    queue[2 * at + 1] = static_cast<int16_t>(std::clamp(acc[2 * k + 1], -32768, 32767));
    ++queue_size;
  }
}

void MixHook(void*, Uint8* stream, int len) {
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / 4;
  std::lock_guard<std::mutex> lock(mix_lock);
  if (!queue_primed && queue_size >= rate / kit::kFps) queue_primed = true;
  int done = 0;
  if (queue_primed && !paused) {
    for (; done < frames && queue_size > 0; ++done, --queue_size) {
      out[2 * done] = queue[2 * queue_read];
      out[2 * done + 1] = queue[2 * queue_read + 1];
      queue_read = (queue_read + 1) % kQueueCapacity;
    }
    if (queue_size == 0) queue_primed = false;
  }
  std::fill(out + 2 * done, out + 2 * frames, int16_t{0});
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
  if (g.headless)
    UseDummyAudio();
  else
    QuietAlsa();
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
  StopWorker();
  {
    std::lock_guard<std::mutex> lock(mix_lock);
    for (int h = 0; h < sound_count; ++h) {
      Sound& s = sounds[h];
      s.state = kFailed;
      std::vector<uint8_t>().swap(s.file);
      std::vector<int16_t>().swap(s.samples);
      for (Voice& v : s.voice) v = Voice{};
    }
    sound_count = 0;
    queue_size = 0;
    queue_primed = false;
  }
  next_to_decode = 0;
  stop_worker = false;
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
  if (hooked) {
    // The frame's samples go to the device queue; the positions move on as they are mixed.
    static int32_t acc[2 * 4096];
    for (int done = 0; done < step;) {
      const int n = std::min(step - done, 4096);
      std::fill(acc, acc + 2 * n, 0);
      MixVoices(acc, n);
      QueuePush(acc, n);
      done += n;
    }
    return;
  }
  for (int h = 0; h < sound_count; ++h) {
    Sound& s = sounds[h];
    if (s.state != kReady) continue;  // nothing can be playing before it is decoded
    for (int b = 0; b < s.buffers; ++b) Advance(s.voice[b], s.length, step);
  }
}

void SoundSetPaused(bool p) {
  std::lock_guard<std::mutex> lock(mix_lock);
  paused = p;
  // What was queued before the standstill is not played after it.
  queue_size = 0;
  queue_primed = false;
}

}  // namespace kit

int KitLoadSound(const char* path, int buffers) {
  if (!audio_open || !path || sound_count == kMaxSounds) return -1;
  SDL_RWops* rw = SDL_RWFromFile(kit::FilePath(path).c_str(), "rb");
  if (!rw) return -1;
  const Sint64 size = SDL_RWsize(rw);
  if (size <= 0 || size > (256 << 20)) {
    SDL_RWclose(rw);
    return -1;
  }
  Sound& s = sounds[sound_count];
  s.file.resize(static_cast<size_t>(size));
  const bool read = SDL_RWread(rw, s.file.data(), 1, s.file.size()) == s.file.size();
  SDL_RWclose(rw);
  if (!read) {
    std::vector<uint8_t>().swap(s.file);
    return -1;
  }
  s.samples.clear();
  s.length = 0;
  s.channels = 2;
  s.gain = 65536;
  for (Voice& v : s.voice) v = Voice{};
  s.buffers = std::clamp(buffers, 1, kMaxBuffers);
  s.last = s.buffers - 1;  // so the first start uses buffer 0
  std::string p = path;
  size_t slash = p.find_last_of("/\\");
  s.name = slash == std::string::npos ? p : p.substr(slash + 1);
  if (!KnownSoundHeader(s.file)) {
    s.state = kDecoding;
    Decode(s);
    if (s.state != kReady) return -1;
    std::lock_guard<std::mutex> lock(decode_lock);
    return sound_count++;
  }
  s.state = kQueued;
  {
    std::lock_guard<std::mutex> lock(decode_lock);
    ++sound_count;
    if (!worker.thread.joinable()) worker.thread = std::thread(WorkerLoop);
  }
  decoded.notify_all();
  return sound_count - 1;
}

void KitSetSoundVolume(int volume, int handle) {
  // The volume needs no decoded samples: no wait here.
  if (handle < 0 || handle >= sound_count || sounds[handle].state == kFailed) return;
  Sound* s = &sounds[handle];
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
  if (g.frame_log) g.frame_sounds.push_back(s->name);  // the log serves replays and tests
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

int KitIsSoundLooping(int handle) {
  Sound* s = FindSound(handle);
  if (!s) return 0;
  std::lock_guard<std::mutex> lock(mix_lock);
  for (const Voice& v : s->voice) {
    if (v.playing && v.loop) return 1;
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
