// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds, mixed by the kit itself so that every playback buffer keeps its exact position.
// WAV files are decoded whole at load (SDL's own loader: PCM and the compressed WAV codings).
// Ogg Vorbis files stay compressed in memory: their length comes from the stream's last
// granule position, and in window mode each sounding buffer decodes a little ahead of where
// it is, so music starts at once and costs a decoder rather than tens of megabytes.
//
// What the game can observe (is a sound playing, where a stopped one resumes) moves on the
// frame clock in both modes: one frame of samples per flip. Headless nothing is decoded past
// the headers. In window mode each flip mixes that frame's samples into a queue the audio
// device drains, so the device only renders what the frames decided and a run in the window
// sounds and behaves as its headless replay.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/kit_internal.h"
#include "platform/kit_testing.h"

using kit::g;

namespace {

constexpr int kRate = kit::kSoundRate;
constexpr int kStep = kit::kSoundStep;
constexpr int kMaxBuffers = kit::kMaxSoundBuffers;
constexpr int kMaxSounds = kit::kMaxSounds;
constexpr int64_t kMaxFileBytes = kit::kMaxSoundFileBytes;
// Decoded whole, a sound may last ten minutes (about 100 MB); streamed, an hour. A header
// that claims more is refused before anything is decoded or reserved for it.
constexpr int64_t kMaxWholeFrames = int64_t{10} * 60 * kRate;
constexpr int64_t kMaxStreamFrames = kit::kMaxStreamFrames;
// A Vorbis packet takes at least a byte and gives at most 4096 sample frames: a stream that
// claims more than that per byte of file lies about its length.
constexpr int64_t kMaxFramesPerByte = 4096;
constexpr int kChunk = 2048;  // sample frames a streamed buffer decodes ahead
// No recording is slower; a header that says so would make each of its samples tens of
// thousands of output samples.
constexpr int kMinRate = kit::kMinSoundRate;

// A Vorbis decoder over a sound's compressed bytes, and the samples it decoded ahead.
struct Stream {
  OggVorbis_File vf;
  bool open = false;
  const std::vector<uint8_t>* bytes = nullptr;
  size_t at = 0;     // read position in bytes
  int64_t next = 0;  // the sample frame the decoder gives next; -1 when unknown
  int start = 0;     // pcm holds the frames start .. start + count - 1
  int count = 0;
  int16_t pcm[2 * kChunk];

