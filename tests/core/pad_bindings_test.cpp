// SPDX-License-Identifier: GPL-3.0-or-later
// The pad's layout: each control presses the keys bound to its actions, also after a rebinding.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "core/input.h"

namespace {

class PadBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(1);
    ASSERT_EQ(KitStart(), 0);
    std::memcpy(KeyBindings, DefaultBindings, sizeof KeyBindings);
  }
  void TearDown() override { KitEnd(); }

  // The codes pressed in one sample with only this pad control held, ascending.
  static std::vector<int> Pressed(const char* control, int value = 0) {
    KitInput input = {};
    input.pads[0].attached = 1;
    const int button = KitPadButtonFromName(control);
    if (button >= 0) input.pads[0].buttons = 1u << button;
    const int axis = KitPadAxisFromName(control);
    if (axis >= 0) input.pads[0].axes[axis] = static_cast<int16_t>(value);
    KitSetInput(&input);
    std::memset(HeldCounters, 0, sizeof HeldCounters);
    SampleKeyboard(HeldCounters);
    std::vector<int> pressed;
    for (int i = 0; i < 256; i++) {
      if (HeldCounters[i] == 1) pressed.push_back(i);
    }
    return pressed;
  }

  struct Case {
    const char* control;
    int value;
    std::vector<int> codes;
  };
  static void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(Pressed(c.control, c.value), c.codes) << c.control << "=" << c.value;
    }
  }
};

constexpr int A = 30, C = 46, D = 32, Q = 16, X = 45, Z = 44, ENTER = 28, SPACE = 57, UP = 200,
              DOWN = 208, LEFT = 203, RIGHT = 205;

TEST_F(PadBindingsTest, DefaultLayoutPressesTheDefaultKeys) {
  Check({
      {"a", 0, {Z}},              // jump and OK
      {"b", 0, {SPACE}},          // cancel
      {"x", 0, {X}},              // use the tool
      {"y", 0, {UP}},             // pick up or drop
      {"back", 0, {ENTER}},       // give up
      {"start", 0, {SPACE}},      // pause
      {"leftshoulder", 0, {A}},   // map change
      {"rightshoulder", 0, {A}},  // map change
      {"dpup", 0, {UP}},          // menu up, pick up
      {"dpdown", 0, {DOWN}},      // menu down, crouch
      {"dpleft", 0, {LEFT}},      // menu left, move left
      {"dpright", 0, {RIGHT}},    // menu right, move right
      {"lefty", -32768, {UP}},    // the left stick as the D-pad
      {"lefty", 32767, {DOWN}},
      {"leftx", -32768, {LEFT}},
      {"leftx", 32767, {RIGHT}},
      {"guide", 0, {}},
      {"righttrigger", 32767, {}},  // a mouse button, not a key
  });
}

TEST_F(PadBindingsTest, RebindingMovesThePadAlong) {
  KeyBindings[KEY_JUMP] = C;
  KeyBindings[KEY_ITEM_PICK] = Q;
  KeyBindings[KEY_MOVE_LEFT] = D;
  KeyBindings[KEY_MAP_CHANGE] = Z;
  KeyBindings[KEY_CANCEL] = 1;  // Escape, from a damaged file: never pressed through the pad
  KeyBindings[KEY_OPTION] = 999;
  Check({
      {"a", 0, {Z, C}},
      {"y", 0, {Q}},
      {"dpup", 0, {Q, UP}},
      {"dpleft", 0, {D, LEFT}},
      {"leftx", -32768, {D, LEFT}},
      {"leftshoulder", 0, {Z}},
      {"b", 0, {}},
      {"start", 0, {}},
  });
}

}  // namespace
