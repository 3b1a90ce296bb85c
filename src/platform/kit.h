// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer. The game talks to the machine only through these functions; only
// src/platform/ includes SDL. Handles are int; a failed load gives -1 and every operation on -1
// (or on any handle the kit does not know) does nothing and reports "nothing".
#pragma once

#include <cstdint>

// The game's screen, in logical pixels, whatever the window's size.
constexpr int KIT_SCREEN_WIDTH = 640;
constexpr int KIT_SCREEN_HEIGHT = 480;

// ---- start-up and shut-down -------------------------------------------------------------

// Settings made before KitStart.
void KitSetCaption(const char* utf8);  // the window's title; also while running
// The window's icon: a picture file (PNG by content), opened through the path resolver below
// as pictures are. nullptr or "" (the default): none.
void KitSetIconPath(const char* path);
void KitSetWindowed(int windowed);  // 0: full screen at the desktop's resolution
// The window's size in whole multiples of 640x480; 0 (the default) takes the largest that
// fits the screen.
void KitSetWindowScale(int scale);
// Maps the relative names the kit opens (pictures, sounds, the icon) to the paths to open.
// Without one, names are opened as given, relative to the working directory.
typedef bool (*KitPathResolver)(const char* name, char* out, int capacity);
void KitSetPathResolver(KitPathResolver resolver);
// Headless mode (tests, replay): software renderer, scripted input, virtual sound clock,
// fixed random seed, no pacing. Must be chosen before KitStart.
void KitSetHeadless(int headless);
// The seed of KitRandom; set, it is used in window mode too (and at once while running).
void KitSetSeed(uint32_t seed);
uint32_t KitSeed();  // the seed set, or the fixed default

// Window mode: while on, KitLoadImage and KitLoadSound give the handle of a file that opens at
// once and read and decode it later, and KitCreateFont opens its face later: in the spare time
// of the frames that follow (before each frame's wait), or as soon as the handle is used
// (drawn, measured, played, stopped, freed), so the game sees no difference. A file that opens
// but turns out damaged (or a face that cannot be found) leaves a handle that does nothing, as
// -1 does. Off (the default) and headless, a load is finished when it returns.
void KitSetLoadAhead(int on);

// Game speed in percent (50..100, others clamped): window mode stretches real time only, each
// frame lasting 100/percent of a 60th of a second; the frames, their inputs and what the game
// sees of its sounds stay the same. Headless it changes nothing. Also while running.
void KitSetGameSpeed(int percent);
int KitGameSpeed();

int KitStart();  // 0, or -1 when the window or devices cannot be made
// Why the last KitStart failed, in a sentence for the player ("" when it did not): a window
// is refused when the video driver SDL falls back to shows nothing on a screen (no display
// found) unless SDL_VIDEODRIVER asked for it.
const char* KitStartError();
// Closes the window and devices and frees every handle; the settings above are kept.
void KitEnd();

// What the player chose while playing (Alt+Enter switches full screen, the window can be
// resized), for the settings file: 1 while windowed, and the window's scale, the whole
// multiple nearest to its windowed size once the player resized it, otherwise the scale set.
int KitIsWindowed();
int KitWindowScale();
// The options screen's choice, at once: full screen, or a window of that scale (0: the
// largest that fits; a scale too big for the screen gives the largest that fits) centred on
// the screen. The scale is kept for the window when full screen. Before KitStart and headless
// it only sets them, as KitSetWindowed and KitSetWindowScale do.
void KitApplyWindow(int windowed, int scale);

// 0 while the program may run, -1 once the window has been closed. In window mode it waits
// (without spinning) while the window is not focused.
int KitProcessMessages();

// ---- drawing ----------------------------------------------------------------------------

void KitSelectBackBuffer();  // later draws go to the back buffer (they always do)
void KitClearScreen();       // whole 640x480 back buffer to black
// Presents the back buffer; paces to 60 frames per second in window mode. The back buffer
// keeps its contents after a flip.
void KitFlip();

uint32_t KitMakeColor(int r, int g, int b);  // a colour of the draws below; each 0..255

int KitLoadImage(const char* path);  // format from content, alpha kept
// Cuts the picture row by row into count pieces of w x h, xcount per row, and writes their
// handles into out (count entries). Returns 0, or -1 with every out entry -1.
int KitLoadDividedImage(const char* path, int count, int xcount, int ycount, int w, int h,
                        int* out);