  ~Stream() {
    if (open) ov_clear(&vf);
  }
};

size_t ReadBytes(void* out, size_t size, size_t n, void* source) {
  auto* st = static_cast<Stream*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(n, (st->bytes->size() - st->at) / size);
  std::memcpy(out, st->bytes->data() + st->at, items * size);
  st->at += items * size;
  return items;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* st = static_cast<Stream*>(source);
  const int64_t size = static_cast<int64_t>(st->bytes->size());
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(st->at) : size;
  if (offset < -base || offset > size - base) return -1;
  st->at = static_cast<size_t>(base + offset);
  return 0;
}

long TellBytes(void* source) {
  return static_cast<long>(static_cast<Stream*>(source)->at);
}

std::unique_ptr<Stream> OpenStream(const std::vector<uint8_t>& bytes) {
  auto st = std::make_unique<Stream>();
  st->bytes = &bytes;
  const ov_callbacks io = {ReadBytes, SeekBytes, nullptr, TellBytes};
  if (ov_open_callbacks(st.get(), &st->vf, nullptr, 0, io) != 0) return nullptr;
  st->open = true;
  return st;
}

// Decodes up to n sample frames of interleaved 16-bit samples; fewer at the end of the data.
int ReadFrames(Stream& st, int16_t* out, int n, int channels) {
  const int bigendian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
  int got = 0;
  for (int holes = 0; got < n && holes < 64;) {
    int link = 0;
    const long bytes = ov_read(&st.vf, reinterpret_cast<char*>(out + got * channels),
                               (n - got) * channels * 2, bigendian, 2, 1, &link);
    if (bytes == OV_HOLE) {
      ++holes;  // damaged pages are skipped
      continue;
    }
    if (bytes <= 0) break;
    got += static_cast<int>(bytes / (2 * channels));
  }
  return got;
}

// The clock the game observes, and what the mixer renders it from.
struct Sound : kit::SoundClock {
  std::vector<int16_t> samples;  // decoded whole: 1 or 2 interleaved channels
  std::vector<uint8_t> ogg;      // streamed: the compressed file
  int channels = 2;
  std::string waiting;  // loaded ahead: the file still to read, or empty
  // Streamed: each sounding buffer's decoder, made when the buffer first needs samples.
  std::unique_ptr<Stream> stream[kMaxBuffers];
};

Sound sounds[kMaxSounds];
int sound_count = 0;
SDL_AudioDeviceID device = 0;
bool audio_started = false;
// Brings the dummy device up when there is no sound card. An SDL thread, since SDL keeps
// per-thread data for the threads that call it and frees it only for its own.
SDL_Thread* dummy_start = nullptr;
bool paused = false;
const int16_t kSilence[2 * kChunk] = {};

// ---- loading ---------------------------------------------------------------------------

bool StartsWith(const std::vector<uint8_t>& f, const char* magic, size_t at = 0) {
  const size_t n = std::strlen(magic);
  return f.size() >= at + n && std::memcmp(f.data() + at, magic, n) == 0;
}

// Takes converted samples as the sound's own, as mono when both channels are the same (a
// mono file): half the memory.
void KeepSamples(Sound& s, const int16_t* pcm, int64_t frames, int channels) {
  bool mono = channels == 1;
  if (!mono) {
    mono = true;
    for (int64_t i = 0; i < frames && mono; ++i) mono = pcm[2 * i] == pcm[2 * i + 1];
  }
  s.channels = mono ? 1 : 2;
  s.length = static_cast<int>(frames);
  s.samples.resize(static_cast<size_t>(frames) * s.channels);
  const int step = mono ? channels : 1;
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = pcm[i * step];
}

// Any PCM to the mixer's 44.1 kHz 16-bit, one or two channels.
bool ConvertWhole(Sound& s, const uint8_t* data, uint32_t bytes, SDL_AudioFormat format,
                  int channels, int freq) {
  const int frame_bytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (frame_bytes <= 0 || freq < kMinRate) return false;
  const int64_t frames = bytes / frame_bytes;
  if (frames * kRate / freq > kMaxWholeFrames) return false;
  const int out_channels = channels == 1 ? 1 : 2;
  // An empty data chunk is a sound of silence; there is nothing to convert.
  if (frames == 0 || (format == AUDIO_S16SYS && freq == kRate && channels <= 2)) {
    KeepSamples(s, reinterpret_cast<const int16_t*>(data), frames, channels);
    return true;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), freq, AUDIO_S16SYS,
                        static_cast<Uint8>(out_channels), kRate) < 0) {
    return false;
  }
  cvt.len = static_cast<int>(frames * frame_bytes);
  std::vector<uint8_t> work(static_cast<size_t>(cvt.len) * cvt.len_mult);
  std::memcpy(work.data(), data, static_cast<size_t>(cvt.len));
  cvt.buf = work.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  const int out_bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  KeepSamples(s, reinterpret_cast<const int16_t*>(work.data()), out_bytes / (2 * out_channels),
              out_channels);
  return true;
}

// A chunk that claims more bytes than the file holds is cut to what is there, so the WAV
// loader never reserves memory for data that does not exist.
void ClampChunkLengths(std::vector<uint8_t>& f) {
  auto get = [&f](size_t at) {
    return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 |
           uint32_t(f[at + 3]) << 24;
  };
  auto put = [&f](size_t at, uint64_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  if (get(4) > f.size() - 8) put(4, f.size() - 8);
  for (size_t at = 12; at + 8 <= f.size();) {
    uint64_t length = get(at + 4);
    const uint64_t there = f.size() - at - 8;
    if (length > there) {
      length = there;
      put(at + 4, length);
    }
    at += 8 + length + (length & 1);
  }
}

bool LoadWav(Sound& s, std::vector<uint8_t>& file) {
  ClampChunkLengths(file);
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!rw) return false;
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &data, &bytes)) return false;
  const bool ok = ConvertWhole(s, data, bytes, wav.format, wav.channels, wav.freq);
  SDL_FreeWAV(data);
  return ok;
}

