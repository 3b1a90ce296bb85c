// SPDX-License-Identifier: GPL-3.0-or-later
// PNG through libpng, shared by the kit's files that read pictures (kit_pictures.cpp, the
// window's icon) and the one that writes screenshots. Not part of the
// seam: only src/platform/ includes it.
#pragma once

#include <png.h>

#include <vector>

#include "platform/kit_internal.h"

namespace kit {

// Decoded either whole into a surface or, given a renderer, a band of rows at a time straight
// into a texture, so a large sheet is never held twice or three times over while it loads.
struct PngRead {
  SDL_RWops* rw = nullptr;
  SDL_Renderer* renderer = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Written through the pointer: these survive a longjmp.
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;
  unsigned char* band = nullptr;
  png_uint_32 w = 0, h = 0;
  png_uint_32 next_row = 0;  // banded: the first row not decoded yet
  int passes = 1;
  bool banded = false;
  bool failed = false;
  std::vector<unsigned char> bytes;  // the file, whole
  AlphaBlocks blocks;                // found as the rows are decoded
};

// Every picture of the game is a PNG, whatever its extension: read whole, then decoded from
// memory by a reader that refuses a chunk running past the end. Afterwards the rows are
// decoded with DecodeRows unless `failed`; FinishPicture releases the decoder either way.
void StartPicture(const char* path, PngRead* in);
// Decodes up to `bands` more bands (banded), or the whole picture; true once it is complete.
bool DecodeRows(PngRead* in, int bands);
// With a renderer the result is a texture (in->texture), else a surface (in->surface);
// neither when the picture could not be read.
void FinishPicture(PngRead* in);
// The three above at once.
void ReadPicture(const char* path, PngRead* in);
// A picture as a surface (the caller frees it), or nullptr.
SDL_Surface* LoadPicture(const char* path);

// libpng's error and warning handlers: damaged pictures are refused quietly, as every other
// failed load, through a longjmp to the caller's setjmp.
[[noreturn]] void PngFailed(png_structp png, png_const_charp);
void PngWarning(png_structp, png_const_charp);

}  // namespace kit
