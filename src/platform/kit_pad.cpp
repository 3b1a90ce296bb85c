// SPDX-License-Identifier: GPL-3.0-or-later
// Game controllers: SDL's game controller API turned into the keys, buttons and pointer the
// game already reads, so that no game code knows about pads.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/kit_internal.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;

static_assert(int(KIT_PAD_BUTTON_COUNT) == int(SDL_CONTROLLER_BUTTON_MAX));
static_assert(int(KIT_PAD_AXIS_COUNT) == int(SDL_CONTROLLER_AXIS_MAX));
static_assert(KIT_PAD_BUTTON_COUNT <= 32, "the buttons of KitPadInput are one 32-bit mask");

namespace {

// A stick direction or a trigger goes on beyond the press threshold and off again only
// inside the release threshold, so a value resting near either edge does not chatter. The
// release threshold is also the dead zone of the pointer stick.
constexpr int kPressThreshold = 16384;
constexpr int kReleaseThreshold = 8192;
constexpr int kAxisFull = 32767;
// Full deflection crosses the 640-pixel screen in 59 frames, about a second; the speed grows
// with the square of the deflection, so small pushes place the pointer finely.
constexpr float kPointerMaxSpeed = 11.0f;  // pixels per frame

constexpr int kMaxPads = 8;  // more are ignored until one of these goes away

struct Pad {
  SDL_GameController* controller;
  SDL_JoystickID id;
  int8_t stick_x, stick_y;  // the left stick's held direction on each axis: -1, 0, 1
  bool trigger[2];          // left, right held
};

Pad pads[kMaxPads];
int pad_count = 0;
bool subsystem_up = false;
int bindings[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES];

// Pads a test or a replay plugs in, through SDL's own virtual joystick.
SDL_Joystick* virtual_pads[KIT_VIRTUAL_PADS];

struct Pointer {
  float x = kScreenW / 2, y = kScreenH / 2;
  bool pad_owns = false;  // the pad moved it or clicked last: it is drawn and read
  int moved_frame = -1;   // the flip count of its last move: one move per frame
} pointer;

SDL_Surface* pointer_picture = nullptr;

// The buttons of the digital controls before the four directions.
constexpr SDL_GameControllerButton kButtonOf[KIT_PAD_UP] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
};

