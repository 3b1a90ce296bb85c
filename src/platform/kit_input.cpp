// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend's keyboard and mouse: SDL scancodes in the game's (DirectInput) scan-code
// numbering, read once per frame.
#include <cstring>

#include "platform/kit_internal.h"
#include "platform/kit_testing.h"

using kit::g;

namespace {

// SDL scancode (physical key, USB usage) -> DirectInput code (DIK_*). Keys SDL cannot tell
// apart by position on a Japanese layout are refined by the layout's keycode, below.
struct ScanPair {
  SDL_Scancode sdl;
  unsigned char dik;
};
constexpr ScanPair kScanTable[] = {
    {SDL_SCANCODE_ESCAPE, KIT_KEY_ESCAPE},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_NONUSHASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},  // DIK_OEM_102
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_F13, 100},
    {SDL_SCANCODE_F14, 101},
    {SDL_SCANCODE_F15, 102},
    {SDL_SCANCODE_INTERNATIONAL2, 112},  // katakana/hiragana: DIK_KANA
    {SDL_SCANCODE_INTERNATIONAL1, 115},  // ろ / backslash: DIK_ABNT_C1
    {SDL_SCANCODE_INTERNATIONAL4, 121},  // henkan: DIK_CONVERT
    {SDL_SCANCODE_INTERNATIONAL5, 123},  // muhenkan: DIK_NOCONVERT
    {SDL_SCANCODE_INTERNATIONAL3, 125},  // yen: DIK_YEN
    {SDL_SCANCODE_KP_EQUALS, 141},
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_COMMA, 179},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_SYSREQ, 183},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
    {SDL_SCANCODE_POWER, 222},
    {SDL_SCANCODE_SLEEP, 223},
};

unsigned char dik_of_sdl[SDL_NUM_SCANCODES];  // 0: no game code

int BaseCode(int sc) {
  for (const ScanPair& p : kScanTable) {
    if (p.sdl == sc) return p.dik;
  }
  return 0;
}

// Enter keys pressed as Alt+Enter stay hidden from the game until released. The watch sees
// each key as SDL records it, before any read of the keyboard state can.
bool hidden_enter[SDL_NUM_SCANCODES];

// Keys and mouse buttons that went down since the last sample, and those the current sample
// counts: a tap released before the sample still reads as held in that one frame, so a short
// press on a busy machine is never lost. A key held across samples reads as its state says.
bool tapped_keys[SDL_NUM_SCANCODES];
bool counted_keys[SDL_NUM_SCANCODES];
int tapped_buttons = 0;
int counted_buttons = 0;

int ButtonBit(uint8_t button) {
  return button == SDL_BUTTON_LEFT ? 1 : button == SDL_BUTTON_RIGHT ? 2 : 0;
}

int SDLCALL WatchInput(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Scancode sc = e->key.keysym.scancode;
      if (sc >= SDL_NUM_SCANCODES || e->key.repeat) break;
      const bool chord = e->type == SDL_KEYDOWN && kit::IsFullScreenChord(e->key);
      hidden_enter[sc] = chord;
      if (e->type == SDL_KEYDOWN && !chord) tapped_keys[sc] = true;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      tapped_buttons |= ButtonBit(e->button.button);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      kit::PadButtonWentDown(e->cbutton.which, e->cbutton.button);
      break;
    default:
      break;
  }
  return 1;
}

void BuildTable() {
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    SDL_Keycode key = g.headless ? SDLK_UNKNOWN : SDL_GetKeyFromScancode(SDL_Scancode(sc));
    dik_of_sdl[sc] = static_cast<unsigned char>(KitScanCodeFromSdl(sc, key));
  }
}

}  // namespace

int KitScanCodeFromSdl(int sc, int key) {
  // On a Japanese layout the keys right of 0, P and L carry ^ @ [ : ] where a US layout has
  // = [ ] ' \ ; DirectInput names them DIK_CIRCUMFLEX, DIK_AT, DIK_COLON.
  switch (sc) {
    case SDL_SCANCODE_EQUALS:
      if (key == SDLK_CARET) return 144;
      break;
    case SDL_SCANCODE_LEFTBRACKET:
      if (key == SDLK_AT) return 145;
      break;
    case SDL_SCANCODE_APOSTROPHE:
      if (key == SDLK_COLON) return 146;
      break;
    case SDL_SCANCODE_RIGHTBRACKET:
      if (key == SDLK_LEFTBRACKET) return 26;
      break;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
      if (key == SDLK_RIGHTBRACKET) return 27;
      break;
    default:
      break;
  }
  return BaseCode(sc);
}

namespace kit {

void InputStart() {
  BuildTable();
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    hidden_enter[sc] = tapped_keys[sc] = counted_keys[sc] = false;
  }
  tapped_buttons = counted_buttons = 0;
  if (!g.headless) {
    SDL_DelEventWatch(WatchInput, nullptr);
    SDL_AddEventWatch(WatchInput, nullptr);
  }
}
void InputKeymapChanged() {
  BuildTable();
}

bool IsFullScreenChord(const SDL_KeyboardEvent& key) {
  const SDL_Scancode sc = key.keysym.scancode;
  return (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && !key.repeat &&
         (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace kit

namespace kit {

void PumpDevices() {
  SDL_PumpEvents();
  // What went down since the last sample is this sample's.
  std::memcpy(counted_keys, tapped_keys, sizeof counted_keys);
  std::memset(tapped_keys, 0, sizeof tapped_keys);
  counted_buttons = tapped_buttons;
  tapped_buttons = 0;
  PadLatchTaps();
}

void ReadDevices(KitInput& in) {
  std::memset(in.keys, 0, sizeof in.keys);
  int n = 0;
  const Uint8* state = SDL_GetKeyboardState(&n);
  bool chord_held = false;
  for (int sc = 0; sc < n && sc < SDL_NUM_SCANCODES; ++sc) {
    if (state[sc] && hidden_enter[sc]) chord_held = true;
    const bool down = state[sc] || counted_keys[sc];
    if (down && dik_of_sdl[sc] && !hidden_enter[sc]) in.keys[dik_of_sdl[sc]] = 1;
  }
  // The Alt of the chord is no game key either while its Enter is down.
  if (chord_held) {
    in.keys[dik_of_sdl[SDL_SCANCODE_LALT]] = in.keys[dik_of_sdl[SDL_SCANCODE_RALT]] = 0;
  }
  int wx = 0, wy = 0;
  const Uint32 b = SDL_GetMouseState(&wx, &wy);
  in.buttons =
      ((b & SDL_BUTTON_LMASK) ? 1 : 0) | ((b & SDL_BUTTON_RMASK) ? 2 : 0) | counted_buttons;
  WindowToLogical(wx, wy, &in.mouse_x, &in.mouse_y);
}

}  // namespace kit
