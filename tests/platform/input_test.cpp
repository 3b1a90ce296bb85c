// SPDX-License-Identifier: GPL-3.0-or-later
// Scan codes, scripted input, random numbers and the headless driver's hooks.
#include "kit_fixture.h"

namespace {

// Each case gives a key position, the character the layout reports there (0 when unknown) and the
// expected game code, with 0 for keys the game has no code for. The Japanese rows show a known
// character overriding the position, so EQUALS gives 13 or 144 depending on the layout.
TEST(ScanCodes, SdlKeysMapToTheGameNumbering) {
  struct Case {
    SDL_Scancode sdl;
    SDL_Keycode key;  // what the layout puts on that key; 0 = unknown
    int dik;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, 0, 1},
      {SDL_SCANCODE_A, 0, 30},
      {SDL_SCANCODE_Z, 0, 44},
      {SDL_SCANCODE_0, 0, 11},
      {SDL_SCANCODE_1, 0, 2},
      {SDL_SCANCODE_SPACE, 0, 57},
      {SDL_SCANCODE_RETURN, 0, 28},
      {SDL_SCANCODE_UP, 0, 200},
      {SDL_SCANCODE_DOWN, 0, 208},
      {SDL_SCANCODE_LEFT, 0, 203},
      {SDL_SCANCODE_RIGHT, 0, 205},
      {SDL_SCANCODE_F12, 0, 88},
      {SDL_SCANCODE_KP_ENTER, 0, 156},
      {SDL_SCANCODE_KP_DIVIDE, 0, 181},
      {SDL_SCANCODE_RCTRL, 0, 157},
      {SDL_SCANCODE_RALT, 0, 184},
      {SDL_SCANCODE_PAUSE, 0, 197},
      {SDL_SCANCODE_SCROLLLOCK, 0, 70},
      {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 13},
      {SDL_SCANCODE_GRAVE, 0, 41},
      {SDL_SCANCODE_LGUI, 0, 219},
      {SDL_SCANCODE_INTERNATIONAL3, 0, 125},
      // A Japanese layout on the US positions: ^ @ [ : ]
      {SDL_SCANCODE_EQUALS, SDLK_CARET, 144},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_AT, 145},
      {SDL_SCANCODE_RIGHTBRACKET, SDLK_LEFTBRACKET, 26},
      {SDL_SCANCODE_APOSTROPHE, SDLK_COLON, 146},
      {SDL_SCANCODE_NONUSHASH, SDLK_RIGHTBRACKET, 27},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 26},
      {SDL_SCANCODE_UNKNOWN, 0, 0},
      {SDL_SCANCODE_MUTE, 0, 0},
  };
  for (const Case& c : cases) {
    // The scancode name is streamed so that a failing case shows which key it was.
    EXPECT_EQ(KitScanCodeFromSdl(c.sdl, c.key), c.dik) << SDL_GetScancodeName(c.sdl);
  }
}

using DriverTest = HeadlessKit;

TEST_F(DriverTest, ReadsSeeTheScriptedInput) {
  KitInput in{};
  in.keys[1] = 1;
  in.keys[200] = 1;
  in.mouse_x = 320;
  in.mouse_y = 17;
  in.buttons = 2;
  KitSetInput(&in);
  unsigned char keys[256];
  KitReadKeyboard(keys);
  EXPECT_EQ(keys[1], 1);
  EXPECT_EQ(keys[200], 1);
  EXPECT_EQ(keys[44], 0);
  EXPECT_EQ(KitCheckKey(1), 1);
  // A code outside the 256-entry table reads as up instead of failing.
  EXPECT_EQ(KitCheckKey(999), 0);
  EXPECT_EQ(KitReadMouseButtons(), 2);
  int x = 0, y = 0;
  KitReadMousePosition(&x, &y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 17);
  // The call returns 0 while the window is open. After KitCloseWindow it returns -1, and keeps
  // returning -1 on later calls rather than only once.
  EXPECT_EQ(KitProcessMessages(), 0);
  KitCloseWindow();
  EXPECT_EQ(KitProcessMessages(), -1);
  EXPECT_EQ(KitProcessMessages(), -1);
}

// The same seed repeats the same sequence. KitRandom(n) covers 0..n inclusive, and 600 draws are
// enough to expect all six values.
TEST_F(DriverTest, RandomIsSeededAndInRange) {
  KitSetSeed(7);
  int first[20];
  for (int& v : first) v = KitRandom(5);
  KitSetSeed(7);
  for (int v : first) EXPECT_EQ(KitRandom(5), v);
  bool seen[6] = {};
  for (int i = 0; i < 600; ++i) {
    int v = KitRandom(5);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 5);
    seen[v] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // A zero range still gives 0.
  EXPECT_EQ(KitRandom(0), 0);
}

TEST_F(DriverTest, FlipHookSeesTheFrameAndItsLogHangHookFiresOnStalls) {
  struct Seen {
    std::vector<int> frames;
    std::vector<std::string> texts;
    int hangs = 0;
  } seen;
  KitSetFlipHook(
      [](int frame, void* user) {
        auto* s = static_cast<Seen*>(user);
        s->frames.push_back(frame);
        // Texts are read inside the hook because they belong to the frame being flipped. The
        // second flip adds none.
        for (int i = 0; i < KitFrameTextCount(); ++i) s->texts.push_back(KitFrameText(i));
      },
      &seen);
  // With a limit of 5, the hook fires on the fifth message call without a flip in between. The
  // flip at 116 resets the count, so 4+4 calls stay quiet.
  KitSetHangHook([](void* user) { ++static_cast<Seen*>(user)->hangs; }, &seen, 5);
  KitDrawTextDefault(0, 0, "one", 0xffffff);
  KitFlip();
  KitFlip();
  EXPECT_EQ(seen.frames, (std::vector<int>{1, 2}));
  EXPECT_EQ(seen.texts, (std::vector<std::string>{"one"}));
  for (int i = 0; i < 4; ++i) KitProcessMessages();
  KitFlip();
  for (int i = 0; i < 4; ++i) KitProcessMessages();
  EXPECT_EQ(seen.hangs, 0);
  KitProcessMessages();
  EXPECT_EQ(seen.hangs, 1);
}

}  // namespace
