// SPDX-License-Identifier: GPL-3.0-or-later
// Pads in window mode, where they come and go through SDL's event queue. Needs a display:
// CTest runs it once, under a virtual display of its own (tests/smoke/with_display.sh).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kit.h"

namespace {

constexpr int kJumpCode = 44;

class PadWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run it as CTest does, under with_display.sh";
    KitSetHeadless(0);
    KitSetWindowed(1);
    ASSERT_EQ(KitStart(), 0);
    started_ = true;
    int codes[KIT_PAD_CONTROL_COUNT][KIT_PAD_CODES] = {};
    codes[KIT_PAD_A][0] = kJumpCode;
    KitSetPadBindings(codes);
  }
  void TearDown() override {
    if (started_) KitEnd();
  }

  // Processes messages for a few frames until the key reads as `down`.
  static bool KeyBecomes(int down) {
    for (int frame = 0; frame < 30; ++frame) {
      if (KitProcessMessages() != 0) return false;
      if (KitCheckKey(kJumpCode) == down) return true;
      KitFlip();
    }
    return false;
  }

  KitInput input_{};
  bool started_ = false;
};

TEST_F(PadWindowTest, PlugHoldMoveAndUnplug) {
  input_.pads[0].attached = 1;
  input_.pads[0].buttons = 1u << KitPadButtonFromName("a");
  KitSetInput(&input_);
  EXPECT_TRUE(KeyBecomes(1));
  input_.pads[0] = KitPadInput{};
  KitSetInput(&input_);
  EXPECT_TRUE(KeyBecomes(0));
  // Plugged in again, the right stick takes the pointer from the middle of the screen.
  input_.pads[0].attached = 1;
  input_.pads[0].axes[KitPadAxisFromName("rightx")] = 32767;
  KitSetInput(&input_);
  int x = 0, y = 0;
  for (int frame = 0; frame < 30 && x < 400; ++frame) {
    ASSERT_EQ(KitProcessMessages(), 0);
    KitReadMousePosition(&x, &y);
    KitFlip();
  }
  EXPECT_GE(x, 400);
  EXPECT_EQ(y, 240);
}

}  // namespace
