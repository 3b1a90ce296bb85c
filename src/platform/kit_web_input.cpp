// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend's keyboard, mouse and pads. The page keeps the keys down by the
// game's scan codes (KeyboardEvent.code, the physical key, in the desktop's DirectInput
// numbering), the pointer in 640x480 coordinates and the Gamepad API's standard-mapped pads;
// they are read once per frame, at the flip, as the desktop reads its devices. Scripted pads
// (the test hook) and the browser's pads go through the kit's pad rules (kit_pad_rules.cpp).
#include <emscripten.h>

#include <cstring>

#include "platform/kit_web_internal.h"

using kit::g;

namespace {

constexpr int kAxisFull = 32767;
enum { AXIS_TRIGGERLEFT = 4, AXIS_TRIGGERRIGHT = 5 };

// The scripted pads first, then the browser's.
constexpr int kBrowserPads = 4;
constexpr int kPads = KIT_VIRTUAL_PADS + kBrowserPads;
struct Pad {
  KitPadInput in{};
  kit::PadHeld held;
};
Pad pads[kPads];

// clang-format off
EM_JS(void, WebInputStart, (), {
  // KeyboardEvent.code to the game's scan codes (DirectInput numbering).
  const codes = {
    Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7, Digit7: 8,
    Digit8: 9, Digit9: 10, Digit0: 11, Minus: 12, Equal: 13, Backspace: 14, Tab: 15, KeyQ: 16,
    KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24, KeyP: 25,
    BracketLeft: 26, BracketRight: 27, Enter: 28, ControlLeft: 29, KeyA: 30, KeyS: 31,
    KeyD: 32, KeyF: 33, KeyG: 34, KeyH: 35, KeyJ: 36, KeyK: 37, KeyL: 38, Semicolon: 39,
    Quote: 40, Backquote: 41, ShiftLeft: 42, Backslash: 43, KeyZ: 44, KeyX: 45, KeyC: 46,
    KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51, Period: 52, Slash: 53, ShiftRight: 54,
    NumpadMultiply: 55, AltLeft: 56, Space: 57, CapsLock: 58, F1: 59, F2: 60, F3: 61, F4: 62,
    F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, NumLock: 69, ScrollLock: 70, Numpad7: 71,
    Numpad8: 72, Numpad9: 73, NumpadSubtract: 74, Numpad4: 75, Numpad5: 76, Numpad6: 77,
    NumpadAdd: 78, Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82, NumpadDecimal: 83,
    IntlBackslash: 86, F11: 87, F12: 88, F13: 100, F14: 101, F15: 102, KanaMode: 112,
    IntlRo: 115, Convert: 121, NonConvert: 123, IntlYen: 125, NumpadEqual: 141,
    NumpadEnter: 156, ControlRight: 157, NumpadComma: 179, NumpadDivide: 181,
    PrintScreen: 183, AltRight: 184, Pause: 197, Home: 199, ArrowUp: 200, PageUp: 201,
    ArrowLeft: 203, ArrowRight: 205, End: 207, ArrowDown: 208, PageDown: 209, Insert: 210,
    Delete: 211, MetaLeft: 219, MetaRight: 220, ContextMenu: 221, Power: 222, Sleep: 223,
  };
  const input = Module.zelvaneInput = {
    keys: new Uint8Array(256), x: 320, y: 240, buttons: 0, mouseUsed: false, codes: codes,
    // What went down since the last read: a tap released before it still reads as held once.
    tapped: new Uint8Array(256), tappedButtons: 0,
  };
  const target = Module.canvas || document;
  const hiddenEnter = new Set();
  window.addEventListener('keydown', (e) => {
    // Alt+Enter is the full-screen switch, never a game key (as on the desktop).
    if ((e.code === 'Enter' || e.code === 'NumpadEnter') && e.altKey) {
      if (!e.repeat && Module.zelvaneToggleFullScreen) Module.zelvaneToggleFullScreen();
      hiddenEnter.add(e.code);
      e.preventDefault();
      return;
    }
    const c = codes[e.code];
    if (!c) return;
    input.keys[c] = 1;
    if (!e.repeat) input.tapped[c] = 1;
    e.preventDefault();
  });
  window.addEventListener('keyup', (e) => {
    hiddenEnter.delete(e.code);
    const c = codes[e.code];
    if (!c) return;
    input.keys[c] = 0;
    e.preventDefault();
  });
  window.addEventListener('blur', () => input.keys.fill(0));
  const place = (e) => {
    const r = Module.canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * 640 / r.width);
    const y = Math.floor((e.clientY - r.top) * 480 / r.height);
    input.x = Math.min(639, Math.max(0, x));
    input.y = Math.min(479, Math.max(0, y));
    input.mouseUsed = true;
  };
  target.addEventListener('mousemove', place);
  target.addEventListener('mousedown', (e) => {
    place(e);
    const bit = e.button === 0 ? 1 : e.button === 2 ? 2 : 0;
    input.buttons |= bit;
    input.tappedButtons |= bit;
    e.preventDefault();
  });
  window.addEventListener('mouseup', (e) => {
    if (e.button === 0) input.buttons &= ~1;
    if (e.button === 2) input.buttons &= ~2;
  });
  target.addEventListener('contextmenu', (e) => e.preventDefault());
  input.hiddenEnter = hiddenEnter;
});
// clang-format on

