// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend's game controllers: SDL's game controller API, real pads and the virtual
// ones of tests and replays, read for the pad rules (kit_pad_rules.cpp).
#include <algorithm>
#include <cstring>

#include "platform/kit_internal.h"

using kit::g;

static_assert(int(KIT_PAD_BUTTON_COUNT) == int(SDL_CONTROLLER_BUTTON_MAX));
static_assert(int(KIT_PAD_AXIS_COUNT) == int(SDL_CONTROLLER_AXIS_MAX));

namespace {

constexpr int kAxisFull = 32767;
constexpr int kMaxPads = 8;  // more are ignored until one of these goes away

struct Pad {
  SDL_GameController* controller;
  SDL_JoystickID id;
  kit::PadHeld held;
  uint32_t tapped;   // buttons that went down since the last sample
  uint32_t counted;  // the buttons the current sample counts as held
};

Pad pads[kMaxPads];
int pad_count = 0;
bool subsystem_up = false;

// Pads a test or a replay plugs in, through SDL's own virtual joystick.
SDL_Joystick* virtual_pads[KIT_VIRTUAL_PADS];

SDL_Surface* pointer_picture = nullptr;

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
  pads[pad_count++] = Pad{c, id, kit::PadHeld{}, 0, 0};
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

}  // namespace

namespace kit {

void PadStart() {
  pad_count = 0;
  PadPointerReset();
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
  PadPointerReset();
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

void PumpPads() {
  if (!g.headless || !subsystem_up) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) PadHandleEvent(e);
}

int PadSlots() {
  return pad_count;
}

// A pad whose removal is not yet processed counts as gone already.
bool ReadPad(int i, KitPadInput* now, PadHeld** held) {
  if (i < 0 || i >= pad_count) return false;
  SDL_GameController* c = pads[i].controller;
  if (SDL_GameControllerGetAttached(c) != SDL_TRUE) return false;
  now->attached = 1;
  now->buttons = pads[i].counted;
  for (int b = 0; b < KIT_PAD_BUTTON_COUNT; ++b) {
    if (SDL_GameControllerGetButton(c, SDL_GameControllerButton(b))) now->buttons |= 1u << b;
  }
  for (int a = 0; a < KIT_PAD_AXIS_COUNT; ++a) {
    now->axes[a] = SDL_GameControllerGetAxis(c, SDL_GameControllerAxis(a));
  }
  *held = &pads[i].held;
  return true;
}

void PadButtonWentDown(SDL_JoystickID pad, uint8_t button) {
  if (button >= KIT_PAD_BUTTON_COUNT) return;
  for (int i = 0; i < pad_count; ++i) {
    if (pads[i].id == pad) pads[i].tapped |= 1u << button;
  }
}

void PadLatchTaps() {
  for (int i = 0; i < pad_count; ++i) {
    pads[i].counted = pads[i].tapped;
    pads[i].tapped = 0;
  }
}

void ShowSystemPointer(bool shown) {
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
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

const SDL_Surface* PadPointerPicture() {
  if (pointer_picture) return pointer_picture;
  const int h = kPadPointerRowCount;
  const int w = static_cast<int>(std::strlen(kPadPointerRows[0]));
  pointer_picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!pointer_picture) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pointer_picture->pixels) +
                                            y * pointer_picture->pitch);
    for (int x = 0; x < w; ++x) {
      const char c = kPadPointerRows[y][x];
      row[x] = c == 'X' ? 0xff000000u : c == 'O' ? 0xffffffffu : 0;
    }
  }
  SDL_SetSurfaceBlendMode(pointer_picture, SDL_BLENDMODE_BLEND);
  return pointer_picture;
}

}  // namespace kit
