// Introspection for the kit's own tests. Not part of the seam: game code never includes it.
#pragma once

// How many texts have been rasterised since KitStart (cache misses of the text cache).
int KitTextRasterCount();

// The game scan code (DirectInput numbering) of an SDL scancode, or 0 for none. keycode is
// the SDL keycode the current layout gives that key (0 when unknown); it tells the keys of a
// Japanese layout apart that share a physical position with US keys.
int KitScanCodeFromSdl(int sdl_scancode, int sdl_keycode);

// The playback position of one buffer of a sound in sample frames, or -1 when that buffer is
// not sounding (or the handle or buffer is unknown).
int KitSoundBufferPosition(int handle, int buffer);
