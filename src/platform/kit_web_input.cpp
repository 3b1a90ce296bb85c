// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend's keyboard, mouse and pads. The page keeps the keys down by the
// game's scan codes (KeyboardEvent.code, the physical key, in the desktop's DirectInput
// numbering), the pointer in 640x480 coordinates and the Gamepad API's standard-mapped pads;
// they are read once per frame, at the flip, as the desktop reads its devices. Scripted pads
// (the test hook) and the browser's pads go through the same pad rules as the desktop's.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/kit_web_internal.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;

namespace {

// The desktop's pad rules (kit_pad.cpp): hysteresis on sticks and triggers, the right stick
// moving the pointer.
constexpr int kPressThreshold = 16384;
constexpr int kReleaseThreshold = 8192;
constexpr int kAxisFull = 32767;
constexpr float kPointerMaxSpeed = 11.0f;

// Buttons and axes as SDL's game controller API numbers them.
enum {
  PAD_A,
  PAD_B,
  PAD_X,
  PAD_Y,
  PAD_BACK,
  PAD_GUIDE,
  PAD_START,
  PAD_LEFTSTICK,
  PAD_RIGHTSTICK,
  PAD_LEFTSHOULDER,
  PAD_RIGHTSHOULDER,
  PAD_DPUP,
  PAD_DPDOWN,
  PAD_DPLEFT,
  PAD_DPRIGHT,
};
enum { AXIS_LEFTX, AXIS_LEFTY, AXIS_RIGHTX, AXIS_RIGHTY, AXIS_TRIGGERLEFT, AXIS_TRIGGERRIGHT };
constexpr const char* kButtonNames[KIT_PAD_BUTTON_COUNT] = {"a",
                                                            "b",
                                                            "x",
                                                            "y",
                                                            "back",
                                                            "guide",
                                                            "start",
                                                            "leftstick",
                                                            "rightstick",
                                                            "leftshoulder",
                                                            "rightshoulder",
                                                            "dpup",
                                                            "dpdown",
                                                            "dpleft",
                                                            "dpright",
                                                            "misc1",
                                                            "paddle1",
                                                            "paddle2",
                                                            "paddle3",
                                                            "paddle4",
                                                            "touchpad"};
constexpr const char* kAxisNames[KIT_PAD_AXIS_COUNT] = {"leftx",  "lefty",       "rightx",
                                                        "righty", "lefttrigger", "righttrigger"};
constexpr int kButtonOf[KIT_PAD_UP] = {
    PAD_A, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_START, PAD_LEFTSHOULDER, PAD_RIGHTSHOULDER};

// The scripted pads first, then the browser's.
constexpr int kBrowserPads = 4;
constexpr int kPads = KIT_VIRTUAL_PADS + kBrowserPads;
struct Pad {
  KitPadInput in{};
  int8_t stick_x = 0, stick_y = 0;
  bool trigger[2] = {false, false};
};
Pad pads[kPads];
int bindings[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES];

struct Pointer {
  float x = kScreenW / 2, y = kScreenH / 2;
  bool pad_owns = false;
  int moved_frame = -1;
} pointer;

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
    if (e.button === 0) input.buttons |= 1;
    if (e.button === 2) input.buttons |= 2;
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
  HEAPU8.set(input.keys, keys);
  HEAP32[x >> 2] = input.x;
  HEAP32[y >> 2] = input.y;
  HEAP32[buttons >> 2] = input.buttons;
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

void TakePointer() {
  if (pointer.pad_owns) return;
  pointer.pad_owns = true;
  if (!g.headless) WebShowPointer(0);
}

void MouseUsed(int x, int y) {
  pointer.x = float(std::clamp(x, 0, kScreenW - 1));
  pointer.y = float(std::clamp(y, 0, kScreenH - 1));
  if (!pointer.pad_owns) return;
  pointer.pad_owns = false;
  if (!g.headless) WebShowPointer(1);
}

int8_t StickDirection(int8_t held, int value) {
  if (value <= -kPressThreshold || (held < 0 && value < -kReleaseThreshold)) return -1;
  if (value >= kPressThreshold || (held > 0 && value > kReleaseThreshold)) return 1;
  return 0;
}

bool TriggerHeld(bool held, int value) {
  return value >= kPressThreshold || (held && value > kReleaseThreshold);
}

void UpdatePad(Pad& p) {
  p.stick_x = StickDirection(p.stick_x, p.in.axes[AXIS_LEFTX]);
  p.stick_y = StickDirection(p.stick_y, p.in.axes[AXIS_LEFTY]);
  for (int t = 0; t < 2; ++t) {
    const bool was = p.trigger[t];
    p.trigger[t] = TriggerHeld(was, p.in.axes[AXIS_TRIGGERLEFT + t]);
    if (p.trigger[t] && !was) TakePointer();
  }
}

bool Button(const Pad& p, int b) {
  return (p.in.buttons >> b) & 1;
}

bool ControlHeld(const Pad& p, int control) {
  switch (control) {
    case KIT_PAD_UP:
      return Button(p, PAD_DPUP) || p.stick_y < 0;
    case KIT_PAD_DOWN:
      return Button(p, PAD_DPDOWN) || p.stick_y > 0;
    case KIT_PAD_LEFT:
      return Button(p, PAD_DPLEFT) || p.stick_x < 0;
    case KIT_PAD_RIGHT:
      return Button(p, PAD_DPRIGHT) || p.stick_x > 0;
    default:
      return control >= 0 && control < KIT_PAD_UP && Button(p, kButtonOf[control]);
  }
}

void MovePointer() {
  float vx = 0, vy = 0;
  for (Pad& p : pads) {
    if (!p.in.attached) continue;
    const float ax = p.in.axes[AXIS_RIGHTX], ay = p.in.axes[AXIS_RIGHTY];
    const float r = std::sqrt(ax * ax + ay * ay);
    if (r <= kReleaseThreshold) continue;
    const float s = std::min(1.0f, (r - kReleaseThreshold) / (kAxisFull - kReleaseThreshold));
    const float speed = kPointerMaxSpeed * s * s;
    vx += ax / r * speed;
    vy += ay / r * speed;
  }
  if (vx == 0 && vy == 0) return;
  TakePointer();
  pointer.x = std::clamp(pointer.x + vx, 0.0f, float(kScreenW - 1));
  pointer.y = std::clamp(pointer.y + vy, 0.0f, float(kScreenH - 1));
}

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

void PadAddKeys(unsigned char keys[256]) {
  for (Pad& p : pads) {
    if (!p.in.attached) continue;
    UpdatePad(p);
    for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
      if (!ControlHeld(p, control)) continue;
      for (int code : bindings[control]) {
        if (code > 0 && code < 256) keys[code] = 1;
      }
    }
  }
}

