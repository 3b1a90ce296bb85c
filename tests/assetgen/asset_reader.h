// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers: read generated files and decode PNG pictures with libpng.
#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace agtest {

// A file that cannot be opened gives an empty vector, which the tests read as a missing or empty
// file.
inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Rgba {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGBA rows
  // Four bytes a pixel, row after row; the size_t cast keeps y * w from overflowing an int, and
  // callers must keep x and y inside the picture.
  uint8_t Alpha(int x, int y) const { return px[(size_t(y) * w + x) * 4 + 3]; }
};

// Uses libpng's simplified API: the header is read first, the format is then set to 8-bit RGBA,
// and a row stride of 0 means rows are packed with no padding. A failed header read returns false
// before out is touched.
inline bool DecodePng(const std::string& path, Rgba* out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGBA;
  out->w = int(img.width);
  out->h = int(img.height);
  out->px.assign(PNG_IMAGE_SIZE(img), 0);
  bool ok = png_image_finish_read(&img, nullptr, out->px.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

// ZELVANE_GAME_DIR comes from the build, so these paths point at the files the build wrote, not a
// test's own folder.
inline std::string GameDir() { return ZELVANE_GAME_DIR; }
inline std::string PicturePath(const std::string& f) { return GameDir() + "/画像/" + f; }
inline std::string SoundPath(const std::string& f) { return GameDir() + "/音楽/" + f; }

}  // namespace agtest
