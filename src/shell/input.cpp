/*
 * Counts, for every key code and both mouse buttons, how many frames in a row each has been down;
 * the Sample calls refresh the counters once a frame and the queries read them, a count of 1
 * marking the frame it went down.
 */
#include "shell/input.h"

#include "kit/kit.h"
#include "menus/key_bindings.h"

int32_t HeldCounters[256];
MouseCounterSet MouseCounters;

void SampleKeyboard(int32_t* counters) {
  unsigned char keys[256];
  KitReadKeyboard(keys);
  // Only a reading of exactly 1 counts as down; any other value resets the counter to 0.
  for (int i = 0; i < 256; i++) counters[i] = keys[i] == 1 ? counters[i] + 1 : 0;
}

void SampleMouse() {
  // Two separate reads, one per button.
  MouseCounters.left = (KitReadMouseButtons() & 1) ? MouseCounters.left + 1 : 0;
  MouseCounters.right = (KitReadMouseButtons() & 2) ? MouseCounters.right + 1 : 0;
}

bool ActionPressed(int slot) {
  return slot >= 0 && slot < ACTION_COUNT && KeyPressed(KeyBindings[slot]);
}

bool ActionHeld(int slot) { return slot >= 0 && slot < ACTION_COUNT && KeyHeld(KeyBindings[slot]); }

// Returns the lowest code newly down this frame, with code 1 passed over when skip_escape is set;
// -1 when none.
int FirstPressedKey(bool skip_escape) {
  for (int i = 0; i < 256; i++) {
    if (skip_escape && i == 1) continue;
    if (HeldCounters[i] == 1) return i;
  }
  return -1;
}