int PadMouseButtons() {
  int buttons = 0;
  for (Pad& p : pads) {
    if (!p.in.attached) continue;
    UpdatePad(p);
    if (p.trigger[1]) buttons |= 1;
    if (p.trigger[0]) buttons |= 2;
  }
  return buttons;
}

}  // namespace

namespace kit {

void InputStart() {
  if (!g.headless) WebInputStart();
}

void PadStart() {
  for (Pad& p : pads) p = Pad{};
  pointer = Pointer{};
}

void PadEnd() {
  PadStart();
}

void PadPump() {
  if (!g.started) return;
  for (Pad& p : pads) {
    if (p.in.attached) UpdatePad(p);
  }
  if (pointer.moved_frame == g.frame) return;
  pointer.moved_frame = g.frame;
  MovePointer();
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

bool PadPointer(int* x, int* y) {
  if (!pointer.pad_owns) return false;
  *x = static_cast<int>(pointer.x);
  *y = static_cast<int>(pointer.y);
  return true;
}

bool PadOwnsPointer() {
  return pointer.pad_owns;
}

void SampleInput() {
  KitInput& in = g.frame_input;
  const bool devices = g.started && !g.headless && !g.scripted;
  if (devices) ReadBrowserPads();
  PadPump();
  if (devices) {
    int x = 0, y = 0, buttons = 0;
    if (WebReadDevices(in.keys, &x, &y, &buttons)) MouseUsed(x, y);
    in.buttons = buttons & 3;
    in.mouse_x = x;
    in.mouse_y = y;
  } else {
    for (int i = 0; i < 256; ++i) in.keys[i] = g.input.keys[i] ? 1 : 0;
    in.buttons = g.input.buttons & 3;
    in.mouse_x = g.input.mouse_x;
    in.mouse_y = g.input.mouse_y;
  }
  std::memcpy(g.frame_keys_without_pads, in.keys, sizeof in.keys);
  PadAddKeys(in.keys);
  in.buttons |= PadMouseButtons();
  PadPointer(&in.mouse_x, &in.mouse_y);
  for (KitPadInput& pad : in.pads) pad = KitPadInput{};
}

void InputBindingsChanged() {
  std::memcpy(g.frame_input.keys, g.frame_keys_without_pads, sizeof g.frame_input.keys);
  PadAddKeys(g.frame_input.keys);
}

}  // namespace kit

void KitSetInput(const KitInput* input) {
  if (!input) return;
  const bool mouse_used = input->mouse_x != g.input.mouse_x || input->mouse_y != g.input.mouse_y ||
                          (input->buttons & ~g.input.buttons & 3) != 0;
  g.input = *input;
  if (mouse_used) MouseUsed(input->mouse_x, input->mouse_y);
  kit::PadSyncVirtual();
  kit::SampleInput();
}

void KitReadFrameInput(KitInput* input) {
  if (input) *input = g.frame_input;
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

void KitSetPadBindings(const int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES]) {
  if (!codes || std::memcmp(bindings, codes, sizeof bindings) == 0) return;
  std::memcpy(bindings, codes, sizeof bindings);
  kit::InputBindingsChanged();
}

int KitPadButtonFromName(const char* name) {
  if (!name) return -1;
  for (int b = 0; b < KIT_PAD_BUTTON_COUNT; ++b) {
    if (std::strcmp(name, kButtonNames[b]) == 0) return b;
  }
  return -1;
}

int KitPadAxisFromName(const char* name) {
  if (!name) return -1;
  for (int a = 0; a < KIT_PAD_AXIS_COUNT; ++a) {
    if (std::strcmp(name, kAxisNames[a]) == 0) return a;
  }
  return -1;
}

const char* KitPadButtonName(int button) {
  return button >= 0 && button < KIT_PAD_BUTTON_COUNT ? kButtonNames[button] : "";
}

const char* KitPadAxisName(int axis) {
  return axis >= 0 && axis < KIT_PAD_AXIS_COUNT ? kAxisNames[axis] : "";
}

int KitScanCodeFromSdl(int, int) {
  return 0;
}
