// SPDX-License-Identifier: GPL-3.0-or-later
// Zelvane asset generator: a small RGBA canvas with pixel-art drawing helpers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ag {

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(int rr, int gg, int bb, int aa = 255)
      : r(uint8_t(rr)), g(uint8_t(gg)), b(uint8_t(bb)), a(uint8_t(aa)) {}
  bool operator==(const Color&) const = default;
};

Color Hex(uint32_t rgb, int alpha = 255);
Color Mix(Color a, Color b, double t);  // t 0 -> a, 1 -> b (alpha mixed too)
Color Shade(Color c, double f);         // multiply rgb by f (clamped)
Color WithAlpha(Color c, int a);

struct Image {
  int w = 0, h = 0;
  std::vector<Color> px;
  Image() = default;
  Image(int ww, int hh) : w(ww), h(hh), px(size_t(ww) * hh) {}
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Color Get(int x, int y) const { return In(x, y) ? px[size_t(y) * w + x] : Color(); }
  void Set(int x, int y, Color c) {
    if (In(x, y)) px[size_t(y) * w + x] = c;
  }
  void Blend(int x, int y, Color c);  // source-over
  void Fill(Color c);
  void FillRect(int x, int y, int ww, int hh, Color c);  // blended
  void SetRect(int x, int y, int ww, int hh, Color c);   // replaced
  void Frame(int x, int y, int ww, int hh, Color c);     // 1px outline, blended
  void HLine(int x0, int x1, int y, Color c);
  void VLine(int x, int y0, int y1, Color c);
  void Line(int x0, int y0, int x1, int y1, Color c);
  void FillEllipse(double cx, double cy, double rx, double ry, Color c);
  void FillCircle(double cx, double cy, double r, Color c) { FillEllipse(cx, cy, r, r, c); }
  void Ring(double cx, double cy, double r0, double r1, Color c);
  void FillRoundRect(int x, int y, int ww, int hh, int radius, Color c);
  void VGradient(int x, int y, int ww, int hh, Color top, Color bottom);
  void FillPoly(const std::vector<std::pair<double, double>>& pts, Color c);
  // Copy a rectangle of src with source-over blending; mirror flips it horizontally.
  void Blit(const Image& src, int sx, int sy, int ww, int hh, int dx, int dy, bool mirror = false);
  void BlitAll(const Image& src, int dx, int dy) { Blit(src, 0, 0, src.w, src.h, dx, dy); }
  // Replace pixels (including alpha) of a rectangle.
  void Copy(const Image& src, int sx, int sy, int ww, int hh, int dx, int dy);
  Image Sub(int x, int y, int ww, int hh) const;
  Image Mirrored() const;
  // Adds a 1-pixel outline (4-neighbourhood) around every opaque pixel of the region.
  void Outline(Color c, int x = 0, int y = 0, int ww = -1, int hh = -1);
  // Darkens/brightens opaque pixels: used for simple shading passes.
  void Tint(Color c, double amount);
};

// PNG (RGBA, no time or text chunks) into memory.
std::vector<uint8_t> EncodePng(const Image& img);

// Deterministic small PRNG.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int Int(int n) { return int(Next() % uint32_t(n)); }
  double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
};

// Write bytes to path atomically (temp file + rename). Returns false with a message on failure.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& data, std::string* err);
bool MakeDirs(const std::string& path, std::string* err);

}  // namespace ag