bool StartSubsystem() {
  if (subsystem_up) return true;
  if (g.headless) {
    // Headless runs see only their own virtual pads and leave Ctrl+C to the shell.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  }
  subsystem_up = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return subsystem_up;
}

void TakePointer() {
  if (pointer.pad_owns) return;
  pointer.pad_owns = true;
  if (!g.headless) SDL_ShowCursor(SDL_DISABLE);
}

void OpenPad(int device_index) {
  if (pad_count == kMaxPads) return;
  if (g.headless && !SDL_JoystickIsVirtual(device_index)) return;
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (!c) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  for (int i = 0; i < pad_count; ++i) {
    if (pads[i].id == id) {
      SDL_GameControllerClose(c);  // already open: drop the second reference
      return;
    }
  }
  pads[pad_count++] = Pad{c, id, 0, 0, {false, false}};
}

void ClosePad(SDL_JoystickID id) {
  for (int i = 0; i < pad_count; ++i) {
    if (pads[i].id != id) continue;
    SDL_GameControllerClose(pads[i].controller);
    pads[i] = pads[--pad_count];
    return;
  }
}

void CloseAllPads() {
  while (pad_count > 0) ClosePad(pads[0].id);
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
void UpdatePad(Pad& p) {
  SDL_GameController* c = p.controller;
  p.stick_x = StickDirection(p.stick_x, SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
  p.stick_y = StickDirection(p.stick_y, SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  constexpr SDL_GameControllerAxis kTriggers[2] = {SDL_CONTROLLER_AXIS_TRIGGERLEFT,
                                                   SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
  for (int t = 0; t < 2; ++t) {
    const bool was = p.trigger[t];
    p.trigger[t] = TriggerHeld(was, SDL_GameControllerGetAxis(c, kTriggers[t]));
    if (p.trigger[t] && !was) TakePointer();  // a click through the pad points with the pad
  }
}

bool Button(const Pad& p, SDL_GameControllerButton b) {
  return SDL_GameControllerGetButton(p.controller, b) != 0;
}

bool ControlHeld(const Pad& p, int control) {
  switch (control) {
    case KIT_PAD_UP:
      return Button(p, SDL_CONTROLLER_BUTTON_DPAD_UP) || p.stick_y < 0;
    case KIT_PAD_DOWN:
      return Button(p, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || p.stick_y > 0;
    case KIT_PAD_LEFT:
      return Button(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || p.stick_x < 0;
    case KIT_PAD_RIGHT:
      return Button(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || p.stick_x > 0;
    default:
      return control >= 0 && control < KIT_PAD_UP && Button(p, kButtonOf[control]);
  }
}

// A pad whose removal is not yet processed counts as gone already.
bool Attached(const Pad& p) {
  return SDL_GameControllerGetAttached(p.controller) == SDL_TRUE;
}

void MovePointer() {
  float vx = 0, vy = 0;
  for (int i = 0; i < pad_count; ++i) {
    if (!Attached(pads[i])) continue;
    const float ax = SDL_GameControllerGetAxis(pads[i].controller, SDL_CONTROLLER_AXIS_RIGHTX);
    const float ay = SDL_GameControllerGetAxis(pads[i].controller, SDL_CONTROLLER_AXIS_RIGHTY);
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

// Game controller values into the virtual joystick's raw axes: SDL maps a trigger's full
// raw range -32768..32767 onto 0..32767.
int16_t RawAxis(int axis, int value) {
  if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    return static_cast<int16_t>(value);
  }
  if (value >= kAxisFull) return kAxisFull;
  return static_cast<int16_t>(std::max(value, 0) * 2 - 32768);
}

SDL_Joystick* AttachVirtualPad() {
  SDL_VirtualJoystickDesc desc;
  std::memset(&desc, 0, sizeof desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.name = "Zelvane virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) SDL_JoystickDetachVirtual(index);
  return joystick;
}

void DetachVirtualPad(SDL_Joystick* joystick) {
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  SDL_JoystickClose(joystick);
}

// The pointer: white with a black outline, its tip (the hot spot) at the top left.
constexpr const char* kPointerRows[] = {
    "X          ", "XX         ", "XOX        ", "XOOX       ", "XOOOX      ", "XOOOOX     ",
    "XOOOOOX    ", "XOOOOOOX   ", "XOOOOOOOX  ", "XOOOOOOOOX ", "XOOOOOXXXXX", "XOOXOOX    ",
    "XOX XOOX   ", "XX  XOOX   ", "X    XOOX  ", "     XOOX  ", "      XX   ",
};

}  // namespace

namespace kit {

void PadStart() {
  pad_count = 0;
  pointer = Pointer{};
  // Headless runs start the controller code only when a virtual pad is plugged in.
  if (!g.headless) StartSubsystem();
}

void PadEnd() {
  CloseAllPads();
  for (SDL_Joystick*& joystick : virtual_pads) {
    if (joystick) DetachVirtualPad(joystick);
    joystick = nullptr;
  }
  if (subsystem_up) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  subsystem_up = false;
  pointer = Pointer{};
  if (pointer_picture) SDL_FreeSurface(pointer_picture);
  pointer_picture = nullptr;
}

void PadHandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);  // a device index
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);  // an instance id
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        int x = 0, y = 0;
        WindowToLogical(e.motion.x, e.motion.y, &x, &y);
        PadMouseUsed(x, y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID) {
        int x = 0, y = 0;
        WindowToLogical(e.button.x, e.button.y, &x, &y);
        PadMouseUsed(x, y);
      }
      break;
    default:
      break;
  }
}

void PadPump() {
  if (!g.started) return;
  if (g.headless && subsystem_up) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) PadHandleEvent(e);
  }
  for (int i = 0; i < pad_count; ++i) {
    if (Attached(pads[i])) UpdatePad(pads[i]);  // a trigger pulled takes the pointer
  }
  if (pointer.moved_frame == g.frame) return;
  pointer.moved_frame = g.frame;
  MovePointer();
}

void PadSyncVirtual() {
  if (!g.started) return;
  for (int i = 0; i < KIT_VIRTUAL_PADS; ++i) {
    const KitPadInput& in = g.input.pads[i];
    SDL_Joystick*& joystick = virtual_pads[i];
    if (in.attached && !joystick && StartSubsystem()) joystick = AttachVirtualPad();
    if (!in.attached && joystick) {
      DetachVirtualPad(joystick);
      joystick = nullptr;
    }
    if (!joystick) continue;
    for (int b = 0; b < KIT_PAD_BUTTON_COUNT; ++b) {
      SDL_JoystickSetVirtualButton(joystick, b, (in.buttons >> b) & 1);
    }
    for (int a = 0; a < KIT_PAD_AXIS_COUNT; ++a) {
      SDL_JoystickSetVirtualAxis(joystick, a, RawAxis(a, in.axes[a]));
    }
  }
  // The new values reach the controllers at the next update; headless, that is now.
  if (g.headless && subsystem_up) {
    SDL_GameControllerUpdate();
    PadPump();
  }
}

void PadAddKeys(unsigned char keys[256]) {
  for (int i = 0; i < pad_count; ++i) {
    Pad& p = pads[i];
    if (!Attached(p)) continue;
    UpdatePad(p);
    for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
      if (!ControlHeld(p, control)) continue;
      for (int code : bindings[control]) {
        if (code > 0 && code < 256) keys[code] = 1;
      }
    }
  }
}

unsigned PadControlsHeld() {
  unsigned held = 0;
  for (int i = 0; i < pad_count; ++i) {
    Pad& p = pads[i];
    if (!Attached(p)) continue;
    UpdatePad(p);
    for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
      if (ControlHeld(p, control)) held |= 1u << control;
    }
  }
  return held;
}

int PadMouseButtons() {
  int buttons = 0;
  for (int i = 0; i < pad_count; ++i) {
    Pad& p = pads[i];
    if (!Attached(p)) continue;
    UpdatePad(p);
    if (p.trigger[1]) buttons |= 1;
    if (p.trigger[0]) buttons |= 2;
  }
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
  if (!g.headless && g.started) SDL_ShowCursor(SDL_ENABLE);
}

const SDL_Surface* PadPointerPicture() {
  if (pointer_picture) return pointer_picture;
  const int h = static_cast<int>(std::size(kPointerRows));
  const int w = static_cast<int>(std::strlen(kPointerRows[0]));
  pointer_picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!pointer_picture) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pointer_picture->pixels) +
                                            y * pointer_picture->pitch);
    for (int x = 0; x < w; ++x) {
      const char c = kPointerRows[y][x];
      row[x] = c == 'X' ? 0xff000000u : c == 'O' ? 0xffffffffu : 0;
    }
  }
  SDL_SetSurfaceBlendMode(pointer_picture, SDL_BLENDMODE_BLEND);
  return pointer_picture;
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
    if (std::strcmp(name, KitPadButtonName(b)) == 0) return b;
  }
  return -1;
}

int KitPadAxisFromName(const char* name) {
  if (!name) return -1;
  for (int a = 0; a < KIT_PAD_AXIS_COUNT; ++a) {
    if (std::strcmp(name, KitPadAxisName(a)) == 0) return a;
  }
  return -1;
}

const char* KitPadButtonName(int button) {
  if (button < 0 || button >= KIT_PAD_BUTTON_COUNT) return "";
  const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
  return name ? name : "";
}

const char* KitPadAxisName(int axis) {
  if (axis < 0 || axis >= KIT_PAD_AXIS_COUNT) return "";
  const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(axis));
  return name ? name : "";
}
