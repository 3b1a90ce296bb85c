// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/input.h"

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "core/scene_state.h"

int32_t HeldCounters[256];
MouseCounterSet MouseCounters;

namespace {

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

// The groups each control presses the keys of. A control held on from one screen to the next
// keeps its keys until let go, so that it does not act afresh there through the other
// group's key (OK on the main list becoming a map change on the round's first frame).
PadKeyGroups pad_groups[KIT_PAD_CONTROL_COUNT];

void HandPadBindingsToKit(const int32_t* counters, PadKeyGroups groups) {
  int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES] = {};
  static_assert(int(KIT_PAD_CODES) >= int(GROUP_COUNT), "a control presses one key of each group");
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; control++) {
    const int marker = PAD_CONTROL_FIRST_CODE + control;
    if (counters[marker] == 0) pad_groups[control] = groups;
    const PadKeyGroups held = pad_groups[control];
    if (held == PAD_BOTH_KEYS) {
      for (int group = 0; group < GROUP_COUNT; group++) {
        codes[control][group] = PadKeyOf(PadBindings[control][group]);
      }
    } else {
      codes[control][0] =
          PadKeyOf(PadBindings[control][held == PAD_MENU_KEYS ? GROUP_MENU : GROUP_GAME]);
      codes[control][1] = marker;
    }
  }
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
  HandPadBindingsToKit(counters, scene == SCENE_EDITOR ? PAD_BOTH_KEYS : PAD_MENU_KEYS);
  SampleKeys(counters);
}

void SamplePlayKeyboard(int32_t* counters) {
  HandPadBindingsToKit(counters, PAD_GAME_KEYS);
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

int PadControlPressed() {
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; control++) {
    if (HeldCounters[PAD_CONTROL_FIRST_CODE + control] == 1) return control;
  }
  return -1;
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
