// Shared state of the kit's source files. Not part of the seam: only src/kit/ includes it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"

namespace kit {

constexpr int kScreenW = KIT_SCREEN_WIDTH;
constexpr int kScreenH = KIT_SCREEN_HEIGHT;
constexpr int kFps = 60;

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
  int icon = -1;
  bool windowed = true;  // toggled by Alt+Enter while running
  int window_scale = 0;
  KitPathResolver resolver = nullptr;
  bool headless = false;
  bool seed_set = false;
  uint32_t seed = 20240601u;
  KitFlipHook flip_hook = nullptr;
  void* flip_user = nullptr;
  KitHangHook hang_hook = nullptr;
  void* hang_user = nullptr;
  int hang_limit = 0;

  // Run state, reset by KitStart.
  bool started = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;   // window mode: the 640x480 back buffer
  SDL_Surface* surface = nullptr;  // headless: the 640x480 back buffer
  bool closed = false;
  bool focused = true;
  bool needs_present = false;  // the window must be shown again even if the frame is the same
  int frame = 0;
  int calls_without_flip = 0;
  KitInput input{};        // headless or scripted: what the script holds
  KitInput frame_input{};  // what every read of the current frame sees
  unsigned char frame_keys_without_pads[256] = {};
  bool scripted = false;
  bool playback_held = false;  // scripted window: Space holds the playback
  bool frame_log = false;
  std::mt19937 rng;
  FrameStrings frame_sounds;
  FrameStrings frame_texts;
  std::vector<KitImageDraw> frame_images;
};

extern KitState g;

// kit_core.cpp
// The path to open for a file name the game passes (see KitSetPathResolver); empty when the
// resolver cannot give one.
std::string FilePath(const char* name);

// kit_video.cpp
bool VideoStart();
void VideoEnd();
// Runs the frame's draws; in the window, a letterboxed, paced copy of the back buffer.
void VideoPresent();
void VideoResetPacing();
void VideoDisplayChanged();
// Where the 640x480 picture lies in an output of w x h: centred, as large as fits, and on a
// full screen (whole_multiples) in whole multiples so that every picture pixel is the same
// size there. Empty for an empty output.
SDL_Rect Letterbox(int w, int h, bool whole_multiples);
// The picture pixel under point (x, y) of the output the picture was placed in, clamped to
// the picture.
void OutputToPicture(const SDL_Rect& picture, int x, int y, int* px, int* py);
// Copies rows [first, end) of `from` into `out` at `at` (k times its size), each pixel as
// k x k pixels; both surfaces 32 bits per pixel, `at` inside `out`; end -1: to the last row.
void ScaleWhole(const SDL_Surface* from, SDL_Surface* out, const SDL_Rect& at, int k, int first = 0,
                int end = -1);
// Rows [first, end) of a picture.
struct RowBand {
  int first, end;
};
// The rows of `now` that differ from `shown` (a copy of its pixels, row after row, no gaps),
// as at most `max` bands in order; bands a few rows apart are joined, and past `max` the last
// one grows. `shown` is brought up to date. Returns the number of bands.
int TakeChangedRows(const SDL_Surface* now, uint32_t* shown, RowBand* bands, int max);
// A window point (pointer events, mouse state) in game coordinates.
void WindowToLogical(int wx, int wy, int* lx, int* ly);
void VideoToggleFullScreen();
int VideoWindowScale();
// Every draw goes through these two. Both modes collect the frame's draws and run them at the
// flip (or before a read-back); the window skips a frame whose draws equal the last shown
// one's, so a still screen costs next to nothing.
void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, bool blend,
                 bool mirrored, uint32_t tint = 0xffffff);
void FillRects(const SDL_Rect* rects, int count, uint32_t color);
// Runs the draws collected so far (before a texture they use goes away, or a read-back).
void FlushDraws();
// kit_text.cpp
void TextPrepare();  // starts looking for the default face; before VideoStart
void TextStart();
void TextEnd();
// kit_sound.cpp
void SoundStart();
void SoundEnd();
void SoundAdvanceFrame();          // the frame clock: one frame, mixed for the device
void SoundSetPaused(bool paused);  // window mode: background standstill
// kit_input.cpp
void InputStart();
// Takes the next frame's input from the devices (or the script) and the pads.
void SampleInput();
// Presses the pads' keys of the current frame again, by the new bindings.
void InputBindingsChanged();
void InputKeymapChanged();
// Alt+Enter (either Enter key, not a repeat): the full-screen switch, never a game key.
bool IsFullScreenChord(const SDL_KeyboardEvent& key);
// kit_pad.cpp
void PadStart();
void PadEnd();
void PadHandleEvent(const SDL_Event& e);  // window mode: every event of the queue
// Once per message check: headless, the virtual pads' queue; both modes, the pointer's move
// (once per frame).
void PadPump();
void PadSyncVirtual();  // plugs and sets the virtual pads of g.input
void PadAddKeys(unsigned char keys[256]);
int PadMouseButtons();                   // bit 0 right trigger, bit 1 left trigger
bool PadPointer(int* x, int* y);         // true while the pad moved the pointer last
void PadMouseUsed(int x, int y);         // the mouse was used, at logical (x, y)
const SDL_Surface* PadPointerPicture();  // the pointer drawn while the pad owns it; hot spot 0,0

}  // namespace kit
