// SPDX-License-Identifier: GPL-3.0-or-later
// Introspection for tests. Not part of the seam: game code never includes it.
#pragma once

#include <cstdint>

// How many texts have been rasterised since KitStart (cache misses of the text cache).
int KitTextRasterCount();
// How many textures the native kit's text cache holds.
int KitTextTextureCount();

// The game scan code (DirectInput numbering) of an SDL scancode, or 0 for none. keycode is
// the SDL keycode the current layout gives that key (0 when unknown); it tells the keys of a
// Japanese layout apart that share a physical position with US keys.
int KitScanCodeFromSdl(int sdl_scancode, int sdl_keycode);

// The playback position of one buffer of a sound in sample frames, or -1 when that buffer is
// not sounding (or the handle or buffer is unknown).
int KitSoundBufferPosition(int handle, int buffer);

// One picture drawn in the current frame, as the game asked for it (source rectangle within
// the image of `handle`, before clipping; the destination is the top-left corner).
struct KitImageDraw {
  int handle;
  int src_x, src_y, src_w, src_h;
  int dst_x, dst_y;
  bool transparent;
  bool mirrored;
  uint32_t bright;  // 0xRRGGBB each channel is multiplied by; 0xffffff draws as it is
};
// The frame log's pictures, in draw order: draws of a known handle, recorded while the frame
// log is on (always headless). Cleared after the flip hook returns, as sounds and texts are.
int KitFrameImageDrawCount();
const KitImageDraw* KitFrameImageDraw(int i);  // nullptr outside 0..count-1

// Mixes the next `frames` sample frames of every sounding buffer into out (44.1 kHz, 16-bit
// stereo, interleaved), as window mode hands them to the device, and moves the buffers on by
// as much. Headless, this is the only way sounds get decoded.
void KitSoundMix(int16_t* out, int frames);
