// SPDX-License-Identifier: GPL-3.0-or-later
// PadConfig.dat as a player might leave it. Every action a control stands for indexes the
// key bindings, so each must be an action of its own group or none; the file loads whole as
// written or not at all (every default), and every action keeps a control.
#include <cstdint>

#include "fuzz_support.h"
#include "core/key_bindings.h"
#include "platform/file_io.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(PadConfigPath, data, size);
  for (auto& control : PadBindings) control[GROUP_MENU] = control[GROUP_GAME] = ACTION_COUNT;
  LoadPadBindings();
  bool as_written = size == static_cast<size_t>(4 * int(KIT_PAD_CONTROL_COUNT) * int(GROUP_COUNT));
  bool as_defaults = true;
  bool covered[ACTION_COUNT] = {};
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
    for (int group = 0; group < GROUP_COUNT; ++group) {
      const int32_t slot = PadBindings[control][group];
      FUZZ_CHECK(slot == PAD_NO_ACTION ||
                 (slot >= 0 && slot < ACTION_COUNT && GroupOfAction(slot) == group));
      if (slot != PAD_NO_ACTION) covered[slot] = true;
      if (as_written) as_written = slot == ReadLE32(data + 4 * (GROUP_COUNT * control + group));
      as_defaults = as_defaults && slot == DefaultPadBindings[control][group];
    }
  }
  for (bool c : covered) FUZZ_CHECK(c);
  FUZZ_CHECK(as_written || as_defaults);
  return 0;
}
