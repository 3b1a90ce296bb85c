// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/input.h"

#include "platform/kit.h"
#include "core/key_bindings.h"

int32_t HeldCounters[256];
MouseCounterSet MouseCounters;

namespace {

// Which action slots each pad control presses (Xbox naming). The pad presses the keys bound
// to them, so a player who rebinds a key keeps the pad working.
constexpr int kNoSlot = -1;
constexpr int PadLayout[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES] = {
    {KEY_JUMP, KEY_OK},           // A
    {KEY_CANCEL, kNoSlot},        // B
    {KEY_ITEM_USE, kNoSlot},      // X
    {KEY_ITEM_PICK, kNoSlot},     // Y
    {KEY_GIVE_UP, kNoSlot},       // Back
    {KEY_OPTION, kNoSlot},        // Start
    {KEY_MAP_CHANGE, kNoSlot},    // LB
    {KEY_MAP_CHANGE, kNoSlot},    // RB
    {KEY_UP, KEY_ITEM_PICK},      // up: D-pad or left stick
    {KEY_DOWN, KEY_CROUCH},       // down
    {KEY_LEFT, KEY_MOVE_LEFT},    // left
    {KEY_RIGHT, KEY_MOVE_RIGHT},  // right
};

void HandPadBindingsToKit() {
  int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES];
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; control++) {
    for (int i = 0; i < KIT_PAD_CODES; i++) {
      const int slot = PadLayout[control][i];
      const int code = slot == kNoSlot ? 0 : KeyBindings[slot];
      // Only keys the key configuration could bind: a damaged binding never makes the pad
      // press Escape.
      codes[control][i] = KeyNameIndex(code) == KEY_NAME_UNBINDABLE ? 0 : code;
    }
  }
  KitSetPadBindings(codes);
}

}  // namespace

void SampleKeyboard(int32_t* counters) {
  // Bindings may change on any frame (the key configuration screens), so hand them over
  // before every read.
  HandPadBindingsToKit();
  unsigned char keys[256];
  KitReadKeyboard(keys);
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

bool ActionHeld(int slot) {
  return slot >= 0 && slot < ACTION_COUNT && KeyHeld(KeyBindings[slot]);
}

int FirstPressedKey(bool skip_escape) {
  for (int i = 0; i < 256; i++) {
    if (skip_escape && i == 1) continue;
    if (HeldCounters[i] == 1) return i;
  }
  return -1;
}
