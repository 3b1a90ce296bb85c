// SPDX-License-Identifier: GPL-3.0-or-later
// Which kind of pad the player holds, so that the prompts name the buttons as printed on it.
#include <cstdlib>
#include <initializer_list>

#include "platform/kit_internal.h"

namespace {

constexpr int kStickPushed = 16384;  // as far as a stick must go to count as a direction

SDL_JoystickID last_pad = -1;
int virtual_layout = KIT_PAD_LAYOUT_XBOX;

bool AnyControlHeld(SDL_GameController* c) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    if (SDL_GameControllerGetButton(c, SDL_GameControllerButton(b))) return true;
  }
  for (SDL_GameControllerAxis a : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY}) {
    if (std::abs(int(SDL_GameControllerGetAxis(c, a))) >= kStickPushed) return true;
  }
  return false;
}

int LayoutOf(SDL_GameController* c) {
  switch (SDL_GameControllerGetType(c)) {
    case SDL_CONTROLLER_TYPE_PS3:
      return KIT_PAD_LAYOUT_PS3;
    case SDL_CONTROLLER_TYPE_PS4:
      return KIT_PAD_LAYOUT_PS4;
    case SDL_CONTROLLER_TYPE_PS5:
      return KIT_PAD_LAYOUT_PS5;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      // SDL follows the printed letters unless the player asked for positions.
      return SDL_GetHintBoolean(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, SDL_TRUE)
                 ? KIT_PAD_LAYOUT_NINTENDO
                 : KIT_PAD_LAYOUT_NINTENDO_SWAPPED;
    case SDL_CONTROLLER_TYPE_VIRTUAL:
      return virtual_layout;
    default:
      return KIT_PAD_LAYOUT_XBOX;
  }
}

}  // namespace

int KitPadLayoutUsedLast() {
  if (!kit::g.started || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return KIT_PAD_LAYOUT_XBOX;
  // The pads the kit opened; a pad it has not opened (one too many) is not asked.
  SDL_GameController* last = SDL_GameControllerFromInstanceID(last_pad);
  const bool last_held = last && SDL_GameControllerGetAttached(last) && AnyControlHeld(last);
  SDL_GameController* first = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!c || !SDL_GameControllerGetAttached(c)) continue;
    if (!first) first = c;
    if (!last_held && c != last && AnyControlHeld(c)) {
      last = c;
      last_pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      break;
    }
  }
  if (!last || !SDL_GameControllerGetAttached(last)) last = first;
  return last ? LayoutOf(last) : KIT_PAD_LAYOUT_XBOX;
}

void KitSetVirtualPadLayout(int layout) {
  virtual_layout = layout >= 0 && layout < KIT_PAD_LAYOUT_COUNT ? layout : KIT_PAD_LAYOUT_XBOX;
}