int KitImageSize(int handle, int* w, int* h);  // 0, or -1 for an unknown handle
// Lets a picture go: its handle (and, once every piece of a divided picture has gone, its
// texture) is freed and may be given to a later load; -1 or an unknown handle does nothing.
void KitFreeImage(int handle);
// Draws the picture with its top-left at (x, y); transparent: blended by its alpha (clear
// pixels leave what is below), else copied as it is.
void KitDrawImage(int x, int y, int handle, int transparent);
// Draws the w x h rectangle at (sx, sy) of the picture with its top-left at (dx, dy), cut to
// the picture; mirrored: flipped left to right.
void KitDrawImageRect(int dx, int dy, int sx, int sy, int w, int h, int handle, int transparent,
                      int mirrored);
// Later pictures (not boxes or texts) are drawn with each channel scaled by level/255;
// 255, 255, 255 draws them as they are.
void KitSetDrawBright(int r, int g, int b);
// Covers x1 <= x < x2, y1 <= y < y2; an outline is the one-pixel border of that area.
void KitDrawBox(int x1, int y1, int x2, int y2, uint32_t color, int filled);

// ---- text -------------------------------------------------------------------------------

enum { KIT_FONT_PLAIN = -1, KIT_FONT_EDGE = 1 };
// face: nullptr for the default face; "ＭＳ ゴシック" maps to the installed Japanese gothic.
int KitCreateFont(const char* face, int size, int thickness, int type);
// Draws UTF-8 text with its top-left at (x, y). Edged fonts draw a one-pixel outline in
// edge_color. Rendered text is cached.
void KitDrawText(int x, int y, const char* utf8, uint32_t color, int font, uint32_t edge_color);
// The width in pixels the text takes in that font (its edge included); 0 without a font.
int KitTextWidth(const char* utf8, int font);
// The kit's default font (plain, 16 pixels).
void KitDrawTextDefault(int x, int y, const char* utf8, uint32_t color);

// ---- sound ------------------------------------------------------------------------------

enum { KIT_PLAY_ONCE = 1, KIT_PLAY_LOOP = 3 };
// Reads the whole file (format from content: WAV or Ogg Vorbis) with `buffers` playback
// buffers (1..3). WAV is decoded at once; Ogg Vorbis stays compressed and is decoded while it
// sounds, its length known from the start. A file that cannot be read gives -1; damaged
// streamed data sounds as silence.
int KitLoadSound(const char* path, int buffers);
void KitSetSoundVolume(int volume, int handle);  // 0..255, 10*log10(v/255) dB, kept
// Each start moves on to the next buffer in turn. from_start=1 restarts that buffer;
// from_start=0 resumes from the position of the previously used buffer and does nothing
// when the buffer it moves to is still sounding.
void KitPlaySound(int handle, int mode, int from_start);
void KitStopSound(int handle);  // keeps the position
void KitRewindSound(int handle);
int KitIsSoundPlaying(int handle);     // 1 while any buffer sounds; 0 for -1
int KitSoundLengthFrames(int handle);  // decoded length in frames at 60 fps, rounded up; 0 for -1
int KitIsSoundLooping(int handle);     // 1 while a buffer sounds in loop mode; 0 for -1

// ---- input ------------------------------------------------------------------------------

// The scan code of Escape, which every frame loop of the game watches.
constexpr int KIT_KEY_ESCAPE = 1;
// byte i is 1 while the key with game scan code i is down.
void KitReadKeyboard(unsigned char keys[256]);
// 1 while the key with that game scan code is down.
int KitCheckKey(int scan_code);
int KitReadMouseButtons();                  // bit 0 left, bit 1 right
void KitReadMousePosition(int* x, int* y);  // logical 640x480 coordinates

int KitRandom(int max);  // uniform 0..max

// ---- game controllers -------------------------------------------------------------------

