// SPDX-License-Identifier: GPL-3.0-or-later
// How pads turn into the keys, buttons and pointer the game already reads, so that no game
// code knows about pads. The backends only say what each pad holds now (kit_pad.cpp through
// SDL's game controller API, kit_web_input.cpp through the browser's Gamepad API).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/kit_state.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;
using kit::PadHeld;

static_assert(KIT_PAD_BUTTON_COUNT <= 32, "the buttons of KitPadInput are one 32-bit mask");

namespace {

// The release threshold is also the dead zone of the pointer stick.
constexpr int kPressThreshold = 16384;
constexpr int kReleaseThreshold = 8192;
constexpr int kAxisFull = 32767;
// Full deflection crosses the 640-pixel screen in 59 frames, about a second; the speed grows
// with the square of the deflection, so small pushes place the pointer finely.
constexpr float kPointerMaxSpeed = 11.0f;  // pixels per frame

// Buttons and axes as SDL's game controller API numbers and names them.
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
// The buttons of the digital controls before the four directions.
constexpr int kButtonOf[KIT_PAD_UP] = {
    PAD_A, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_START, PAD_LEFTSHOULDER, PAD_RIGHTSHOULDER};

int bindings[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES];

struct Pointer {
  float x = kScreenW / 2, y = kScreenH / 2;
  bool pad_owns = false;  // the pad moved it or clicked last: it is drawn and read
  int moved_frame = -1;   // the flip count of its last move: one move per frame
} pointer;

void TakePointer() {
  if (pointer.pad_owns) return;
  pointer.pad_owns = true;
  if (!g.headless) kit::ShowSystemPointer(false);
}

int8_t StickDirection(int8_t held, int value) {
  if (value <= -kPressThreshold || (held < 0 && value < -kReleaseThreshold)) return -1;
  if (value >= kPressThreshold || (held > 0 && value > kReleaseThreshold)) return 1;
  return 0;
}

bool TriggerHeld(bool held, int value) {
  return value >= kPressThreshold || (held && value > kReleaseThreshold);
}

// Brings a pad's held directions and triggers up to its current axes. Calling it again
// with the same axes changes nothing, so every reader may call it.
void UpdateHeld(PadHeld& p, const KitPadInput& now) {
  p.stick_x = StickDirection(p.stick_x, now.axes[AXIS_LEFTX]);
  p.stick_y = StickDirection(p.stick_y, now.axes[AXIS_LEFTY]);
  for (int t = 0; t < 2; ++t) {
    const bool was = p.trigger[t];
    p.trigger[t] = TriggerHeld(was, now.axes[AXIS_TRIGGERLEFT + t]);
    if (p.trigger[t] && !was) TakePointer();  // a click through the pad points with the pad
  }
}

bool Button(const KitPadInput& now, int b) {
  return (now.buttons >> b) & 1;
}

bool ControlHeld(const PadHeld& p, const KitPadInput& now, int control) {
  switch (control) {
    case KIT_PAD_UP:
      return Button(now, PAD_DPUP) || p.stick_y < 0;
    case KIT_PAD_DOWN:
      return Button(now, PAD_DPDOWN) || p.stick_y > 0;
    case KIT_PAD_LEFT:
      return Button(now, PAD_DPLEFT) || p.stick_x < 0;
    case KIT_PAD_RIGHT:
      return Button(now, PAD_DPRIGHT) || p.stick_x > 0;
    default:
      return control >= 0 && control < KIT_PAD_UP && Button(now, kButtonOf[control]);
  }
}

// Calls f(held, now) for every pad attached, its held state brought up to date first.
template <class F>
void ForEachPad(F f) {
  for (int i = 0; i < kit::PadSlots(); ++i) {
    KitPadInput now{};
    PadHeld* held = nullptr;
    if (!kit::ReadPad(i, &now, &held)) continue;
    UpdateHeld(*held, now);
    f(*held, now);
  }
}

void MovePointer() {
  float vx = 0, vy = 0;
  ForEachPad([&](const PadHeld&, const KitPadInput& now) {
    const float ax = now.axes[AXIS_RIGHTX], ay = now.axes[AXIS_RIGHTY];
    const float r = std::sqrt(ax * ax + ay * ay);
    if (r <= kReleaseThreshold) return;
    const float s = std::min(1.0f, (r - kReleaseThreshold) / (kAxisFull - kReleaseThreshold));
    const float speed = kPointerMaxSpeed * s * s;
    vx += ax / r * speed;
    vy += ay / r * speed;
  });
  if (vx == 0 && vy == 0) return;
  TakePointer();
  pointer.x = std::clamp(pointer.x + vx, 0.0f, float(kScreenW - 1));
  pointer.y = std::clamp(pointer.y + vy, 0.0f, float(kScreenH - 1));
}

}  // namespace

namespace kit {

const char* const kPadPointerRows[] = {
    "X          ", "XX         ", "XOX        ", "XOOX       ", "XOOOX      ", "XOOOOX     ",
    "XOOOOOX    ", "XOOOOOOX   ", "XOOOOOOOX  ", "XOOOOOOOOX ", "XOOOOOXXXXX", "XOOXOOX    ",
    "XOX XOOX   ", "XX  XOOX   ", "X    XOOX  ", "     XOOX  ", "      XX   ",
};
const int kPadPointerRowCount = static_cast<int>(std::size(kPadPointerRows));

void PadPump() {
  if (!g.started) return;
  PumpPads();
  ForEachPad([](const PadHeld&, const KitPadInput&) {});  // a trigger pulled takes the pointer
  if (pointer.moved_frame == g.frame) return;
  pointer.moved_frame = g.frame;
  MovePointer();
}

void PadAddKeys(unsigned char keys[256]) {
  ForEachPad([keys](const PadHeld& held, const KitPadInput& now) {
    for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
      if (!ControlHeld(held, now, control)) continue;
      for (int code : bindings[control]) {
        if (code > 0 && code < 256) keys[code] = 1;
      }
    }
  });
}

unsigned PadControlsHeld() {
  unsigned controls = 0;
  ForEachPad([&controls](const PadHeld& held, const KitPadInput& now) {
    for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
      if (ControlHeld(held, now, control)) controls |= 1u << control;
    }
  });
  return controls;
}

int PadMouseButtons() {
  int buttons = 0;
  ForEachPad([&buttons](const PadHeld& held, const KitPadInput&) {
    if (held.trigger[1]) buttons |= 1;
    if (held.trigger[0]) buttons |= 2;
  });
  return buttons;
}

bool PadPointer(int* x, int* y) {
  if (!pointer.pad_owns) return false;
  *x = static_cast<int>(pointer.x);
  *y = static_cast<int>(pointer.y);
  return true;
}

void PadMouseUsed(int x, int y) {
  pointer.x = float(std::clamp(x, 0, kScreenW - 1));
  pointer.y = float(std::clamp(y, 0, kScreenH - 1));
  if (!pointer.pad_owns) return;
  pointer.pad_owns = false;
  if (!g.headless && g.started) ShowSystemPointer(true);
}

void PadPointerReset() {
  pointer = Pointer{};
}

}  // namespace kit

void KitSetPadBindings(const int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES]) {
  if (!codes || std::memcmp(bindings, codes, sizeof bindings) == 0) return;
  std::memcpy(bindings, codes, sizeof bindings);
  kit::InputBindingsChanged();  // the frame's keys follow the new bindings at once
}

int KitPadButtonFromName(const char* name) {
  if (!name) return -1;
  // Exact names only: SDL also accepts other spellings that scripts should not depend on.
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
