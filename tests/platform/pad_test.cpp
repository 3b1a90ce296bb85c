// SPDX-License-Identifier: GPL-3.0-or-later
// Pads through SDL's virtual joystick: controls to keys, stick thresholds, the pointer and
// the trigger clicks, plugging and unplugging.
#include <cstring>

#include "kit_fixture.h"

namespace {

// Every control presses a code of its own (100 + control), A also a second one.
class PadTest : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES] = {};
    for (int c = 0; c < KIT_PAD_CONTROL_COUNT; ++c) codes[c][0] = 100 + c;
    codes[KIT_PAD_A][1] = 44;
    KitSetPadBindings(codes);
    Plug(0);
  }

  void Plug(int pad) {
    input_.pads[pad].attached = 1;
    Apply();
  }
  void Unplug(int pad) {
    input_.pads[pad] = KitPadInput{};
    Apply();
  }
  void Apply() { KitSetInput(&input_); }

  // One pad control alone: a button by name, or an axis by name and value.
  void Hold(int pad, const char* name, int value = 0) {
    KitPadInput& p = input_.pads[pad];
    p.buttons = 0;
    std::memset(p.axes, 0, sizeof p.axes);
    Set(pad, name, value);
  }
  void Set(int pad, const char* name, int value) {
    KitPadInput& p = input_.pads[pad];
    const int button = KitPadButtonFromName(name);
    if (button >= 0) p.buttons |= 1u << button;
    const int axis = KitPadAxisFromName(name);
    if (axis >= 0) p.axes[axis] = static_cast<int16_t>(value);
    Apply();
  }

  // The codes down, in ascending order.
  static std::vector<int> Down() {
    unsigned char keys[256];
    KitReadKeyboard(keys);
    std::vector<int> down;
    for (int i = 0; i < 256; ++i) {
      if (keys[i]) down.push_back(i);
    }
    return down;
  }

  // The next frame: the pointer moves once per frame.
  static void NextFrame() {
    KitFlip();
    KitProcessMessages();
  }

  static std::pair<int, int> Pointer() {
    int x = 0, y = 0;
    KitReadMousePosition(&x, &y);
    return {x, y};
  }

  KitInput input_{};
};

using Codes = std::vector<int>;

TEST(PadNames, SdlGameControllerNames) {
  EXPECT_EQ(KitPadButtonFromName("a"), 0);
  EXPECT_STREQ(KitPadButtonName(KitPadButtonFromName("start")), "start");
  EXPECT_STREQ(KitPadButtonName(KitPadButtonFromName("dpup")), "dpup");
  EXPECT_STREQ(KitPadAxisName(KitPadAxisFromName("righttrigger")), "righttrigger");
  for (const char* bad : {"A", "", "leftx", "dpad_up", "+a"}) {
    EXPECT_EQ(KitPadButtonFromName(bad), -1) << bad;
  }
  for (const char* bad : {"LeftX", "a", "+leftx", "-lefty"}) {
    EXPECT_EQ(KitPadAxisFromName(bad), -1) << bad;
  }
  EXPECT_EQ(KitPadButtonFromName(nullptr), -1);
  EXPECT_STREQ(KitPadButtonName(KIT_PAD_BUTTON_COUNT), "");
}

// The kit's own table (the browser has no SDL) names every button and axis as SDL does.
TEST(PadNames, TheTableIsSdls) {
  for (int b = 0; b < KIT_PAD_BUTTON_COUNT; ++b) {
    EXPECT_STREQ(KitPadButtonName(b),
                 SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b)));
  }
  for (int a = 0; a < KIT_PAD_AXIS_COUNT; ++a) {
    EXPECT_STREQ(KitPadAxisName(a), SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(a)));
  }
}