// An Ogg Vorbis file at the mixer's rate in one or two channels is streamed; any other is
// decoded whole and converted like a WAV file.
bool LoadOgg(Sound& s, std::vector<uint8_t>& file) {
  s.ogg.swap(file);
  std::unique_ptr<Stream> st = OpenStream(s.ogg);
  if (!st) return false;
  const vorbis_info* info = ov_info(&st->vf, 0);
  if (!info || info->channels < 1 || info->rate < kMinRate) return false;
  // Chained streams must agree on their format: the decoders give one kind of sample.
  for (long link = 1; link < ov_streams(&st->vf); ++link) {
    const vorbis_info* other = ov_info(&st->vf, static_cast<int>(link));
    if (!other || other->channels != info->channels || other->rate != info->rate) return false;
  }
  const int64_t total = ov_pcm_total(&st->vf, -1);
  if (total < 0 || total > static_cast<int64_t>(s.ogg.size()) * kMaxFramesPerByte) return false;
  const int channels = info->channels;
  if (info->rate == kRate && channels <= 2) {
    if (total > kMaxStreamFrames) return false;
    s.channels = channels;
    s.length = static_cast<int>(total);
    // The window plays it soon (the title music at once): keep this decoder for buffer 0.
    if (!g.headless) s.stream[0] = std::move(st);
    return true;
  }
  if (total * kRate / info->rate > kMaxWholeFrames || total * channels > 2 * kMaxWholeFrames) {
    return false;
  }
  // Grown as it decodes: the length claimed may be more than the data holds.
  std::vector<int16_t> pcm;
  int64_t got = 0;
  for (int n = 1; n > 0 && got < total;) {
    pcm.resize(static_cast<size_t>(got + kChunk) * channels);
    n = ReadFrames(*st, pcm.data() + got * channels,
                   static_cast<int>(std::min<int64_t>(kChunk, total - got)), channels);
    got += n;
  }
  st.reset();
  std::vector<uint8_t>().swap(s.ogg);
  return ConvertWhole(s, reinterpret_cast<const uint8_t*>(pcm.data()),
                      static_cast<uint32_t>(got * channels * 2), AUDIO_S16SYS, channels,
                      static_cast<int>(info->rate));
}

// ---- mixing ----------------------------------------------------------------------------

// The samples of buffer b from frame pos on: a pointer and how many frames it holds (at least
// one). Streamed data that cannot be decoded there sounds as silence.
const int16_t* SamplesAt(Sound& s, int b, int pos, int* frames) {
  if (s.ogg.empty()) {
    *frames = s.length - pos;
    return s.samples.data() + s.channels * pos;
  }
  if (!s.stream[b]) s.stream[b] = OpenStream(s.ogg);
  Stream* st = s.stream[b].get();
  if (st && (pos < st->start || pos >= st->start + st->count)) {
    st->count = 0;
    if (st->next != pos) st->next = ov_pcm_seek(&st->vf, pos) == 0 ? pos : -1;
    if (st->next == pos) {
      st->start = pos;
      st->count = ReadFrames(*st, st->pcm, kChunk, s.channels);
      st->next = st->count > 0 ? pos + st->count : -1;
    }
  }
  if (!st || st->count == 0) {
    *frames = std::min(kChunk, s.length - pos);
    return kSilence;
  }
  *frames = st->start + st->count - pos;
  return st->pcm + s.channels * (pos - st->start);
}

// Mixes the next n sample frames of every sounding buffer into acc (stereo) and moves the
// buffers on by as much.
void MixVoices(int32_t* acc, int n) {
  for (int h = 0; h < sound_count; ++h) {
    Sound& s = sounds[h];
    if (!s.loaded) continue;
    for (int b = 0; b < s.buffers; ++b) {
      kit::Voice& v = s.voice[b];
      for (int i = 0; i < n && v.playing;) {
        int run = 0;
        const int16_t* src = SamplesAt(s, b, v.pos, &run);
        run = std::min({run, n - i, s.length - v.pos});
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
        kit::AdvanceVoice(v, s.length, run);
      }
    }
  }
}

// Mixes n sample frames in pieces, handing each to out(acc, frames).
template <class Out>
void MixFrames(int n, Out out) {
  static int32_t acc[2 * 4096];
  for (int done = 0; done < n;) {
    const int piece = std::min(n - done, 4096);
    std::fill(acc, acc + 2 * piece, 0);
    MixVoices(acc, piece);
    out(acc, piece);
    done += piece;
  }
}

