// SPDX-License-Identifier: GPL-3.0-or-later
#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live between setjmp and
// the calls that can fail, so the rows are prepared by the caller.
bool EncodePng(std::FILE* file, int width, int height, std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // On any libpng failure after this point control comes back here with a nonzero value, both
  // structures are freed and the caller gets false; the caller still closes the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // 8 bits per channel, RGB without alpha, so each row is width * 3 bytes, which is the layout
  // WritePngRgb builds its rows in.
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngRgb(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb,
                 std::string* error) {
  // The pixel count must match exactly: a 2x2 picture with 3 or 5 pixels is refused before any
  // file is opened.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    *error = "bad picture size";
    return false;
  }
  // Each 0xRRGGBB becomes three bytes; the casts keep the low 8 bits, so 0x00123456 gives 0x12,
  // 0x34, 0x56 and any top byte is dropped.
  std::vector<png_byte> bytes(rgb.size() * 3);
  for (size_t i = 0; i < rgb.size(); ++i) {
    bytes[3 * i] = static_cast<png_byte>(rgb[i] >> 16);
    bytes[3 * i + 1] = static_cast<png_byte>(rgb[i] >> 8);
    bytes[3 * i + 2] = static_cast<png_byte>(rgb[i]);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // The rows point into bytes, which must outlive EncodePng; row y starts at y * width * 3, e.g.
  // row 2 of a 10-wide picture at byte 60.
  for (int y = 0; y < height; ++y) rows[y] = bytes.data() + static_cast<size_t>(y) * width * 3;

  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    *error = std::strerror(errno);
    return false;
  }
  const bool encoded = EncodePng(file, width, height, rows);
  // The file is closed whatever the encoding did; a failing close can mean buffered data never
  // reached the disk, so it counts as a failed write too.
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (!encoded || !closed) {
    *error = "could not write the picture";
    // The error_code form keeps a failed removal from throwing and from replacing the message
    // already set.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // On success the rename replaces any existing picture at path.
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    *error = ec.message();
    // ec is reused by the removal, but the rename's message was already copied into *error.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}