TEST_F(PadTest, EachControlPressesItsCodes) {
  struct Case {
    const char* control;
    int value;
    Codes codes;
  } cases[] = {
      {"a", 0, {44, 100 + KIT_PAD_A}},
      {"b", 0, {100 + KIT_PAD_B}},
      {"x", 0, {100 + KIT_PAD_X}},
      {"y", 0, {100 + KIT_PAD_Y}},
      {"back", 0, {100 + KIT_PAD_BACK}},
      {"start", 0, {100 + KIT_PAD_START}},
      {"leftshoulder", 0, {100 + KIT_PAD_LEFT_SHOULDER}},
      {"rightshoulder", 0, {100 + KIT_PAD_RIGHT_SHOULDER}},
      {"dpup", 0, {100 + KIT_PAD_UP}},
      {"dpdown", 0, {100 + KIT_PAD_DOWN}},
      {"dpleft", 0, {100 + KIT_PAD_LEFT}},
      {"dpright", 0, {100 + KIT_PAD_RIGHT}},
      {"lefty", -32768, {100 + KIT_PAD_UP}},
      {"lefty", 32767, {100 + KIT_PAD_DOWN}},
      {"leftx", -32768, {100 + KIT_PAD_LEFT}},
      {"leftx", 32767, {100 + KIT_PAD_RIGHT}},
      // Controls without an action, and the pointer's own controls, press no key.
      {"guide", 0, {}},
      {"leftstick", 0, {}},
      {"rightx", 32767, {}},
      {"righttrigger", 32767, {}},
  };
  for (const Case& c : cases) {
    Hold(0, c.control, c.value);
    EXPECT_EQ(Down(), c.codes) << c.control << "=" << c.value;
  }
  Hold(0, "none");
  EXPECT_EQ(Down(), Codes{});
}

TEST_F(PadTest, NewBindingsTakeEffectAtTheNextRead) {
  Hold(0, "b");
  EXPECT_EQ(Down(), Codes{100 + KIT_PAD_B});
  int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES] = {};
  codes[KIT_PAD_B][0] = 57;
  codes[KIT_PAD_B][1] = 300;  // out of range: presses nothing
  KitSetPadBindings(codes);
  EXPECT_EQ(Down(), Codes{57});
}

TEST_F(PadTest, StickDirectionsHaveADeadZoneAndHysteresis) {
  const int right = 100 + KIT_PAD_RIGHT, left = 100 + KIT_PAD_LEFT;
  // The left stick's x axis through a sequence of values, and what is held after each.
  struct Step {
    int value;
    Codes codes;
  } steps[] = {
      {6000, {}},       {12000, {}},       // inside the press threshold: nothing yet
      {16384, {right}}, {12000, {right}},  // pressed, and held through the band
      {8500, {right}},  {8192, {}},        // released only inside the dead zone
      {12000, {}},                         // the band alone does not press again
      {-16383, {}},     {-20000, {left}}, {-9000, {left}},
      {0, {}},          {32767, {right}}, {-32768, {left}},  // straight across: no frame of both
  };
  for (const Step& s : steps) {
    Hold(0, "leftx", s.value);
    EXPECT_EQ(Down(), s.codes) << "leftx=" << s.value;
  }
}

TEST_F(PadTest, TriggersClickWithHysteresis) {
  struct Step {
    const char* trigger;
    int value;
    int buttons;
  } steps[] = {
      {"righttrigger", 10000, 0}, {"righttrigger", 20000, 1}, {"righttrigger", 9000, 1},
      {"righttrigger", 8000, 0},  {"lefttrigger", 32767, 2},  {"lefttrigger", 0, 0},
  };
  for (const Step& s : steps) {
    Hold(0, s.trigger, s.value);
    EXPECT_EQ(KitReadMouseButtons(), s.buttons) << s.trigger << "=" << s.value;
  }
  Set(0, "righttrigger", 32767);
  Set(0, "lefttrigger", 32767);
  EXPECT_EQ(KitReadMouseButtons(), 3);
  input_.buttons = 2;  // the mouse's own buttons add up with the pad's
  Hold(0, "righttrigger", 32767);
  EXPECT_EQ(KitReadMouseButtons(), 3);
}

TEST_F(PadTest, RightStickMovesThePointerUntilTheMouseMoves) {
  input_.mouse_x = 100;
  input_.mouse_y = 50;
  Apply();
  EXPECT_EQ(Pointer(), std::make_pair(100, 50));
  Hold(0, "rightx", 8000);  // inside the dead zone: the mouse keeps the pointer
  NextFrame();
  EXPECT_EQ(Pointer(), std::make_pair(100, 50));
  Hold(0, "rightx", 32767);  // full push: 11 pixels a frame from where the mouse was
  EXPECT_EQ(Pointer(), std::make_pair(100, 50));  // from the next frame on
  NextFrame();
  EXPECT_EQ(Pointer(), std::make_pair(111, 50));
  NextFrame();
  NextFrame();
  EXPECT_EQ(Pointer(), std::make_pair(133, 50));
  Hold(0, "righty", -32768);
  for (int i = 0; i < 10; ++i) NextFrame();
  EXPECT_EQ(Pointer(), std::make_pair(133, 0));  // held at the edge
  Hold(0, "righty", 20000);                      // half way: much slower, for fine placing
  NextFrame();
  const auto [x, y] = Pointer();
  EXPECT_EQ(x, 133);
  EXPECT_GT(y, 0);
  EXPECT_LT(y, 5);
  // Across the whole screen in about a second.
  Hold(0, "rightx", -32768);
  for (int i = 0; i < 60; ++i) NextFrame();
  EXPECT_EQ(Pointer().first, 0);
  Hold(0, "rightx", 32767);
  for (int i = 0; i < 58; ++i) NextFrame();
  EXPECT_EQ(Pointer().first, 638);
  NextFrame();
  EXPECT_EQ(Pointer().first, 639);
  // The mouse takes over again where it is, and the pad goes on from there.
  Hold(0, "none");
  input_.mouse_x = 300;
  Apply();
  EXPECT_EQ(Pointer(), std::make_pair(300, 50));
  Hold(0, "righttrigger", 32767);  // a click through the pad is pad pointing too
  input_.mouse_x = 301;
  input_.mouse_y = 51;
  Apply();
  EXPECT_EQ(Pointer(), std::make_pair(301, 51));
}

