// SPDX-License-Identifier: GPL-3.0-or-later
// Short taps in window mode: a key, mouse button or pad button that goes down and up again
// between two frames reads as held in the next frame, once; a held key reads as its state
// says. Driven by synthetic SDL events. Needs a display: CTest runs it once, under a virtual
// display of its own (tests/smoke/with_display.sh).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/kit.h"

namespace {

constexpr int kDown = 208;  // the game's scan code of the Down arrow
constexpr int kEnter = 28;
constexpr int kJumpCode = 44;

class TapWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run it as CTest does, under with_display.sh";
    KitSetHeadless(0);
    KitSetWindowed(1);
    KitSetWindowScale(1);
    ASSERT_EQ(KitStart(), 0) << KitStartError();
    started_ = true;
    // Whatever the window's appearing brought is read and gone.
    for (int i = 0; i < 3; ++i) KitFlip();
  }
  void TearDown() override {
    if (started_) KitEnd();
    KitSetWindowScale(0);
  }

  static void PushKey(Uint32 type, SDL_Scancode sc, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  // SDL's own keyboard state, as a key held on the keyboard sets it.
  static void HoldInState(SDL_Scancode sc, bool down) {
    const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))[sc] = down ? 1 : 0;
  }

  // Flips `frames` frames and gives what the Down key read in each.
  static std::vector<int> DownOverFrames(int frames) {
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      KitFlip();
      seen.push_back(KitCheckKey(kDown));
    }
    return seen;
  }

  bool started_ = false;
};

TEST_F(TapWindowTest, ATapWithinOneFrameIsHeldForExactlyOneFrame) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
  PushKey(SDL_KEYUP, SDL_SCANCODE_DOWN);
  EXPECT_EQ(DownOverFrames(3), (std::vector<int>{1, 0, 0}));
  // Auto-repeats of a key are no new taps.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_DOWN, 0, 1);
  EXPECT_EQ(DownOverFrames(2), (std::vector<int>{0, 0}));
}

TEST_F(TapWindowTest, AHeldKeyReadsAsItsStateSays) {
  HoldInState(SDL_SCANCODE_DOWN, true);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
  EXPECT_EQ(DownOverFrames(3), (std::vector<int>{1, 1, 1}));
  HoldInState(SDL_SCANCODE_DOWN, false);
  PushKey(SDL_KEYUP, SDL_SCANCODE_DOWN);
  EXPECT_EQ(DownOverFrames(2), (std::vector<int>{0, 0}));
}

// Alt+Enter switches full screen and is never a game key, tapped or held.
TEST_F(TapWindowTest, TheFullScreenChordIsNoTap) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
  KitFlip();
  EXPECT_EQ(KitCheckKey(kEnter), 0);
  SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);  // the switch itself is not this test's
}

TEST_F(TapWindowTest, MouseAndPadButtonTapsAreHeldForOneFrame) {
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.state = SDL_PRESSED;
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  KitFlip();
  EXPECT_EQ(KitReadMouseButtons(), 2);
  KitFlip();
  EXPECT_EQ(KitReadMouseButtons(), 0);

  int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES] = {};
  codes[KIT_PAD_A][0] = kJumpCode;
  KitSetPadBindings(codes);
  KitInput input{};
  input.pads[0].attached = 1;
  KitSetInput(&input);
  // The virtual pad opens through the event queue.
  SDL_JoystickID pad = -1;
  for (int frame = 0; frame < 30 && pad < 0; ++frame) {
    ASSERT_EQ(KitProcessMessages(), 0);
    KitFlip();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_IsGameController(i) &&
          SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)) != nullptr) {
        pad = SDL_JoystickGetDeviceInstanceID(i);
      }
    }
  }
  ASSERT_GE(pad, 0);
  EXPECT_EQ(KitCheckKey(kJumpCode), 0);
  SDL_Event press{};
  press.type = SDL_CONTROLLERBUTTONDOWN;
  press.cbutton.which = pad;
  press.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  press.cbutton.state = SDL_PRESSED;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  KitFlip();
  EXPECT_EQ(KitCheckKey(kJumpCode), 1);
  EXPECT_EQ(KitPadUsedLast(), 1);
  KitFlip();
  EXPECT_EQ(KitCheckKey(kJumpCode), 0);
}

}  // namespace
