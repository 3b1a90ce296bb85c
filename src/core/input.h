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

// Also hands the pad the keys bound to its controls' actions (PadBindings): the menu
// actions' (in the stage editor, which reads both groups, the game actions' too).
void SampleKeyboard(int32_t* counters);
// The play frame's sample: the pad presses the keys of its controls' game actions only.
void SamplePlayKeyboard(int32_t* counters);

// Besides its action's key each control presses a code of its own outside the stage editor,
// PAD_CONTROL_FIRST_CODE + its KitPadControl: a code no keyboard sends and no action can be
// bound to, so that the game sees which control went down (the pad page of the key
// configuration) and a recording keeps it as a key.
constexpr int PAD_CONTROL_FIRST_CODE = 240;
static_assert(PAD_CONTROL_FIRST_CODE + KIT_PAD_CONTROL_COUNT <= 256);
// The lowest control pressed in this frame (its code's counter is 1), or -1.
int PadControlPressed();

// The name of what the player presses for the action: the first pad control standing for
// it, as printed on the pad used last, while the pad was used last; otherwise the bound
// key's name. "" when nothing is bound.
const char* ActionControlName(int slot);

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
