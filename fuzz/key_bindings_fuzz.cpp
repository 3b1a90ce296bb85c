// KeyConfig.dat as a player might leave it. Every binding indexes the 256 key counters, so
// each must lie in 0..255 whatever the file holds; a binding the file holds in that range
// loads as written, and a file of any other length gives the defaults.
#include <cstdint>

#include "fuzz_support.h"
#include "menus/key_bindings.h"
#include "shell/file_io.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  SetDefaultBindings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(KeyConfigPath, data, size);
  for (int i = 0; i < ACTION_COUNT; ++i) KeyBindings[i] = -1;
  LoadKeyBindings();
  for (int i = 0; i < ACTION_COUNT; ++i) {
    FUZZ_CHECK(KeyBindings[i] >= 0 && KeyBindings[i] <= 255);
    // The key configuration screen names every bound key through this index.
    const int name = KeyNameIndex(KeyBindings[i]);
    FUZZ_CHECK(name >= 0 && name <= KEY_NAME_UNBINDABLE);
    if (size == 4 * ACTION_COUNT) {
      const int32_t stored = ReadLE32(data + 4 * i);
      if (stored >= 0 && stored <= 255) FUZZ_CHECK(KeyBindings[i] == stored);
    } else {
      FUZZ_CHECK(KeyBindings[i] == DefaultBindings[i]);
    }
  }
  return 0;
}
