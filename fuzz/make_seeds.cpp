// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed pictures and sounds of the fuzz targets: small, valid files made by the
// asset generator's own encoders, so that mutations start from what the game really reads.
// Usage: fuzz_make_seeds OUTDIR  (writes OUTDIR/picture/* and OUTDIR/sound/*)
#include <cstdio>
#include <string>
#include <vector>

#include "audio.h"
#include "image.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& data) {
  std::string err;
  if (ag::WriteFileAtomic(path, data, &err)) return true;
  std::fprintf(stderr, "fuzz_make_seeds: %s\n", err.c_str());
  return false;
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> data, size_t keep) {
  if (data.size() > keep) data.resize(keep);
  return data;
}

ag::Image Sprite(int w, int h) {
  ag::Image img(w, h);
  img.Fill(ag::Hex(0x203050, 0));
  img.FillCircle(w / 2.0, h / 2.0, w / 3.0, ag::Hex(0xe0a030));
  img.Frame(0, 0, w, h, ag::Hex(0x101010));
  return img;
}

ag::Buffer Blip(double seconds) {
  ag::Buffer b;
  ag::Inst in;
  ag::Note(b, 0.0, seconds, 72, in);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_seeds OUTDIR\n");
    return 2;
  }
  const std::string out = argv[1];
  std::string err;
  if (!ag::MakeDirs(out + "/picture", &err) || !ag::MakeDirs(out + "/sound", &err)) {
    std::fprintf(stderr, "fuzz_make_seeds: %s\n", err.c_str());
    return 1;
  }
  const std::vector<uint8_t> png = ag::EncodePng(Sprite(12, 8));
  const std::vector<uint8_t> wav = ag::EncodeWav(Blip(0.02));
  const std::vector<uint8_t> ogg = ag::EncodeOggVorbis(Blip(0.05), 7, 0.1f);
  const bool ok = Write(out + "/picture/sprite.png", png) &&
                  Write(out + "/picture/tiny.png", ag::EncodePng(Sprite(1, 1))) &&
                  Write(out + "/picture/truncated.png", Truncated(png, png.size() / 2)) &&
                  Write(out + "/sound/blip.wav", wav) &&
                  Write(out + "/sound/truncated.wav", Truncated(wav, wav.size() / 2)) &&
                  Write(out + "/sound/blip.ogg", ogg) &&
                  Write(out + "/sound/truncated.ogg", Truncated(ogg, ogg.size() / 2));
  return ok ? 0 : 1;
}
