// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/input.h"

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "core/scene_state.h"

int32_t HeldCounters[256];
MouseCounterSet MouseCounters;

namespace {

bool capture_requested = false;

// Only keys the key configuration could bind: a damaged binding never makes the pad press
// Escape.
int32_t PadKeyOf(int32_t slot) {
  if (slot < 0 || slot >= ACTION_COUNT) return 0;
  const int32_t code = KeyBindings[slot];
  return KeyNameIndex(code) == KEY_NAME_UNBINDABLE ? 0 : code;
}

// Which of its actions' keys a control presses. One group at a time wherever the game reads
// one group only: a control standing for Cancel and Jump must not pause the round through
// Cancel's key, nor cancel a menu through Jump's.
enum PadKeyGroups { PAD_MENU_KEYS, PAD_GAME_KEYS, PAD_BOTH_KEYS };

void HandPadBindingsToKit(PadKeyGroups groups) {
  int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES] = {};
  static_assert(int(KIT_PAD_CODES) >= int(GROUP_COUNT), "a control presses one key of each group");
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; control++) {
    if (capture_requested) {
      codes[control][0] = PAD_CAPTURE_FIRST_CODE + control;
      continue;
    }
    for (int group = 0; group < GROUP_COUNT; group++) {
      const bool wanted =
          groups == PAD_BOTH_KEYS || (group == GROUP_MENU) == (groups == PAD_MENU_KEYS);
      if (wanted) codes[control][group] = PadKeyOf(PadBindings[control][group]);
    }
  }
  capture_requested = false;
  KitSetPadBindings(codes);
}

void SampleKeys(int32_t* counters) {
  unsigned char keys[256];
  KitReadKeyboard(keys);
  for (int i = 0; i < 256; i++) counters[i] = keys[i] == 1 ? counters[i] + 1 : 0;
}

}  // namespace

// Bindings may change on any frame (the key configuration screens), so they are handed over
// before every read; the frame's keys follow them at once.
void SampleKeyboard(int32_t* counters) {
  // The stage editor reads the game keys beside the menu keys.
  HandPadBindingsToKit(scene == SCENE_EDITOR ? PAD_BOTH_KEYS : PAD_MENU_KEYS);
  SampleKeys(counters);
}

void SamplePlayKeyboard(int32_t* counters) {
  HandPadBindingsToKit(PAD_GAME_KEYS);
  SampleKeys(counters);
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

void CapturePadControlsNextSample() {
  capture_requested = true;
}

bool PadCaptureHeld() {
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; control++) {
    if (HeldCounters[PAD_CAPTURE_FIRST_CODE + control] != 0) return true;
  }
  return false;
}

const char* ActionControlName(int slot) {
  if (slot < 0 || slot >= ACTION_COUNT) return "";
  if (KitPadUsedLast()) {
    const int group = GroupOfAction(slot);
    for (int control = 0; control < KIT_PAD_CONTROL_COUNT; control++) {
      if (PadBindings[control][group] == slot) {
        return PadControlName(control, KitPadLayoutUsedLast());
      }
    }
    return "";
  }
  const int index = KeyNameIndex(KeyBindings[slot]);
  return index < KEY_NAME_COUNT ? KeyNameTable[index] : "";
}

int FirstPressedKey(bool skip_escape) {
  for (int i = 0; i < 256; i++) {
    if (skip_escape && i == 1) continue;
    if (HeldCounters[i] == 1) return i;
  }
  return -1;
}
