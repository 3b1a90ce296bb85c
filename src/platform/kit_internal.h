// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend of the kit: its own state and its source files' shared functions; the core
// both backends share is kit_state.h. Not part of the seam: only src/platform/ includes it
// (and the kit's own tests).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit_state.h"

namespace kit {

struct SdlState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;   // window mode: the 640x480 back buffer
  SDL_Surface* surface = nullptr;  // headless: the 640x480 back buffer
  bool focused = true;
  bool needs_present = false;  // the window must be shown again even if the frame is the same
  bool playback_held = false;  // scripted window: Space holds the playback
};

extern SdlState sdl;

// kit_video.cpp: the window and the back buffer
bool VideoStart();
void VideoEnd();
// Runs the frame's draws; in the window, a letterboxed, paced copy of the back buffer.
void VideoPresent();
void VideoDisplayChanged();
// Where the 640x480 picture lies in an output of w x h: centred, as large as fits, and on a
// full screen (whole_multiples) in whole multiples so that every picture pixel is the same
// size there. Empty for an empty output.
SDL_Rect Letterbox(int w, int h, bool whole_multiples);
// The picture pixel under point (x, y) of the output the picture was placed in, clamped to
// the picture.
void OutputToPicture(const SDL_Rect& picture, int x, int y, int* px, int* py);
// A window point (pointer events, mouse state) in game coordinates.
void WindowToLogical(int wx, int wy, int* lx, int* ly);
void VideoToggleFullScreen();
int VideoWindowScale();

// kit_pacing.cpp: 60 frames a second in the window, by the retrace of a 60 Hz display or
// else by a limiter that sleeps until each frame is due
// Vsync on (when the renderer takes it and the game runs at full speed) or off; either way
// the schedule starts again.
void SetVsync(bool on);
// The game speed changed: vsync paces only at 100 %, the limiter below.
void PaceSpeedChanged();
// The limiter's deadline for the next frame: a frame of frame_ns after the last one, or now
// for the first frame or one more than four frames late (a new schedule).
int64_t NextFrameDeadline(int64_t last, int64_t now, int64_t frame_ns);
bool DisplayRunsAt60();
// Waits (sleeping) until the next frame is due when the limiter paces.
void PaceBeforePresent();
// A frame whose picture did not change is not presented; it still takes its 1/60 s.
void PaceSkippedFrame();
// Called right after a frame was presented.
void PacePresented();
// With vsync, checks that presents really take a retrace, else hands pacing to the limiter.
void CheckVsyncAfterPresent();
// When the frame about to be presented is due by the limiter's schedule; 0 when unknown
// (under vsync, or before the schedule started).
int64_t FrameDueNs();
void VideoResetPacing();

// kit_draw_queue.cpp: every draw goes through DrawTexture and FillRects. Both modes collect
// the frame's draws and run them at the flip (or before a read-back); the window skips a
// frame whose draws equal the last shown one's, so a still screen costs next to nothing.
void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, bool blend,
                 bool mirrored, uint32_t tint = 0xffffff);
void FillRects(const SDL_Rect* rects, int count, uint32_t color);
// Runs the draws collected so far (before a texture they use goes away, or a read-back).
void FlushDraws();
// At the window's flip: whether the frame's draws, with the pointer's place (pointer_key),
// are those of the frame last shown, none of them run before the flip. Either way the next
// frame's draws are compared with these.
bool FrameSameAsShown(uint64_t pointer_key);
void ForgetShownFrame();  // the next frame is drawn whatever it holds
void DropFrameDraws();    // the frame is not shown: its draws are not run
void RunFrameDraws();     // the frame is shown: its draws are run now
void DrawQueueEnd();

// kit_pictures.cpp: the pictures loaded, by handle
//
// What the pixels of each block of kAlphaBlock x kAlphaBlock pixels of a texture are, a byte
// each, row by row. A transparent draw leaves wholly clear blocks out (blending them changes
// nothing) and copies wholly opaque ones (the same picture as blending them): a fraction of
// the work, since most of the map's pieces are an edge or a corner of clear pixels.
constexpr int kAlphaBlock = 8;
constexpr unsigned char kSeenNotOpaque = 1, kSeenNotClear = 2;
constexpr unsigned char kBlockClear = kSeenNotOpaque, kBlockOpaque = kSeenNotClear;
struct AlphaBlocks {
  std::vector<unsigned char> seen;  // kSeenNotOpaque | kSeenNotClear of the block's pixels
  int w = 0, h = 0;                 // in blocks
};
struct Picture {
  SDL_Texture* texture;                 // shared by the pieces of a divided picture
  SDL_Rect rect;                        // the piece within the texture
  const AlphaBlocks* blocks = nullptr;  // the texture's, when known
};
// nullptr for an unknown handle; a picture still waiting to be loaded ahead is loaded first.
const Picture* FindPicture(int handle);
void PicturesEnd();
// Loads the first picture waiting to be loaded ahead; false when none waits.
bool LoadNextPictureAhead();

