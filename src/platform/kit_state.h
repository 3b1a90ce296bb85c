// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's core, shared by its backends (SDL: kit_internal.h, the browser:
// kit_web_internal.h): its state, the frame's input and pads, the sound clock, the frame log.
// What a backend must provide is declared at the end. Not part of the seam: only
// src/platform/ includes it (and the kit's own tests).
#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"

namespace kit {

constexpr int kScreenW = KIT_SCREEN_WIDTH;
constexpr int kScreenH = KIT_SCREEN_HEIGHT;
constexpr int kFps = 60;
constexpr int64_t kFrameNs = 1000000000LL / kFps;  // 16666666 ns

// The sound names or texts logged during one frame, in one buffer: clearing keeps its memory,
// so logging allocates nothing once it has grown to a busy frame's worth.
class FrameStrings {
 public:
  void Reserve(size_t chars, size_t count) {
    chars_.reserve(chars);
    starts_.reserve(count);
  }
  void Clear() {
    chars_.clear();
    starts_.clear();
  }
  void Add(const char* text) {
    starts_.push_back(chars_.size());
    chars_.append(text);
    chars_.push_back('\0');
  }
  int Count() const { return static_cast<int>(starts_.size()); }
  // Valid until the next Add or Clear; "" out of range.
  const char* At(int i) const {
    return i >= 0 && i < Count() ? chars_.data() + starts_[static_cast<size_t>(i)] : "";
  }

 private:
  std::string chars_;
  std::vector<size_t> starts_;
};

struct KitState {
  // Settings made before KitStart; KitEnd keeps them.
  std::string caption;
  std::string icon_path;    // empty: none
  std::string start_error;  // why KitStart failed; empty when it did not
  bool windowed = true;     // toggled by Alt+Enter while running
  int window_scale = 0;
  KitPathResolver resolver = nullptr;
  bool headless = false;
  bool seed_set = false;
  uint32_t seed = 20240601u;
  // KitSetLoadAhead, SDL window mode only: the browser's page has decoded every file before
  // the game starts, so its loads are always finished when they return.
  bool load_ahead = false;
  int game_speed = 100;  // KitSetGameSpeed, percent
  KitFlipHook flip_hook = nullptr;
  void* flip_user = nullptr;
  KitHangHook hang_hook = nullptr;
  void* hang_user = nullptr;
  int hang_limit = 0;