TEST_F(PadTest, PicturesShowThePointerOnlyWhileThePadPoints) {
  KitClearScreen();
  const std::string before = Path("before.png"), after = Path("after.png");
  auto pixel = [](const std::string& path, int x, int y) {
    SDL_Surface* s = IMG_Load(path.c_str());
    EXPECT_NE(s, nullptr);
    if (!s) return 0u;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const uint32_t p = static_cast<const uint32_t*>(c->pixels)[y * c->pitch / 4 + x] & 0xffffff;
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return p;
  };
  ASSERT_EQ(KitSaveScreenPng(before.c_str()), 0);
  EXPECT_EQ(pixel(before, 322, 245), 0u);
  Hold(0, "righttrigger", 32767);  // takes the pointer at the middle of the screen
  EXPECT_EQ(Pointer(), std::make_pair(320, 240));
  ASSERT_EQ(KitSaveScreenPng(after.c_str()), 0);
  EXPECT_EQ(pixel(after, 320, 240), 0u);         // the black tip
  EXPECT_EQ(pixel(after, 322, 245), 0xffffffu);  // the white body
  EXPECT_EQ(KitReadPixel(322, 245), 0);          // never drawn into the back buffer
}

TEST_F(PadTest, UnpluggingReleasesWhatThePadHeld) {
  Hold(0, "dpleft");
  Set(0, "righttrigger", 32767);
  EXPECT_EQ(Down(), Codes{100 + KIT_PAD_LEFT});
  EXPECT_EQ(KitReadMouseButtons(), 1);
  Unplug(0);
  EXPECT_EQ(Down(), Codes{});
  EXPECT_EQ(KitReadMouseButtons(), 0);
  // Plugged in again it works at once, held controls included.
  Hold(0, "dpleft");
  Plug(0);
  EXPECT_EQ(Down(), Codes{100 + KIT_PAD_LEFT});
}

TEST_F(PadTest, EveryPadDrivesTheGame) {
  Plug(1);
  Hold(0, "dpright");
  Hold(1, "x");
  EXPECT_EQ(Down(), (Codes{100 + KIT_PAD_X, 100 + KIT_PAD_RIGHT}));
  Unplug(0);
  EXPECT_EQ(Down(), Codes{100 + KIT_PAD_X});
  Hold(1, "b");
  EXPECT_EQ(Down(), Codes{100 + KIT_PAD_B});
}

// The key prompts name the pad's button when a pad control went down last.
TEST_F(PadTest, RemembersWhetherAPadOrAKeyWentDownLast) {
  EXPECT_EQ(KitPadUsedLast(), 0);
  Hold(0, "a");
  EXPECT_EQ(KitPadUsedLast(), 1);
  input_.keys[30] = 1;  // a key goes down while the pad still holds A
  Apply();
  EXPECT_EQ(KitPadUsedLast(), 0);
  Hold(0, "dpdown");  // another control of the pad
  EXPECT_EQ(KitPadUsedLast(), 1);
  Apply();  // nothing new: the key held since does not count
  EXPECT_EQ(KitPadUsedLast(), 1);
  input_.keys[30] = 0;
  input_.keys[31] = 1;
  Apply();
  EXPECT_EQ(KitPadUsedLast(), 0);
  Set(0, "lefttrigger", 32767);  // a trigger is the mouse's button, not a prompt's
  EXPECT_EQ(KitPadUsedLast(), 0);
}

TEST_F(PadTest, KitRestartForgetsPadsAndPointer) {
  Hold(0, "a");
  Set(0, "rightx", 32767);
  KitEnd();
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(Down(), Codes{});
  EXPECT_EQ(Pointer(), std::make_pair(0, 0));
}

}  // namespace