int16_t Clip(int32_t x) {
  return static_cast<int16_t>(std::clamp(x, -32768, 32767));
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
// Below 100 % game speed the frames come slower, and the device plays their samples slower
// and lower, as a tape would: what is heard stays in step with the frame clock.
std::atomic<int> playback_speed{100};
uint32_t tape_head = 0;  // Q16: how far between the oldest queued frame and the next

// Output frame k is the input read at *head + k * percent / 100 (Q16 frames), between two
// input frames by linear interpolation (the last one held). At 100 % a plain copy.
template <class At>
int PlayTape(At at, int in_frames, int16_t* out, int out_frames, int percent, uint32_t* head) {
  const uint32_t step = static_cast<uint32_t>(std::clamp(percent, 1, 100)) * 65536u / 100u;
  uint32_t pos = *head;
  int done = 0;
  for (; done < out_frames; ++done, pos += step) {
    const int i = static_cast<int>(pos >> 16);
    if (i >= in_frames) break;
    const int64_t f = pos & 0xffff;
    const int16_t* a = at(i);
    const int16_t* b = i + 1 < in_frames ? at(i + 1) : a;
    for (int c = 0; c < 2; ++c) {
      out[2 * done + c] = static_cast<int16_t>(a[c] + ((int64_t{b[c]} - a[c]) * f >> 16));
    }
  }
  *head = pos;
  return done;
}

void QueuePush(const int32_t* acc, int n) {
  const int limit = std::min(4 * kStep, kQueueCapacity);
  for (int k = 0; k < n; ++k) {
    if (queue_size >= limit) {
      queue_read = (queue_read + 1) % kQueueCapacity;
      --queue_size;
    }
    const int at = (queue_read + queue_size) % kQueueCapacity;
    queue[2 * at] = Clip(acc[2 * k]);
    queue[2 * at + 1] = Clip(acc[2 * k + 1]);
    ++queue_size;
  }
}

void DeviceCallback(void*, Uint8* stream, int len) {
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / 4;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  if (!queue_primed && queue_size >= kStep) queue_primed = true;
  int done = 0;
  if (queue_primed && !paused) {
    uint32_t head = tape_head;
    done = PlayTape([](int i) { return &queue[2 * ((queue_read + i) % kQueueCapacity)]; },
                    queue_size, out, frames, playback_speed.load(), &head);
    const int used = std::min(static_cast<int>(head >> 16), queue_size);
    queue_read = (queue_read + used) % kQueueCapacity;
    queue_size -= used;
    tape_head = head & 0xffff;
    if (queue_size == 0) {
      queue_primed = false;
      tape_head = 0;
    }
  }
  std::fill(out + 2 * done, out + 2 * frames, int16_t{0});
}

// An exact format (no changes allowed: SDL converts for the device), 44.1 kHz S16 stereo.
SDL_AudioDeviceID OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = DeviceCallback;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id != 0) SDL_PauseAudioDevice(id, 0);
  return id;
}

// The whole file, or false.
bool ReadSoundFile(const char* path, std::vector<uint8_t>* file) {
  SDL_RWops* rw = SDL_RWFromFile(kit::FilePath(path).c_str(), "rb");
  if (!rw) return false;
  const Sint64 size = SDL_RWsize(rw);
  if (size <= 0 || size > kMaxFileBytes) {
    SDL_RWclose(rw);
    return false;
  }
  file->resize(static_cast<size_t>(size));
  const bool read = SDL_RWread(rw, file->data(), 1, file->size()) == file->size();
  SDL_RWclose(rw);
  return read;
}

// Decodes the file into s, which the mixer does not look at until it is marked loaded.
bool DecodeSound(Sound& s, std::vector<uint8_t>& file) {
  bool ok = false;
  if (StartsWith(file, "RIFF") && StartsWith(file, "WAVE", 8)) {
    ok = LoadWav(s, file);
  } else if (StartsWith(file, "OggS")) {
    ok = LoadOgg(s, file);
  }
  if (!ok) {
    for (auto& st : s.stream) st.reset();
    s.samples = {};
    s.ogg = {};
  }
  return ok;
}

// A sound loaded ahead keeps its handle, buffers, name and volume; one that cannot be read
// stays unknown, as a failed load's -1.
void LoadWaiting(Sound& s) {
  std::string path;
  path.swap(s.waiting);
  std::vector<uint8_t> file;
  if (!ReadSoundFile(path.c_str(), &file) || !DecodeSound(s, file)) return;
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  s.loaded = true;
}

}  // namespace