// Any number of pads, plugged in or out at any time, press keyboard scan codes: each digital
// control below presses the codes last handed over for it (0 = none) while it is held, and
// the keyboard reads above see them as keys. A pad that goes away releases what it held. The
// right stick moves the pointer, the right trigger is the left button and the left trigger
// the right button.
enum KitPadControl {
  KIT_PAD_A,
  KIT_PAD_B,
  KIT_PAD_X,
  KIT_PAD_Y,
  KIT_PAD_BACK,
  KIT_PAD_START,
  KIT_PAD_LEFT_SHOULDER,
  KIT_PAD_RIGHT_SHOULDER,
  KIT_PAD_UP,  // the four directions: D-pad or left stick
  KIT_PAD_DOWN,
  KIT_PAD_LEFT,
  KIT_PAD_RIGHT,
  KIT_PAD_CONTROL_COUNT
};
enum { KIT_PAD_CODES = 2 };
// 1 when the last control to go down was a pad's, 0 when it was a key (or nothing yet).
int KitPadUsedLast();
// What the pad used last has printed on its buttons, for the prompts that name them: the
// controls above are SDL's positions (KIT_PAD_A at the bottom of the four face buttons, or the
// button printed A where SDL follows the labels, as it does for Nintendo pads by default).
enum KitPadLayout {
  KIT_PAD_LAYOUT_XBOX,      // A B X Y, Back, Start, LB, RB; any pad of no known kind, and no pad
  KIT_PAD_LAYOUT_PS3,       // Cross Circle Square Triangle, Select, Start, L1, R1
  KIT_PAD_LAYOUT_PS4,       // ... Share, Options
  KIT_PAD_LAYOUT_PS5,       // ... Create, Options
  KIT_PAD_LAYOUT_NINTENDO,  // A B X Y as SDL names them, -, +, L, R
  KIT_PAD_LAYOUT_NINTENDO_SWAPPED,  // by position: KIT_PAD_A is printed B, KIT_PAD_X is Y
  KIT_PAD_LAYOUT_COUNT
};
// The pad seen holding a control most recently, else the first plugged in.
int KitPadLayoutUsedLast();
// Headless: the kind the virtual pads pass for (KIT_PAD_LAYOUT_XBOX until set).
void KitSetVirtualPadLayout(int layout);
// Cheap enough to call every frame; codes outside 1..255 press nothing.
void KitSetPadBindings(const int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES]);

// ---- headless driver (zelvane-replay, tests) ----------------------------------------------

// Virtual pads go through SDL's own game controller code, as a real pad does. Buttons and
// axes are numbered and named as SDL's game controller API numbers and names them ("a",
// "start", "dpup", "leftx", "righttrigger", ...); sticks -32768..32767, triggers 0..32767.
enum { KIT_VIRTUAL_PADS = 2, KIT_PAD_BUTTON_COUNT = 21, KIT_PAD_AXIS_COUNT = 6 };
struct KitPadInput {
  int attached;      // plugged in; unplugging releases everything it held
  uint32_t buttons;  // bit b: button b down
  int16_t axes[KIT_PAD_AXIS_COUNT];
};
int KitPadButtonFromName(const char* name);  // -1 for an unknown name
int KitPadAxisFromName(const char* name);    // -1 for an unknown name
const char* KitPadButtonName(int button);    // "" for an unknown number
const char* KitPadAxisName(int axis);        // "" for an unknown number

struct KitInput {
  unsigned char keys[256];
  int mouse_x, mouse_y;
  int buttons;  // bit 0 left, bit 1 right
  KitPadInput pads[KIT_VIRTUAL_PADS];
  // Set: the pad counts as used last in this frame (a recording's note: it holds the pads'
  // presses as keys). Read back (KitReadFrameInput): whether the pad was used last.
  int pad_last;
};
// The state every read sees until it is set again; set before KitStart, it is the first
// frame's. A change of the pointer or a button that
// goes down counts as using the mouse.
void KitSetInput(const KitInput* input);
// After this, KitProcessMessages returns -1 (the window counts as closed); before KitStart,
// the run ends at its first message check.
void KitCloseWindow();
// Called after every flip with the number of flips so far (the first flip is frame 1).
typedef void (*KitFlipHook)(int frame, void* user);
void KitSetFlipHook(KitFlipHook hook, void* user);
// Called when KitProcessMessages runs this many times in a row without a flip.
typedef void (*KitHangHook)(void* user);
void KitSetHangHook(KitHangHook hook, void* user, int limit);
// Writes the back buffer as PNG. 0, or -1.
int KitSaveScreenPng(const char* path);
// Reads one back-buffer pixel as 0xRRGGBB (headless only; -1 outside).
int32_t KitReadPixel(int x, int y);
// The input the current frame reads, as sampled once at the flip before it: keys with the
// pads' translated in, the pointer and the buttons (pads left out). What a recorder writes.
void KitReadFrameInput(KitInput* input);
// Window mode driven by a script (watching a recording): reads see KitSetInput's state, not
// the devices'; Escape still closes the window and Space holds the playback until pressed
// again.
void KitSetScriptedInput(int scripted);
// Keeps the frame log below in window mode too (a trace of a window run). Headless keeps it
// always.
void KitSetFrameLog(int on);
// What the current frame started and drew, in order, for the trace: sound file names
// (without folder) and texts. Cleared after the flip hook returns.
int KitFrameSoundCount();
const char* KitFrameSound(int i);  // "" out of range
int KitFrameTextCount();
const char* KitFrameText(int i);  // "" out of range
