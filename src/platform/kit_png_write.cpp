// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots: the back buffer (with the pad's pointer, as the window shows it) written as an
// 8-bit RGB PNG beside its target and renamed over it.
#include <cstdio>
#include <string>

#include "platform/kit_png.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;
using kit::sdl;

namespace {

// The back buffer as a 24-bit surface (caller frees), or nullptr.
SDL_Surface* ReadBackBuffer() {
  if (!sdl.renderer) return nullptr;
  kit::FlushDraws();
  if (sdl.surface) {
    SDL_RenderFlush(sdl.renderer);
    return SDL_ConvertSurfaceFormat(sdl.surface, SDL_PIXELFORMAT_RGB24, 0);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return nullptr;
  SDL_SetRenderTarget(sdl.renderer, sdl.target);
  if (SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) !=
      0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// A 24-bit surface as an 8-bit RGB PNG. libpng reports errors by longjmp: nothing with a
// destructor lives in this function.
bool EncodePng(std::FILE* file, SDL_Surface* rgb) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, kit::PngFailed, kit::PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    if (png) png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < rgb->h; ++y) {
    png_write_row(png, static_cast<png_bytep>(rgb->pixels) + y * rgb->pitch);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int KitSaveScreenPng(const char* path) {
  if (!path) return -1;
  SDL_Surface* s = ReadBackBuffer();
  if (!s) return -1;
  // A picture of the frame shows the pad's pointer as the window does.
  int px = 0, py = 0;
  const SDL_Surface* pointer = kit::PadPointerPicture();
  if (kit::PadPointer(&px, &py) && pointer) {
    SDL_Rect at{px, py, pointer->w, pointer->h};
    SDL_BlitSurface(const_cast<SDL_Surface*>(pointer), nullptr, s, &at);
  }
  // Written beside the target and renamed over it: never a half-written picture.
  const std::string part = std::string(path) + ".part";
  std::FILE* file = std::fopen(part.c_str(), "wb");
  bool ok = file && EncodePng(file, s);
  if (file) ok = std::fclose(file) == 0 && ok;
  SDL_FreeSurface(s);
  if (ok) ok = std::rename(part.c_str(), path) == 0;
  if (!ok && file) std::remove(part.c_str());
  return ok ? 0 : -1;
}
