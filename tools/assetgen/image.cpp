// SPDX-License-Identifier: GPL-3.0-or-later
#include "image.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ag {

Color Hex(uint32_t rgb, int alpha) {
  // Splits a 0xRRGGBB value into its three bytes. For example, 0x123456 gives r 18, g 52 and b 86.
  return Color(int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255), alpha);
}

// Rounds to the nearest integer and then clamps, so 255.6 becomes 255 and -3 becomes 0.
static uint8_t Clamp8(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// Interpolates each channel linearly, alpha included. t 0 returns a and t 1 returns b. A t outside
// that range extrapolates and is then clamped per channel.
Color Mix(Color a, Color b, double t) {
  Color c;
  c.r = Clamp8(a.r + (b.r - a.r) * t);
  c.g = Clamp8(a.g + (b.g - a.g) * t);
  c.b = Clamp8(a.b + (b.b - a.b) * t);
  c.a = Clamp8(a.a + (b.a - a.a) * t);
  return c;
}

// Scales only the colour channels and keeps alpha, so factors below 1 darken. For example, 200 ×
// 0.8 gives 160.
Color Shade(Color c, double f) {
  return Color(Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a);
}

Color WithAlpha(Color c, int a) {
  c.a = uint8_t(std::clamp(a, 0, 255));
  return c;
}

// Performs source-over compositing. Pixels off the image and fully transparent sources are
// ignored. An opaque source, or a transparent destination, is simply copied. Otherwise each
// channel is weighted by its alpha and divided by the result alpha oa. Half-transparent paint over
// an opaque pixel gives oa 1 and roughly an even mix.
void Image::Blend(int x, int y, Color s) {
  if (!In(x, y) || s.a == 0) return;
  Color& d = px[size_t(y) * w + x];
  if (s.a == 255 || d.a == 0) {
    d = s;
    return;
  }
  double sa = s.a / 255.0, da = d.a / 255.0;
  double oa = sa + da * (1 - sa);
  auto ch = [&](uint8_t sc, uint8_t dc) { return Clamp8((sc * sa + dc * da * (1 - sa)) / oa); };
  d = Color(ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), Clamp8(oa * 255));
}

void Image::Fill(Color c) { std::fill(px.begin(), px.end(), c); }

void Image::FillRect(int x, int y, int ww, int hh, Color c) {
  for (int j = y; j < y + hh; ++j)
    for (int i = x; i < x + ww; ++i) Blend(i, j, c);
}

// Unlike FillRect, which composites with Blend, SetRect writes each pixel with Set.
void Image::SetRect(int x, int y, int ww, int hh, Color c) {
  for (int j = y; j < y + hh; ++j)
    for (int i = x; i < x + ww; ++i) Set(i, j, c);
}

void Image::Frame(int x, int y, int ww, int hh, Color c) {
  HLine(x, x + ww - 1, y, c);
  HLine(x, x + ww - 1, y + hh - 1, c);
  // The side columns skip the first and last rows so that the corners are blended only once. With
  // a height of 2 or less there are no side rows to draw.
  if (hh > 2) {
    VLine(x, y + 1, y + hh - 2, c);
    VLine(x + ww - 1, y + 1, y + hh - 2, c);
  }
}

void Image::HLine(int x0, int x1, int y, Color c) {
  if (x0 > x1) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) Blend(x, y, c);
}

void Image::VLine(int x, int y0, int y1, Color c) {
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) Blend(x, y, c);
}

void Image::Line(int x0, int y0, int x1, int y1, Color c) {
  // Draws a Bresenham line. err tracks the error for both axes, with dy stored negative, and each
  // step moves x, y or both. Both endpoints are drawn.
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Blend(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Image::FillEllipse(double cx, double cy, double rx, double ry, Color c) {
  // Any pixel whose centre falls inside the ellipse is filled. A non-positive radius draws
  // nothing. For example, cx 15 and rx 12 scan columns 3 to 27.
  if (rx <= 0 || ry <= 0) return;
  int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
  int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Blend(x, y, c);
    }
}

void Image::Ring(double cx, double cy, double r0, double r1, Color c) {
  int x0 = int(std::floor(cx - r1)), x1 = int(std::ceil(cx + r1));
  int y0 = int(std::floor(cy - r1)), y1 = int(std::ceil(cy + r1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Fills the pixels whose centre distance d lies in the closed range r0 to r1.
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d >= r0 && d <= r1) Blend(x, y, c);
    }
}

void Image::FillRoundRect(int x, int y, int ww, int hh, int r, Color c) {
  for (int j = 0; j < hh; ++j)
    for (int i = 0; i < ww; ++i) {
      // cx and cy are how far a pixel lies into a corner zone of width r, and they are 0 outside
      // it. Only pixels in a corner are tested against the radius. With r 3, pixel (0, 0) gives
      // 2.5² + 2.5² = 12.5 > 9 and is skipped, while (1, 1) gives 4.5 and is kept.
      int cx = i < r ? r - i : (i >= ww - r ? i - (ww - r - 1) : 0);
      int cy = j < r ? r - j : (j >= hh - r ? j - (hh - r - 1) : 0);
      if (cx && cy) {
        double dx = cx - 0.5, dy = cy - 0.5;
        if (dx * dx + dy * dy > r * r) continue;
      }
      Blend(x + i, y + j, c);
    }
}

void Image::VGradient(int x, int y, int ww, int hh, Color top, Color bottom) {
  for (int j = 0; j < hh; ++j) {
    // With a single row the gradient uses the top colour, which avoids dividing by zero.
    Color c = Mix(top, bottom, hh > 1 ? double(j) / (hh - 1) : 0);
    for (int i = 0; i < ww; ++i) Blend(x + i, y + j, c);
  }
}

// Fills by scanlines at each pixel row's centre, using the even-odd rule. An edge counts when one
// end is at or below sy and the other above it, so shared vertices count once and horizontal edges
// never do. With fewer than three points nothing is drawn.
void Image::FillPoly(const std::vector<std::pair<double, double>>& pts, Color c) {
  if (pts.size() < 3) return;
  double miny = 1e9, maxy = -1e9;
  for (auto& p : pts) miny = std::min(miny, p.second), maxy = std::max(maxy, p.second);
  for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y) {
    double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      auto a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
        xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) Blend(x, y, c);
  }
}

