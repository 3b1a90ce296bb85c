// SPDX-License-Identifier: GPL-3.0-or-later
// KeyConfig.dat as a player might leave it. Every binding indexes the 256 key counters, so
// each must lie in 0..255 whatever the file holds; the file loads whole as written or not
// at all (every default), never as a mix.
#include <cstdint>

#include "fuzz_support.h"
#include "core/key_bindings.h"
#include "platform/file_io.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(KeyConfigPath, data, size);
  for (int i = 0; i < ACTION_COUNT; ++i) KeyBindings[i] = -1;
  LoadKeyBindings();
  bool as_written = size == 4 * ACTION_COUNT;
  bool as_defaults = true;
  for (int i = 0; i < ACTION_COUNT; ++i) {
    FUZZ_CHECK(KeyBindings[i] >= 0 && KeyBindings[i] <= 255);
    // The key configuration screen names every bound key through this index.
    const int name = KeyNameIndex(KeyBindings[i]);
    FUZZ_CHECK(name >= 0 && name <= KEY_NAME_UNBINDABLE);
    if (as_written) as_written = KeyBindings[i] == ReadLE32(data + 4 * i);
    as_defaults = as_defaults && KeyBindings[i] == DefaultBindings[i];
  }
  FUZZ_CHECK(as_written || as_defaults);
  return 0;
}
