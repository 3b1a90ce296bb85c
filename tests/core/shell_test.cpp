// SPDX-License-Identifier: GPL-3.0-or-later
// Input sampling and the scene machine's frame-loop rules.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kit.h"
#include "scene_driver_fixture.h"
#include "loop/game.h"
#include "core/input.h"

namespace {

using namespace scene_keys;

class SamplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(1);
    ASSERT_EQ(KitStart(), 0);
    std::memset(HeldCounters, 0, sizeof HeldCounters);
    MouseCounters = {};
  }
  void TearDown() override { KitEnd(); }
  // Sets the machine's state, then samples once.
  void Sample(std::initializer_list<int> keys, int buttons = 0) {
    KitInput input = {};
    for (int k : keys) input.keys[k] = 1;
    input.buttons = buttons;
    KitSetInput(&input);
    SampleKeyboard(HeldCounters);
    SampleMouse();
  }
};

TEST_F(SamplingTest, CountersCountConsecutiveDownSamples) {
  // Key 44 down for three samples, up for one, down again.
  const int expected[] = {1, 2, 3, 0, 1};
  const bool down[] = {true, true, true, false, true};
  for (int i = 0; i < 5; i++) {
    if (down[i]) {
      Sample({KEY_Z});
    } else {
      Sample({});
    }
    EXPECT_EQ(HeldCounters[KEY_Z], expected[i]) << i;
    EXPECT_EQ(KeyPressed(KEY_Z), expected[i] == 1) << i;
    EXPECT_EQ(KeyHeld(KEY_Z), expected[i] != 0) << i;
  }
  // A press and release between two samples is never seen.
  Sample({});
  EXPECT_EQ(HeldCounters[KEY_Z], 0);
}

TEST_F(SamplingTest, MouseButtonsCountIndependently) {
  Sample({}, 1);
  Sample({}, 3);
  EXPECT_EQ(MouseCounters.left, 2);
  EXPECT_EQ(MouseCounters.right, 1);
  Sample({}, 2);
  EXPECT_EQ(MouseCounters.left, 0);
  EXPECT_EQ(MouseCounters.right, 2);
}

TEST_F(SamplingTest, FirstPressedKeyScansUpwardAndCanSkipEscape) {
  Sample({ESCAPE, 200, KEY_Z});
  EXPECT_EQ(FirstPressedKey(false), ESCAPE);
  EXPECT_EQ(FirstPressedKey(true), KEY_Z);
  Sample({ESCAPE, 200, KEY_Z});
  EXPECT_EQ(FirstPressedKey(true), -1) << "held keys are not pressed again";
}

class SceneMachineTest : public scene_driver::SceneTest {};

TEST_F(SceneMachineTest, EscapeHeldEndsTheProgramFromTheTitle) {
  Hold(3, {});
  Hold(5, {ESCAPE});
  Arm();
  RunScenes();
  // Escape goes down after the third flip: the title loop's next test ends it.
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(scene, SCENE_TITLE);
}

TEST_F(SceneMachineTest, ClosingTheWindowEndsEveryLoop) {
  Hold(10, {});  // the script's end closes the window
  Arm();
  RunScenes();
  EXPECT_EQ(frames.size(), 10u);
}

TEST_F(SceneMachineTest, QuitFromTheMainListEndsTheMachine) {
  Hold(2, {});
  Hold(1, {KEY_Z});  // leave the title
  Hold(2, {});
  Hold(1, {UP});  // from the first entry to "終了"
  Hold(1, {});
  Hold(1, {KEY_Z});  // choose it
  Hold(30, {});
  Arm();
  RunScenes();
  EXPECT_EQ(scene, SCENE_QUIT);
  EXPECT_EQ(frames.size(), 8u);
}

}  // namespace
