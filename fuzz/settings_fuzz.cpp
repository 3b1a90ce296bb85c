// SPDX-License-Identifier: GPL-3.0-or-later
// zelvane.ini as a player might leave it: any bytes, any length. A good text loads as it
// reads and writes back to the same settings; a bad one gives every default, never a mix,
// and no value the window code would have to guard against.
#include <cstdint>

#include "fuzz_support.h"
#include "core/settings.h"
#include "platform/game_paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(SettingsFileName, data, size);
  const GameSettings loaded = ReadSettings();
  FUZZ_CHECK(loaded.fullscreen == 0 || loaded.fullscreen == 1);
  FUZZ_CHECK(loaded.scale >= 0 && loaded.scale <= MAX_WINDOW_SCALE);
  FUZZ_CHECK(loaded.lang >= -1 && loaded.lang <= 1);
  FUZZ_CHECK(loaded.assist == 0 || loaded.assist == 1);
  FUZZ_CHECK(loaded.music_volume >= 0 && loaded.music_volume <= MAX_VOLUME);
  FUZZ_CHECK(loaded.effects_volume >= 0 && loaded.effects_volume <= MAX_VOLUME);
  FUZZ_CHECK(loaded.speed >= MIN_GAME_SPEED && loaded.speed <= MAX_GAME_SPEED &&
             loaded.speed % 10 == 0);

  GameSettings parsed;
  const bool good =
      ParseSettings(reinterpret_cast<const char*>(data), static_cast<long>(size), &parsed);
  FUZZ_CHECK(loaded == (good ? parsed : GameSettings{}));

  char text[1024];
  const int length = FormatSettings(loaded, text, sizeof text);
  FUZZ_CHECK(length > 0);
  GameSettings again;
  FUZZ_CHECK(ParseSettings(text, length, &again) && again == loaded);
  return 0;
}
