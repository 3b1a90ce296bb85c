// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard and mouse: SDL scancodes in the game's (DirectInput) scan-code numbering.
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

int SDLCALL WatchFullScreenChord(void*, SDL_Event* e) {
  if (e->type != SDL_KEYDOWN && e->type != SDL_KEYUP) return 1;
  const SDL_Scancode sc = e->key.keysym.scancode;
  if (sc >= SDL_NUM_SCANCODES || e->key.repeat) return 1;
  hidden_enter[sc] = e->type == SDL_KEYDOWN && kit::IsFullScreenChord(e->key);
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
  for (bool& hidden : hidden_enter) hidden = false;
  if (!g.headless) {
    SDL_DelEventWatch(WatchFullScreenChord, nullptr);
    SDL_AddEventWatch(WatchFullScreenChord, nullptr);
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
  if (devices) SDL_PumpEvents();
  kit::PadPump();
  if (devices) {
    std::memset(in.keys, 0, sizeof in.keys);
    int n = 0;
    const Uint8* state = SDL_GetKeyboardState(&n);
    bool chord_held = false;
    for (int sc = 0; sc < n && sc < SDL_NUM_SCANCODES; ++sc) {
      if (state[sc] && hidden_enter[sc]) chord_held = true;
      if (state[sc] && dik_of_sdl[sc] && !hidden_enter[sc]) in.keys[dik_of_sdl[sc]] = 1;
    }
    // The Alt of the chord is no game key either while its Enter is down.
    if (chord_held) {
      in.keys[dik_of_sdl[SDL_SCANCODE_LALT]] = in.keys[dik_of_sdl[SDL_SCANCODE_RALT]] = 0;
    }
    int wx = 0, wy = 0;
    const Uint32 b = SDL_GetMouseState(&wx, &wy);
    in.buttons = ((b & SDL_BUTTON_LMASK) ? 1 : 0) | ((b & SDL_BUTTON_RMASK) ? 2 : 0);
    kit::WindowToLogical(wx, wy, &in.mouse_x, &in.mouse_y);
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