namespace kit {

int PlayAtSpeed(const int16_t* in, int in_frames, int16_t* out, int out_frames, int percent,
                uint32_t* head) {
  return PlayTape([in](int i) { return in + 2 * i; }, in_frames, out, out_frames, percent, head);
}

void SoundSpeedChanged() {
  playback_speed = g.game_speed;
}

void SoundStart() {
  paused = false;
  playback_speed = g.game_speed;
  tape_head = 0;
  // Headless needs no device: the frame clock alone moves the sounds.
  if (g.headless) return;
  kit::QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio_started = true;
    device = OpenDevice();
  }
  if (device == 0) {
    // No sound card: the dummy device, so the window mixes (and costs) the same either way.
    // It comes up on a thread, as shutting the failed driver down can take 100 ms (ALSA's
    // device watcher sleeps in 100 ms steps); until then the frame clock moves the sounds, and
    // nothing could be heard anyway.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    dummy_start = SDL_CreateThread(
        [](void*) {
          // audio_started is this thread's until SoundEnd waits for it.
          if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
          const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
          const SDL_AudioDeviceID id = started ? OpenDevice() : 0;
          std::lock_guard<std::mutex> lock(kit::sound_lock);
          audio_started = started;
          device = id;
          return 0;
        },
        "zelvane-audio", nullptr);
    if (!dummy_start && audio_started) {  // no thread: the frame clock alone moves the sounds
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audio_started = false;
    }
  }
}

void SoundEnd() {
  if (dummy_start) SDL_WaitThread(dummy_start, nullptr);
  dummy_start = nullptr;
  if (device != 0) SDL_CloseAudioDevice(device);
  device = 0;
  if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_started = false;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  for (int h = 0; h < sound_count; ++h) {
    for (auto& st : sounds[h].stream) st.reset();  // before the bytes they read
  }
  for (int h = 0; h < sound_count; ++h) sounds[h] = Sound{};
  sound_count = 0;
  queue_size = 0;
  queue_primed = false;
}

void SoundAdvanceFrame() {
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  if (device != 0) {
    // The frame's samples go to the device queue; the positions move on as they are mixed.
    MixFrames(kStep, QueuePush);
    return;
  }
  for (int h = 0; h < sound_count; ++h) {
    Sound& s = sounds[h];
    for (int b = 0; b < s.buffers; ++b) kit::AdvanceVoice(s.voice[b], s.length, kStep);
  }
}

// Also a sound waiting to be loaded ahead, which the volume does not need read.
SoundClock* FindSoundClockRecord(int handle) {
  if (handle < 0 || handle >= sound_count) return nullptr;
  Sound& s = sounds[handle];
  return s.loaded || !s.waiting.empty() ? &s : nullptr;
}

SoundClock* FindSoundClock(int handle) {
  if (handle < 0 || handle >= sound_count) return nullptr;
  if (!sounds[handle].waiting.empty()) LoadWaiting(sounds[handle]);
  return sounds[handle].loaded ? &sounds[handle] : nullptr;
}

// A stopped buffer's decoder stands where the new one goes on: hand it over.
void SoundResumed(int handle, int from, int to) {
  std::swap(sounds[handle].stream[to], sounds[handle].stream[from]);
}

bool LoadNextSoundAhead() {
  for (int h = 0; h < sound_count; ++h) {
    if (!sounds[h].waiting.empty()) {
      LoadWaiting(sounds[h]);
      return true;
    }
  }
  return false;
}

void SoundSetPaused(bool p) {
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  paused = p;
  // What was queued before the standstill is not played after it.
  queue_size = 0;
  queue_primed = false;
  tape_head = 0;
}

}  // namespace kit

int KitLoadSound(const char* path, int buffers) {
  if (!path || sound_count == kMaxSounds) return -1;
  Sound& s = sounds[sound_count];
  s = Sound{};
  if (g.load_ahead && !g.headless) {
    // Only whether the file opens is known now; the rest when it is loaded.
    SDL_RWops* rw = SDL_RWFromFile(kit::FilePath(path).c_str(), "rb");
    if (!rw) return -1;
    SDL_RWclose(rw);
    s.waiting = path;
  } else {
    std::vector<uint8_t> file;
    if (!ReadSoundFile(path, &file) || !DecodeSound(s, file)) {
      s = Sound{};
      return -1;
    }
  }
  kit::StartSoundClock(s, path, buffers);
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  s.loaded = s.waiting.empty();
  return sound_count++;
}

void KitSoundMix(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(kit::sound_lock);
  MixFrames(frames, [&out](const int32_t* acc, int n) {
    for (int k = 0; k < 2 * n; ++k) *out++ = Clip(acc[k]);
  });
}