void Image::Blit(const Image& src, int sx, int sy, int ww, int hh, int dx, int dy, bool mirror) {
  for (int j = 0; j < hh; ++j)
    for (int i = 0; i < ww; ++i) {
      // Mirroring reverses the columns within the source rectangle only. Because Blend is used,
      // transparent source pixels leave the destination unchanged.
      int si = mirror ? sx + ww - 1 - i : sx + i;
      Blend(dx + i, dy + j, src.Get(si, sy + j));
    }
}

// Replaces the destination pixels, alpha included, instead of compositing them.
void Image::Copy(const Image& src, int sx, int sy, int ww, int hh, int dx, int dy) {
  for (int j = 0; j < hh; ++j)
    for (int i = 0; i < ww; ++i) Set(dx + i, dy + j, src.Get(sx + i, sy + j));
}

Image Image::Sub(int x, int y, int ww, int hh) const {
  Image out(ww, hh);
  out.Copy(*this, x, y, ww, hh, 0, 0);
  return out;
}

Image Image::Mirrored() const {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(w - 1 - x, y, Get(x, y));
  return out;
}

void Image::Outline(Color c, int x, int y, int ww, int hh) {
  // A negative width or height extends the region to the image edge. For example, Outline(c)
  // covers the whole image.
  if (ww < 0) ww = w - x;
  if (hh < 0) hh = h - y;
  // Marks are collected first and written in a second pass, so new outline pixels never count as
  // opaque neighbours and the outline stays one pixel thick. A pixel below alpha 128 is marked
  // when one of its four direct neighbours inside the region is at 128 or above.
  std::vector<uint8_t> mark(size_t(ww) * hh, 0);
  for (int j = 0; j < hh; ++j)
    for (int i = 0; i < ww; ++i) {
      if (Get(x + i, y + j).a >= 128) continue;
      bool near = false;
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& o : d) {
        int ni = i + o[0], nj = j + o[1];
        if (ni < 0 || nj < 0 || ni >= ww || nj >= hh) continue;
        if (Get(x + ni, y + nj).a >= 128) near = true;
      }
      if (near) mark[size_t(j) * ww + i] = 1;
    }
  for (int j = 0; j < hh; ++j)
    for (int i = 0; i < ww; ++i)
      if (mark[size_t(j) * ww + i]) Set(x + i, y + j, c);
}

// Fully transparent pixels are skipped, and every pixel keeps its alpha. Only the colour channels
// move toward c by amount.
void Image::Tint(Color c, double amount) {
  for (auto& p : px)
    if (p.a) {
      uint8_t a = p.a;
      p = Mix(p, c, amount);
      p.a = a;
    }
}

namespace {
void PngWrite(png_structp png, png_bytep data, png_size_t len) {
  // libpng calls this for each chunk of output, and it appends the bytes to the vector registered
  // through png_set_write_fn.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
void PngFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> EncodePng(const Image& img) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here. The structs are then freed and an empty vector is
  // returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  // Each row is packed as 8-bit RGBA and written as soon as it is filled, so only one row buffer
  // is needed.
  std::vector<uint8_t> row(size_t(img.w) * 4);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      Color c = img.px[size_t(y) * img.w + x];
      if (c.a == 0) c = Color(0, 0, 0, 0);  // canonical transparent pixels
      row[size_t(x) * 4 + 0] = c.r;
      row[size_t(x) * 4 + 1] = c.g;
      row[size_t(x) * 4 + 2] = c.b;
      row[size_t(x) * 4 + 3] = c.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& data, std::string* err) {
  // The data goes first to a temporary file whose name includes the process id, and then it is
  // renamed over path. This way path is replaced only after the whole write has succeeded. Every
  // failure removes the temporary file, sets *err and returns false.
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    *err = "cannot create " + tmp + ": " + std::strerror(errno);
    return false;
  }
  bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // The call comes before && so that fflush and fclose always run, even after an earlier failure,
  // and the file is always closed.
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    *err = "cannot write " + tmp + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    *err = "cannot rename " + tmp + " to " + path + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool MakeDirs(const std::string& path, std::string* err) {
  std::string cur;
  // Creates each prefix of path at every slash and at the end, for example "a" and then "a/b". An
  // empty prefix and "/" are skipped. An existing entry is accepted only if stat confirms that it
  // is a directory.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!cur.empty() && cur != "/") {
        if (mkdir(cur.c_str(), 0777) != 0 && errno != EEXIST) {
          *err = "cannot create directory " + cur + ": " + std::strerror(errno);
          return false;
        }
        struct stat st;
        if (stat(cur.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
          *err = cur + " is not a directory";
          return false;
        }
      }
    }
    if (i < path.size()) cur += path[i];
  }
  return true;
}

}  // namespace ag