  // Run state, reset by KitStart.
  bool started = false;
  bool closed = false;
  int frame = 0;
  int calls_without_flip = 0;
  KitInput input{};        // headless or scripted: what the script holds
  KitInput frame_input{};  // what every read of the current frame sees
  unsigned char frame_keys_without_pads[256] = {};
  unsigned pad_controls_held = 0;  // bit c: a pad holds control c (KitPadControl)
  bool pad_used_last = false;      // the last control to go down was a pad's
  bool scripted = false;
  bool frame_log = false;
  std::mt19937 rng;
  FrameStrings frame_sounds;
  FrameStrings frame_texts;
  std::vector<KitImageDraw> frame_images;
  // KitDrawTextDefault's face, made on its first use; the backends forget it with their fonts.
  int default_font = -1;
  bool default_font_tried = false;
};

extern KitState g;

// kit_core.cpp
// The path to open for a file name the game passes (see KitSetPathResolver); empty when the
// resolver cannot give one.
std::string FilePath(const char* name);
// How long one frame lasts in real time at the game speed set.
int64_t FrameDurationNs();

// kit_frame_input.cpp: the input every read of a frame sees, sampled once at each flip
// Takes the next frame's input from the devices (or the script) and the pads.
void SampleInput();
// Presses the pads' keys of the current frame again, by the new bindings.
void InputBindingsChanged();

// kit_pad_rules.cpp: how a pad's controls press keys, click and move the pointer, whatever
// reads the pad
// A pad's sticks and triggers as held: they go on beyond a press threshold and off again
// only inside a release threshold, so a value resting near either edge does not chatter.
struct PadHeld {
  int8_t stick_x = 0, stick_y = 0;   // the left stick's held direction on each axis: -1, 0, 1
  bool trigger[2] = {false, false};  // left, right
};
// Once per message check: the backend's pads updated and the pointer moved (once a frame).
void PadPump();
void PadAddKeys(unsigned char keys[256]);
unsigned PadControlsHeld();       // bit c: some pad holds control c
int PadMouseButtons();            // bit 0 right trigger, bit 1 left trigger
bool PadPointer(int* x, int* y);  // true while the pad moved the pointer last
void PadMouseUsed(int x, int y);  // the mouse was used, at logical (x, y)
void PadPointerReset();
// The pointer drawn while the pad owns it: white ('O') with a black outline ('X'), its tip
// (the hot spot) at the top left.
extern const char* const kPadPointerRows[];
extern const int kPadPointerRowCount;

// kit_sound_clock.cpp: what the game can observe of a sound, on the frame clock
constexpr int kSoundRate = 44100;
constexpr int kSoundStep = kSoundRate / kFps;  // sample frames per frame
constexpr int kMaxSoundBuffers = 3;
constexpr int kMaxSounds = 64;                     // handles the game may load
constexpr int64_t kMaxSoundFileBytes = 256 << 20;  // a sound file read whole, at most
constexpr int64_t kMaxStreamFrames = int64_t{60} * 60 * kSoundRate;  // an hour, streamed
constexpr int kMinSoundRate = 1000;  // lower is no sound file but a damaged one
struct Voice {
  int pos = 0;  // sample frames
  bool playing = false;
  bool loop = false;
  uint32_t change = 0;  // counts starts, stops and jumps: what a player must hear anew
};
struct SoundClock {
  bool loaded = false;
  int length = 0;  // sample frames at 44.1 kHz
  int buffers = 1;
  int last = 0;      // the buffer the latest start used
  int gain = 65536;  // Q16 amplitude gain
  std::string name;  // file name without folder, for the frame log
  Voice voice[kMaxSoundBuffers];
};
// Guards the clocks between the game and a thread that mixes them (the SDL audio device).
extern std::mutex sound_lock;
// Moves one voice on by n sample frames without output.
void AdvanceVoice(Voice& v, int length, int n);
// A new sound's clock: buffers clamped to 1..3, the name without its folder.
void StartSoundClock(SoundClock& s, const char* path, int buffers);

// ---- what each backend provides -------------------------------------------------------

// Start-up after the kit's state is reset and before input, pads, text and sound start:
// the window or canvas. False (start_error set if it can say why) leaves nothing started.
bool BackendStart();
void BackendEnd();   // after sound, pads and text have ended
void ShowCaption();  // g.caption changed while running
// Window mode, once per message check after the hang hook: the window's events, the
// standstill while it is not active. Sets g.closed.
void PumpWindowMessages();
// At the flip: the frame shown (and paced, where the backend paces before showing).
void PresentFrame();
// At the flip, after the flip hook: waits until the next frame is due where the backend paces
// after showing.
void AwaitNextFrame();
// Window mode, unscripted: brings the devices' state up to now, then reads the keys, the
// buttons and the pointer (logical coordinates) into in.
void PumpDevices();
void ReadDevices(KitInput& in);
void InputStart();
void PadStart();
void PadEnd();
// The virtual pads of g.input plugged in and set as they hold.
void PadSyncVirtual();
// The pads: how many slots, and slot i's controls now (false when nothing is attached there)
// with the state the rules keep for it.
void PumpPads();  // before the pads are read in a message check
int PadSlots();
bool ReadPad(int i, KitPadInput* now, PadHeld** held);
void ShowSystemPointer(bool shown);
void TextStart();
void TextEnd();
void SoundStart();
void SoundEnd();
void SoundAdvanceFrame();          // the frame clock: one frame
void SoundSetPaused(bool paused);  // window mode: background standstill
void GameSpeedChanged();           // window mode: g.game_speed changed while running
// The clock of a sound by handle, loaded first if it waits to be; nullptr for an unknown one.
// FindSoundClockRecord also answers for one still waiting, without loading it.
SoundClock* FindSoundClock(int handle);
SoundClock* FindSoundClockRecord(int handle);
// A resume moved a stopped sound's position from one buffer to another.
void SoundResumed(int handle, int from, int to);

}  // namespace kit