// Copies the page's keys and pointer; returns 1 when the mouse was used since the last read.
// clang-format off
EM_JS(int, WebReadDevices, (uint8_t* keys, int* x, int* y, int* buttons), {
  const input = Module.zelvaneInput;
  for (let i = 0; i < 256; ++i) HEAPU8[keys + i] = input.keys[i] | input.tapped[i];
  input.tapped.fill(0);
  HEAP32[x >> 2] = input.x;
  HEAP32[y >> 2] = input.y;
  HEAP32[buttons >> 2] = input.buttons | input.tappedButtons;
  input.tappedButtons = 0;
  const used = input.mouseUsed;
  input.mouseUsed = false;
  return used ? 1 : 0;
});
// clang-format on

// The browser's standard-mapped pads as the game controller API's buttons and axes: bit b of
// buttons, then six axes, per pad.
// clang-format off
EM_JS(void, WebReadPads, (int* out, int count), {
  const list = navigator.getGamepads ? navigator.getGamepads() : [];
  const buttonOf = [0, 1, 2, 3, 9, 16, 8, 10, 11, 4, 5, 12, 13, 14, 15];
  let n = 0;
  for (const p of list) {
    if (n === count) break;
    if (!p || !p.connected || p.mapping !== 'standard') continue;
    const base = (out >> 2) + n * 8;
    let bits = 0;
    buttonOf.forEach((web, sdl) => {
      if (p.buttons[web] && p.buttons[web].pressed) bits |= 1 << sdl;
    });
    const axis = (v) => Math.max(-32768, Math.min(32767, Math.round((v || 0) * 32767)));
    const trigger = (b) => (b ? Math.round(b.value * 32767) : 0);
    HEAP32[base] = 1;
    HEAP32[base + 1] = bits;
    HEAP32[base + 2] = axis(p.axes[0]);
    HEAP32[base + 3] = axis(p.axes[1]);
    HEAP32[base + 4] = axis(p.axes[2]);
    HEAP32[base + 5] = axis(p.axes[3]);
    HEAP32[base + 6] = trigger(p.buttons[6]);
    HEAP32[base + 7] = trigger(p.buttons[7]);
    ++n;
  }
  for (; n < count; ++n) HEAP32[(out >> 2) + n * 8] = 0;
});
// clang-format on

// clang-format off
EM_JS(void, WebShowPointer, (int shown), {
  if (Module.canvas) Module.canvas.style.cursor = shown ? "" : 'none';
});
// clang-format on

// A scripted trigger reaches the desktop's pad rules through SDL's virtual joystick, whose
// raw range -32768..32767 maps back onto 0..32767 one short of where it started.
int16_t ScriptedTrigger(int value) {
  if (value >= kAxisFull) return kAxisFull;
  if (value <= 0) return 0;
  return static_cast<int16_t>(value - 1);
}

void ReadBrowserPads() {
  int raw[kBrowserPads * 8];
  WebReadPads(raw, kBrowserPads);
  for (int i = 0; i < kBrowserPads; ++i) {
    Pad& p = pads[KIT_VIRTUAL_PADS + i];
    const int* r = &raw[i * 8];
    if (!r[0]) {
      p = Pad{};
      continue;
    }
    p.in.attached = 1;
    p.in.buttons = uint32_t(r[1]);
    for (int a = 0; a < KIT_PAD_AXIS_COUNT; ++a) p.in.axes[a] = static_cast<int16_t>(r[2 + a]);
  }
}

}  // namespace

namespace kit {

void InputStart() {
  if (!g.headless) WebInputStart();
}

void PumpDevices() {
  ReadBrowserPads();
}

void ReadDevices(KitInput& in) {
  int x = 0, y = 0, buttons = 0;
  if (WebReadDevices(in.keys, &x, &y, &buttons)) PadMouseUsed(x, y);
  in.buttons = buttons & 3;
  in.mouse_x = x;
  in.mouse_y = y;
}

void PadStart() {
  for (Pad& p : pads) p = Pad{};
  PadPointerReset();
}

void PadEnd() {
  PadStart();
}

void PumpPads() {}

int PadSlots() {
  return kPads;
}

bool ReadPad(int i, KitPadInput* now, PadHeld** held) {
  if (i < 0 || i >= kPads || !pads[i].in.attached) return false;
  *now = pads[i].in;
  *held = &pads[i].held;
  return true;
}

void ShowSystemPointer(bool shown) {
  WebShowPointer(shown ? 1 : 0);
}

void PadSyncVirtual() {
  if (!g.started) return;
  for (int i = 0; i < KIT_VIRTUAL_PADS; ++i) {
    Pad& p = pads[i];
    const KitPadInput& in = g.input.pads[i];
    if (!in.attached) {
      p = Pad{};
      continue;
    }
    p.in = in;
    p.in.axes[AXIS_TRIGGERLEFT] = ScriptedTrigger(in.axes[AXIS_TRIGGERLEFT]);
    p.in.axes[AXIS_TRIGGERRIGHT] = ScriptedTrigger(in.axes[AXIS_TRIGGERRIGHT]);
  }
  PadPump();
}

}  // namespace kit

int KitScanCodeFromSdl(int, int) {
  return 0;
}
