// SPDX-License-Identifier: GPL-3.0-or-later
// A .snd sound as damage might leave it: truncated, bit-flipped, another format, a header
// that claims a giant chunk or length. The kit must give -1 (cheaply), or a sound that plays
// (perhaps silence) and ends when its length says; never a crash.
#include <algorithm>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/kit.h"
#include "platform/kit_testing.h"

namespace {

const char* const kPath = "Fuzz.snd";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  fuzz::StartHeadlessKit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The kit holds a fixed number of sounds until it ends: start it afresh well before that.
  fuzz::RecycleKit(48);
  fuzz::WriteInput(kPath, data, size);

  const int handle = KitLoadSound(kPath, 3);
  FUZZ_CHECK(handle >= -1);
  KitSetSoundVolume(180, handle);
  const int length = KitSoundLengthFrames(handle);
  FUZZ_CHECK(length >= 0);

  KitPlaySound(handle, KIT_PLAY_ONCE, 1);
  const int playing = KitIsSoundPlaying(handle);
  FUZZ_CHECK(playing == 0 || playing == 1);
  // Nothing can sound that has no length: a failed load or a sound of silence.
  if (length == 0) FUZZ_CHECK(playing == 0);
  if (handle == -1) FUZZ_CHECK(KitSoundBufferPosition(handle, 0) == -1);

  // Let it run a little on the frame clock; a short sound must have ended by its length.
  const int frames = std::min(length + 1, 8);
  for (int i = 0; i < frames; ++i) KitFlip();
  if (length < frames) FUZZ_CHECK(KitIsSoundPlaying(handle) == 0);

  // Decoded as the window's device would have it: from the start, then every buffer from
  // the start again, so the one that played first goes back.
  static int16_t out[2 * 4 * 735];
  KitPlaySound(handle, KIT_PLAY_ONCE, 1);
  KitSoundMix(out, 4 * 735);
  for (int i = 0; i < 3; ++i) KitPlaySound(handle, KIT_PLAY_ONCE, 1);
  KitSoundMix(out, 100);

  // The other uses the game makes of a sound.
  KitPlaySound(handle, KIT_PLAY_LOOP, 0);
  KitFlip();
  KitStopSound(handle);
  KitRewindSound(handle);
  KitPlaySound(handle, KIT_PLAY_ONCE, 0);
  KitStopSound(handle);
  FUZZ_CHECK(KitIsSoundPlaying(handle) == 0);
  return 0;
}
