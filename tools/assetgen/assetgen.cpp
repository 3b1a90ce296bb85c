// SPDX-License-Identifier: GPL-3.0-or-later
#include "assetgen.h"

#include <functional>
#include <thread>

#include "audio.h"
#include "core/asset_names.h"
#include "image.h"
#include "screens.h"
#include "sounds.h"
#include "sprites.h"

namespace ag {

namespace {
// Pairs an output file name with a callable that builds its image; the callable runs only when
// GenerateAll writes that file, so listing names never draws anything.
struct PictureAsset {
  const char* file;
  std::function<Image()> make;
};

// Every picture of the game's list, each with the code that draws it.
const std::vector<PictureAsset>& Pictures() {
  // A function-local static, built on the first call and then shared, so PictureFiles and
  // GenerateAll see the same names in the same order. Each tutorial page index 0..11 appears
  // twice, once with false and once with true, under two different file names.
  static const std::vector<PictureAsset> list = {
      {PictureFileNames[PICTURE_TITLE], MakeTitle},
      {PictureFileNames[PICTURE_CHAR], MakeCharSheet},
      {PictureFileNames[PICTURE_MAP], MakeMapSheet},
      {PictureFileNames[PICTURE_ENEMY], MakeEnemySheet},
      {PictureFileNames[PICTURE_MENU], MakeMenuPanel},
      {PictureFileNames[PICTURE_CONFIG], MakeConfigPanel},
      {PictureFileNames[PICTURE_CURSOL], MakeCursor},
      {PictureFileNames[PICTURE_NUM], MakeDigits},
      {PictureFileNames[PICTURE_OVER], MakeOverBanners},
      {PictureFileNames[PICTURE_TUTORIAL_01], [] { return MakeTutorialPage(0, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_02], [] { return MakeTutorialPage(1, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_03], [] { return MakeTutorialPage(2, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_04], [] { return MakeTutorialPage(3, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_05], [] { return MakeTutorialPage(4, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_06], [] { return MakeTutorialPage(5, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_07], [] { return MakeTutorialPage(6, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_08], [] { return MakeTutorialPage(7, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_09], [] { return MakeTutorialPage(8, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_10], [] { return MakeTutorialPage(9, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_11], [] { return MakeTutorialPage(10, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_12], [] { return MakeTutorialPage(11, false); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_01], [] { return MakeTutorialPage(0, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_02], [] { return MakeTutorialPage(1, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_03], [] { return MakeTutorialPage(2, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_04], [] { return MakeTutorialPage(3, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_05], [] { return MakeTutorialPage(4, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_06], [] { return MakeTutorialPage(5, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_07], [] { return MakeTutorialPage(6, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_08], [] { return MakeTutorialPage(7, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_09], [] { return MakeTutorialPage(8, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_10], [] { return MakeTutorialPage(9, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_11], [] { return MakeTutorialPage(10, true); }},
      {PictureFileNames[PICTURE_TUTORIAL_EN_12], [] { return MakeTutorialPage(11, true); }},
      {PictureFileNames[PICTURE_ICON], MakeIcon},
  };
  return list;
}

// Folder names under outdir. GenerateAll creates all three, but only the first two receive files.
const char kPictureDir[] = "画像";
const char kSoundDir[] = "音楽";
const char kSaveDir[] = "セーブデータ";
}  // namespace

// Reads the names from the same list GenerateAll walks, in the same order, without calling any
// make function.
std::vector<std::string> PictureFiles() {
  std::vector<std::string> out;
  for (const auto& p : Pictures()) out.push_back(p.file);
  return out;
}

// Takes the names from SoundCatalogue without rendering any sound.
std::vector<std::string> SoundFiles() {
  std::vector<std::string> out;
  for (const auto& s : SoundCatalogue()) out.push_back(s.file);
  return out;
}

bool GenerateAll(const std::string& outdir, std::string* err) {
  std::string pics = outdir + "/" + kPictureDir, snds = outdir + "/" + kSoundDir;
  // All three folders are created before the sound thread starts; if one fails, MakeDirs has set
  // *err and the function returns with no file written.
  if (!MakeDirs(pics, err) || !MakeDirs(snds, err) || !MakeDirs(outdir + "/" + kSaveDir, err))
    return false;
  // Sounds on a second thread, pictures on this one.
  std::string sound_err;
  bool sound_ok = true;
  // The lambda captures by reference. sound_err and sound_ok are read only after join, and the
  // picture loop writes only *err, so the two threads never share an error string. The thread
  // stops at its first failing sound.
  std::thread sounds([&] {
    // Only Ogg files use a serial number, each taking the next value counting up from this start;
    // WAV files leave the counter unchanged.
    int serial = 0x5a4c0001;
    for (const auto& s : SoundCatalogue()) {
      Buffer b = s.make();
      std::vector<uint8_t> data = s.ogg ? EncodeOggVorbis(b, serial++, 0.35f) : EncodeWav(b);
      if (data.empty()) {
        sound_err = "cannot encode " + s.file;
        sound_ok = false;
        return;
      }
      if (!WriteFileAtomic(snds + "/" + s.file, data, &sound_err)) {
        sound_ok = false;
        return;
      }
    }
  });
  bool ok = true;
  // Stops at the first picture that cannot be encoded or written, but still falls through to the
  // join below.
  for (const auto& p : Pictures()) {
    Image img = p.make();
    std::vector<uint8_t> png = EncodePng(img);
    if (png.empty()) {
      *err = std::string("cannot encode ") + p.file;
      ok = false;
      break;
    }
    if (!WriteFileAtomic(pics + "/" + p.file, png, err)) {
      ok = false;
      break;
    }
  }
  // The join must happen on every path: destroying a joinable std::thread calls std::terminate,
  // and sound_ok is not final until the thread ends.
  sounds.join();
  // A picture error takes precedence. A sound error is reported only when every picture was
  // written.
  if (ok && !sound_ok) {
    *err = sound_err;
    ok = false;
  }
  return ok;
}

Image DesktopIcon(int size) {
  const Image icon = MakeIcon();
  // The scale is an integer taken from the width alone and used for both axes. For example, a
  // 32-pixel icon at size 128 gives factor 4, so output pixel (5, 9) copies icon pixel (1, 2).
  const int factor = size / icon.w;
  Image out(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) out.Set(x, y, icon.Get(x / factor, y / factor));
  return out;
}

bool WriteDesktopIcons(const std::string& outdir, std::string* err) {
  // Handles the sizes in order and returns at the first failure, so the folders for the sizes
  // before it stay written.
  for (int size : kDesktopIconSizes) {
    const std::string folder =
        outdir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::vector<uint8_t> png = EncodePng(DesktopIcon(size));
    if (png.empty()) {
      *err = "cannot encode the " + std::to_string(size) + " pixel icon";
      return false;
    }
    if (!MakeDirs(folder, err) || !WriteFileAtomic(folder + "/zelvane.png", png, err)) return false;
  }
  return true;
}

}  // namespace ag
