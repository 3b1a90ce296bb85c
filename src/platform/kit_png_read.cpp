// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures decoded from PNG with libpng: up to 8192 pixels a side, every form a PNG may take
// as 8-bit RGBA, whole into a surface or, for a texture, in bands of rows.
#include <algorithm>

#include "platform/kit_png.h"

namespace {

constexpr png_uint_32 kMaxSide = 8192;
constexpr int kBandRows = 32;

void ReadFromRw(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<kit::PngRead*>(png_get_io_ptr(png));
  if (SDL_RWread(in->rw, data, 1, length) != length) png_error(png, "short read");
}

void DropResult(kit::PngRead* in) {
  if (in->surface) SDL_FreeSurface(in->surface);
  if (in->texture) SDL_DestroyTexture(in->texture);
  in->surface = nullptr;
  in->texture = nullptr;
  in->failed = true;
  in->blocks = {};
}

// The header, and the surface or texture the rows go to. libpng reports errors by longjmp:
// nothing with a destructor lives in this function or DecodeRows.
void DecodeHead(kit::PngRead* in) {
  png_structp png = in->png;
  png_infop info = in->info;
  if (setjmp(png_jmpbuf(png))) {
    DropResult(in);
    return;
  }
  png_set_read_fn(png, in, ReadFromRw);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  in->w = png_get_image_width(png, info);
  in->h = png_get_image_height(png, info);
  // Interlaced rows come in passes over the whole picture: those are decoded whole.
  in->banded = in->renderer && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
  // Every form a PNG may take becomes 8-bit RGBA in memory (ABGR8888 as SDL names it), or
  // BGRA (ARGB8888) for a texture, a form every renderer takes as it is.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  if (in->banded) png_set_bgr(png);
  in->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int w = static_cast<int>(in->w), h = static_cast<int>(in->h);
  in->blocks.w = (w + kit::kAlphaBlock - 1) / kit::kAlphaBlock;
  in->blocks.h = (h + kit::kAlphaBlock - 1) / kit::kAlphaBlock;
  in->blocks.seen.assign(size_t(in->blocks.w) * size_t(in->blocks.h), 0);
  if (in->banded) {
    in->band = static_cast<unsigned char*>(SDL_malloc(size_t{in->w} * 4 * kBandRows));
    in->texture = in->band ? SDL_CreateTexture(in->renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, w, h)
                           : nullptr;
  } else {
    in->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  }
  if (!in->texture && !in->surface) in->failed = true;
}

// Notes in each pixel's block whether it is opaque, clear or neither (alpha is the fourth byte
// in either order).
void SeeAlpha(kit::PngRead* in, png_uint_32 first_row, const unsigned char* rows, png_uint_32 count,
              size_t stride) {
  for (png_uint_32 r = 0; r < count; ++r) {
    const unsigned char* pixel = rows + r * stride;
    unsigned char* block =
        in->blocks.seen.data() + size_t((first_row + r) / kit::kAlphaBlock) * in->blocks.w;
    for (png_uint_32 x = 0; x < in->w; ++x) {
      const unsigned char alpha = pixel[4 * x + 3];
      block[x / kit::kAlphaBlock] |=
          (alpha != 0xff ? kit::kSeenNotOpaque : 0) | (alpha != 0 ? kit::kSeenNotClear : 0);
    }
  }
}

}  // namespace

namespace kit {

void PngFailed(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

bool DecodeRows(PngRead* in, int bands) {
  png_structp png = in->png;
  // Set before the setjmp: nothing is changed after it but through `in`.
  const png_uint_32 stop =
      static_cast<png_uint_32>(std::min<int64_t>(in->next_row + int64_t{bands} * kBandRows, in->h));
  if (setjmp(png_jmpbuf(png))) {
    DropResult(in);
    return true;
  }
  if (in->banded) {
    while (in->next_row < stop) {
      const png_uint_32 y = in->next_row;
      const png_uint_32 rows = std::min<png_uint_32>(kBandRows, in->h - y);
      for (png_uint_32 r = 0; r < rows; ++r) png_read_row(png, in->band + r * in->w * 4, nullptr);
      SeeAlpha(in, y, in->band, rows, size_t{in->w} * 4);
      const SDL_Rect rect{0, static_cast<int>(y), static_cast<int>(in->w), static_cast<int>(rows)};
      SDL_UpdateTexture(in->texture, &rect, in->band, static_cast<int>(in->w * 4));
      in->next_row = y + rows;
    }
    if (in->next_row < in->h) return false;
  } else {
    for (int pass = 0; pass < in->passes; ++pass) {
      for (png_uint_32 y = 0; y < in->h; ++y) {
        png_read_row(png, static_cast<png_bytep>(in->surface->pixels) + y * in->surface->pitch,
                     nullptr);
      }
    }
    SeeAlpha(in, 0, static_cast<const unsigned char*>(in->surface->pixels), in->h,
             static_cast<size_t>(in->surface->pitch));
  }
  png_read_end(png, nullptr);
  return true;
}

void StartPicture(const char* path, PngRead* in) {
  constexpr Sint64 kMaxFile = 64 << 20;  // far beyond any picture of the game
  in->failed = true;
  SDL_RWops* file = path ? SDL_RWFromFile(path, "rb") : nullptr;
  if (!file) return;
  const Sint64 size = SDL_RWsize(file);
  if (size > 0 && size <= kMaxFile) {
    in->bytes.resize(static_cast<size_t>(size));
    if (SDL_RWread(file, in->bytes.data(), 1, in->bytes.size()) != in->bytes.size()) {
      in->bytes.clear();
    }
  }
  SDL_RWclose(file);
  if (in->bytes.empty()) return;
  in->rw = SDL_RWFromConstMem(in->bytes.data(), static_cast<int>(in->bytes.size()));
  if (!in->rw) return;
  in->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
  in->info = in->png ? png_create_info_struct(in->png) : nullptr;
  if (!in->info) return;
  in->failed = false;
  DecodeHead(in);
}

void FinishPicture(PngRead* in) {
  if (in->failed) DropResult(in);
  if (in->png) png_destroy_read_struct(&in->png, in->info ? &in->info : nullptr, nullptr);
  if (in->rw) SDL_RWclose(in->rw);
  SDL_free(in->band);
  in->png = nullptr;
  in->info = nullptr;
  in->rw = nullptr;
  in->band = nullptr;
  in->bytes = {};
}

void ReadPicture(const char* path, PngRead* in) {
  StartPicture(path, in);
  if (!in->failed) DecodeRows(in, INT32_MAX);
  FinishPicture(in);
}

SDL_Surface* LoadPicture(const char* path) {
  PngRead in{};
  ReadPicture(path, &in);
  return in.surface;
}

}  // namespace kit
