// SPDX-License-Identifier: GPL-3.0-or-later
// A .ghp picture as damage might leave it: truncated, bit-flipped, another format. The kit
// must give -1 for what it cannot read (and ignore that handle everywhere) or a picture it
// can draw whole and in pieces; never a crash.
#include <cstdint>

#include "fuzz_support.h"
#include "platform/kit.h"

namespace {

const char* const kPath = "Fuzz.ghp";  // an extension that names no format, as the game's

void DrawEverywhere(int handle) {
  KitDrawImage(0, 0, handle, 1);
  KitDrawImage(-5, 470, handle, 0);
  KitDrawImageRect(10, 10, 3, 2, 40, 40, handle, 1, 0);
  KitDrawImageRect(600, 440, -8, -8, 64, 64, handle, 1, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  fuzz::StartHeadlessKit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Loaded pictures stay until the kit ends; a long run starts it afresh now and then.
  fuzz::RecycleKit(200);
  fuzz::WriteInput(kPath, data, size);
  KitClearScreen();

  const int whole = KitLoadImage(kPath);
  int w = -1, h = -1;
  if (whole < 0) {
    FUZZ_CHECK(whole == -1);
    FUZZ_CHECK(KitImageSize(whole, &w, &h) == -1);
  } else {
    FUZZ_CHECK(KitImageSize(whole, &w, &h) == 0);
    FUZZ_CHECK(w > 0 && h > 0);
  }
  DrawEverywhere(whole);

  // Cut as the game cuts its sheets: row by row into equal pieces.
  int pieces[6];
  const int cut = KitLoadDividedImage(kPath, 6, 3, 2, 4, 4, pieces);
  for (int piece : pieces) {
    if (cut != 0) {
      FUZZ_CHECK(piece == -1);
    } else {
      int pw = 0, ph = 0;
      FUZZ_CHECK(KitImageSize(piece, &pw, &ph) == 0 && pw == 4 && ph == 4);
    }
    DrawEverywhere(piece);
  }
  // A cut that succeeds from a picture that failed whole (or the reverse) would mean the
  // same bytes read two ways.
  if (cut == 0) FUZZ_CHECK(whole >= 0 && w >= 12 && h >= 8);

  KitFlip();
  (void)KitReadPixel(0, 0);
  return 0;
}