// kit_soft_present.cpp: the window without a GPU, where the back buffer is a software-rendered
// surface and the present enlarges the rows that changed straight into the window's pixels.
//
// Whether a renderer made for the window rasterises in software (SDL's own software
// renderer, or GL on llvmpipe and the like).
bool SoftwareRasteriser(SDL_Renderer* renderer);
// Makes the software back buffer and checks that the window gives its pixels (X11 does;
// some drivers only through GL). False leaves nothing made.
bool StartSoftPresent();
bool SoftPresenting();
void PresentSoft(bool full, bool pointer_shown, int px, int py);
void SoftPresentEnd();
// Copies rows [first, end) of `from` into `out` at `at` (k times its size), each pixel as
// k x k pixels; both surfaces 32 bits per pixel, `at` inside `out`; end -1: to the last row.
void ScaleWhole(const SDL_Surface* from, SDL_Surface* out, const SDL_Rect& at, int k, int first = 0,
                int end = -1);
// Rows [first, end) of a picture.
struct RowBand {
  int first, end;
};
// Scales the rows of `from` that differ from `shown` (a copy of its pixels, row after row, no
// gaps; every row when `all`) into `out` as ScaleWhole does, and brings `shown` up to date: each
// changed byte is compared, copied and scaled in one pass. Returns the rows written as at most
// `max` bands in order; bands a few rows apart are joined, and past `max` the last one grows.
int ScaleChangedRows(const SDL_Surface* from, uint32_t* shown, SDL_Surface* out, const SDL_Rect& at,
                     int k, bool all, RowBand* bands, int max);

// kit_os_linux.cpp, or kit_os_portable.cpp elsewhere: what the kit asks of the system
int64_t NowNs();                      // a monotonic clock
void SleepUntilNs(int64_t deadline);  // sleeps until NowNs() reaches deadline
// True when the machine has no GPU device node: Mesa can then only rasterise in software.
// Where this is not known, false (the renderer's own name decides, SoftwareRasteriser).
bool NoGpuDevice();
// The system's sound library kept from printing its own errors while SDL probes for a device.
void QuietAlsa();
// Large blocks (a picture's file, a band of rows) go back to the system when freed instead of
// staying resident in the heap between the long-lived ones loaded after them.
void ReturnLargeBlocks();

// kit_text.cpp
void TextPrepare();  // starts looking for the default face; before VideoStart
// Opens the first font waiting to be loaded ahead; false when none waits.
bool OpenNextFontAhead();
// kit_sound.cpp
// Loads the first sound waiting to be loaded ahead; false when none waits.
bool LoadNextSoundAhead();
// The game speed changed: the device plays the frames' samples at that speed.
void SoundSpeedChanged();
// Plays stereo sample frames as a tape at percent/100 of their speed: output frame k is the
// input at *head + k * percent / 100 (Q16 frames), between two frames by linear
// interpolation. Writes at most out_frames, stopping where the input runs out; returns how
// many it wrote and leaves *head where the next output frame would read.
int PlayAtSpeed(const int16_t* in, int in_frames, int16_t* out, int out_frames, int percent,
                uint32_t* head);
// kit_sdl_core.cpp: what waits to be loaded ahead, in the frame's spare time (window mode)
void LoadAheadInSpareTime();
// kit_input.cpp
void InputKeymapChanged();
// Alt+Enter (either Enter key, not a repeat): the full-screen switch, never a game key.
bool IsFullScreenChord(const SDL_KeyboardEvent& key);
// kit_pad.cpp
void PadHandleEvent(const SDL_Event& e);  // window mode: every event of the queue
// Window mode: a pad's button went down (SDL's instance id and button), seen as SDL records
// it; PadLatchTaps hands the buttons that went down since the last sample to this sample,
// where they read as held even when released again.
void PadButtonWentDown(SDL_JoystickID pad, uint8_t button);
void PadLatchTaps();
const SDL_Surface* PadPointerPicture();  // the pointer drawn while the pad owns it; hot spot 0,0

}  // namespace kit
