// SPDX-License-Identifier: GPL-3.0-or-later
// Per-frame sampling of keyboard and mouse into counters of consecutive down frames.
#pragma once

#include <cstdint>

#include "core/key_bindings.h"

extern int32_t HeldCounters[256];

struct MouseCounterSet {
  int32_t left, right;
};
extern MouseCounterSet MouseCounters;

// Also hands the pad the keys currently bound to its controls' actions.
void SampleKeyboard(int32_t* counters);

void SampleMouse();

// Pressed: down since the previous sample (counter exactly 1). Held: counter not 0.
inline bool KeyPressed(int scan_code) {
  return scan_code >= 0 && scan_code < 256 && HeldCounters[scan_code] == 1;
}
inline bool KeyHeld(int scan_code) {
  return scan_code >= 0 && scan_code < 256 && HeldCounters[scan_code] != 0;
}
// By action slot (ActionSlot), through KeyBindings.
bool ActionPressed(int slot);
bool ActionHeld(int slot);
// The lowest scan code pressed in this frame, or -1; skip_escape leaves code 1 out.
int FirstPressedKey(bool skip_escape);
