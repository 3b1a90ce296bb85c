// SPDX-License-Identifier: GPL-3.0-or-later
// The input every read of a frame sees: sampled once at each flip from the devices (or the
// script), with the pads' keys, buttons and pointer added, and which device went down last.
#include <cstring>

#include "platform/kit_state.h"

using kit::g;

void KitSetInput(const KitInput* input) {
  if (!input) return;
  const bool mouse_used = input->mouse_x != g.input.mouse_x || input->mouse_y != g.input.mouse_y ||
                          (input->buttons & ~g.input.buttons & 3) != 0;
  g.input = *input;
  if (mouse_used) kit::PadMouseUsed(input->mouse_x, input->mouse_y);
  kit::PadSyncVirtual();
  kit::SampleInput();
}

void kit::SampleInput() {
  KitInput& in = g.frame_input;
  const bool devices = g.started && !g.headless && !g.scripted;
  if (devices) kit::PumpDevices();
  kit::PadPump();
  if (devices) {
    kit::ReadDevices(in);
  } else {
    for (int i = 0; i < 256; ++i) in.keys[i] = g.input.keys[i] ? 1 : 0;
    in.buttons = g.input.buttons & 3;
    in.mouse_x = g.input.mouse_x;
    in.mouse_y = g.input.mouse_y;
  }
  // Whichever went down last, a key or a pad control, names the prompts' button.
  for (int i = 0; i < 256; ++i) {
    if (in.keys[i] && !g.frame_keys_without_pads[i]) g.pad_used_last = false;
  }
  const unsigned pad_held = kit::PadControlsHeld();
  if (pad_held & ~g.pad_controls_held) g.pad_used_last = true;
  g.pad_controls_held = pad_held;
  if (!devices && g.input.pad_last) g.pad_used_last = true;
  in.pad_last = g.pad_used_last ? 1 : 0;
  std::memcpy(g.frame_keys_without_pads, in.keys, sizeof in.keys);
  kit::PadAddKeys(in.keys);
  in.buttons |= kit::PadMouseButtons();
  kit::PadPointer(&in.mouse_x, &in.mouse_y);  // where the pad moved the pointer last
  for (KitPadInput& pad : in.pads) pad = KitPadInput{};
}

void kit::InputBindingsChanged() {
  std::memcpy(g.frame_input.keys, g.frame_keys_without_pads, sizeof g.frame_input.keys);
  kit::PadAddKeys(g.frame_input.keys);
}

void KitReadFrameInput(KitInput* input) {
  if (input) *input = g.frame_input;
}

int KitPadUsedLast() {
  return g.pad_used_last ? 1 : 0;
}

void KitReadKeyboard(unsigned char keys[256]) {
  if (keys) std::memcpy(keys, g.frame_input.keys, 256);
}

int KitCheckKey(int scan_code) {
  if (scan_code < 0 || scan_code > 255) return 0;
  return g.frame_input.keys[scan_code];
}

int KitReadMouseButtons() {
  return g.frame_input.buttons & 3;
}

void KitReadMousePosition(int* x, int* y) {
  if (x) *x = g.frame_input.mouse_x;
  if (y) *y = g.frame_input.mouse_y;
}
