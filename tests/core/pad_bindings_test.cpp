// SPDX-License-Identifier: GPL-3.0-or-later
// The pad's bindings: each control presses the keys bound to its actions, in menus its menu
// action's and in play its game action's, also after a rebinding; and the names shown for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "core/input.h"
#include "scene_driver_fixture.h"
#include "platform/file_io.h"
#include "core/texts.h"

namespace {

class PadBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(1);
    ASSERT_EQ(KitStart(), 0);
    std::memcpy(KeyBindings, DefaultBindings, sizeof KeyBindings);
    std::memcpy(PadBindings, DefaultPadBindings, sizeof PadBindings);
  }
  void TearDown() override { KitEnd(); }

  enum Sample { MENU, PLAY };
  // The key codes pressed in one sample with only this pad control held, ascending; the
  // control's own code (PAD_CONTROL_FIRST_CODE + control) is left out.
  static std::vector<int> Pressed(const char* control, int value, Sample sample,
                                  bool fresh = true) {
    KitInput input = {};
    input.pads[0].attached = 1;
    const int button = KitPadButtonFromName(control);
    if (button >= 0) input.pads[0].buttons = 1u << button;
    const int axis = KitPadAxisFromName(control);
    if (axis >= 0) input.pads[0].axes[axis] = static_cast<int16_t>(value);
    KitSetInput(&input);
    if (fresh) std::memset(HeldCounters, 0, sizeof HeldCounters);
    if (sample == MENU) {
      SampleKeyboard(HeldCounters);
    } else {
      SamplePlayKeyboard(HeldCounters);
    }
    std::vector<int> pressed;
    for (int i = 0; i < PAD_CONTROL_FIRST_CODE; i++) {
      if (HeldCounters[i] == 1) pressed.push_back(i);
    }
    return pressed;
  }

  // What the control presses in a menu's sample and in a play frame's.
  struct Case {
    const char* control;
    int value;
    std::vector<int> menu;
    std::vector<int> play;
  };
  static void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(Pressed(c.control, c.value, MENU), c.menu) << c.control << "=" << c.value;
      EXPECT_EQ(Pressed(c.control, c.value, PLAY), c.play) << c.control << "=" << c.value;
    }
  }
};

constexpr int A = 30, C = 46, D = 32, Q = 16, X = 45, Z = 44, ENTER = 28, SPACE = 57, UP = 200,
              DOWN = 208, LEFT = 203, RIGHT = 205;

TEST_F(PadBindingsTest, DefaultLayoutPressesTheDefaultKeys) {
  Check({
      {"a", 0, {Z}, {Z}},                // OK; jump
      {"b", 0, {SPACE}, {}},             // cancel; nothing (Space would pause)
      {"x", 0, {}, {X}},                 // use the tool
      {"y", 0, {}, {UP}},                // pick up or drop
      {"back", 0, {}, {ENTER}},          // give up
      {"start", 0, {SPACE}, {SPACE}},    // cancel; pause
      {"leftshoulder", 0, {}, {A}},      // map change
      {"rightshoulder", 0, {}, {A}},     // map change
      {"dpup", 0, {UP}, {UP}},           // menu up; pick up
      {"dpdown", 0, {DOWN}, {DOWN}},     // menu down; crouch
      {"dpleft", 0, {LEFT}, {LEFT}},     // menu left; move left
      {"dpright", 0, {RIGHT}, {RIGHT}},  // menu right; move right
      {"lefty", -32768, {UP}, {UP}},     // the left stick as the D-pad
      {"lefty", 32767, {DOWN}, {DOWN}},
      {"leftx", -32768, {LEFT}, {LEFT}},
      {"leftx", 32767, {RIGHT}, {RIGHT}},
      {"guide", 0, {}, {}},
      {"righttrigger", 32767, {}, {}},  // a mouse button, not a key
  });
}

TEST_F(PadBindingsTest, RebindingAKeyMovesThePadAlong) {
  KeyBindings[KEY_JUMP] = C;
  KeyBindings[KEY_ITEM_PICK] = Q;
  KeyBindings[KEY_MOVE_LEFT] = D;
  KeyBindings[KEY_MAP_CHANGE] = Z;
  KeyBindings[KEY_CANCEL] = 1;  // Escape, from a damaged file: never pressed through the pad
  KeyBindings[KEY_OPTION] = 999;
  Check({
      {"a", 0, {Z}, {C}},
      {"y", 0, {}, {Q}},
      {"dpup", 0, {UP}, {Q}},
      {"dpleft", 0, {LEFT}, {D}},
      {"leftx", -32768, {LEFT}, {D}},
      {"leftshoulder", 0, {}, {Z}},
      {"b", 0, {}, {}},
      {"start", 0, {}, {}},
  });
}

// A control moved to another action presses that action's key, and only in its own group's
// samples; what it stood for goes to the controls that had the new action.
TEST_F(PadBindingsTest, RebindingAControlSwapsActions) {
  BindPadControl(KIT_PAD_B, KEY_JUMP);        // A loses Jump: B had no game action
  BindPadControl(KIT_PAD_X, KEY_MAP_CHANGE);  // both shoulders take X's tool use
  BindPadControl(KIT_PAD_Y, KEY_OK);          // A takes Y's menu action: none
  Check({
      {"a", 0, {}, {}},
      {"b", 0, {SPACE}, {Z}},
      {"x", 0, {}, {A}},
      {"y", 0, {Z}, {UP}},
      {"leftshoulder", 0, {}, {X}},
      {"rightshoulder", 0, {}, {X}},
  });
}

// Each control's own code tells which one went down, in menus and in play alike.
TEST_F(PadBindingsTest, EachControlPressesItsOwnCode) {
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
    static const char* const kNames[KIT_PAD_CONTROL_COUNT] = {
        "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
        "dpup", "dpdown", "dpleft", "dpright"};
    for (Sample sample : {MENU, PLAY}) {
      Pressed(kNames[control], 0, sample);
      EXPECT_EQ(PadControlPressed(), control) << kNames[control];
      EXPECT_EQ(HeldCounters[PAD_CONTROL_FIRST_CODE + control], 1);
    }
  }
}

// A control held from a menu into play keeps pressing its menu key until let go: the OK that
// started the round is no map change on its first frame, and the other way round.
TEST_F(PadBindingsTest, AControlHeldOnKeepsItsKeysUntilLetGo) {
  BindPadControl(KIT_PAD_A, KEY_MAP_CHANGE);
  std::memset(HeldCounters, 0, sizeof HeldCounters);
  EXPECT_EQ(Pressed("a", 0, MENU, false), std::vector<int>{Z});
  EXPECT_EQ(Pressed("a", 0, PLAY, false), std::vector<int>{});
  EXPECT_EQ(HeldCounters[Z], 2) << "still OK's key";
  EXPECT_EQ(HeldCounters[A], 0);
  Pressed("guide", 0, PLAY, false);  // let go
  EXPECT_EQ(Pressed("a", 0, PLAY, false), std::vector<int>{A});
  EXPECT_EQ(Pressed("a", 0, MENU, false), std::vector<int>{});
  EXPECT_EQ(HeldCounters[A], 2) << "still the map change's key";
}

TEST_F(PadBindingsTest, ActionsAreNamedForTheDeviceUsedLast) {
  struct Case {
    int layout;
    Language language;
    int slot;
    const char* name;
  } cases[] = {
      {KIT_PAD_LAYOUT_XBOX, LANGUAGE_JAPANESE, KEY_OK, "A"},
      {KIT_PAD_LAYOUT_XBOX, LANGUAGE_ENGLISH, KEY_MAP_CHANGE, "LB"},  // the first of two
      {KIT_PAD_LAYOUT_PS3, LANGUAGE_JAPANESE, KEY_GIVE_UP, "Select"},
      {KIT_PAD_LAYOUT_PS4, LANGUAGE_JAPANESE, KEY_OK, "×"},
      {KIT_PAD_LAYOUT_PS4, LANGUAGE_ENGLISH, KEY_CANCEL, "Circle"},
      {KIT_PAD_LAYOUT_PS5, LANGUAGE_ENGLISH, KEY_ITEM_PICK, "Triangle"},  // before ↑
      {KIT_PAD_LAYOUT_PS5, LANGUAGE_ENGLISH, KEY_OPTION, "Options"},
      {KIT_PAD_LAYOUT_NINTENDO, LANGUAGE_ENGLISH, KEY_ITEM_USE, "X"},
      {KIT_PAD_LAYOUT_NINTENDO_SWAPPED, LANGUAGE_ENGLISH, KEY_ITEM_USE, "Y"},
      {KIT_PAD_LAYOUT_NINTENDO_SWAPPED, LANGUAGE_JAPANESE, KEY_JUMP, "B"},
      {KIT_PAD_LAYOUT_NINTENDO_SWAPPED, LANGUAGE_JAPANESE, KEY_MOVE_LEFT, "←"},
  };
  for (const Case& c : cases) {
    KitSetVirtualPadLayout(c.layout);
    SetLanguage(c.language);
    Pressed("a", 0, MENU);  // the pad goes down last
    EXPECT_STREQ(ActionControlName(c.slot), c.name) << c.layout << " " << c.slot;
  }
  KitSetVirtualPadLayout(KIT_PAD_LAYOUT_XBOX);
  SetLanguage(LANGUAGE_JAPANESE);
  KitInput keys = {};
  keys.keys[Z] = 1;
  KitSetInput(&keys);
  SampleKeyboard(HeldCounters);
  EXPECT_STREQ(ActionControlName(KEY_OK), "Z");
  EXPECT_STREQ(ActionControlName(KEY_GIVE_UP), "Enter");
  EXPECT_STREQ(ActionControlName(ACTION_COUNT), "");
}

// PadConfig.dat as a whole or not at all, as KeyConfig.dat: only what the pad page could have
// saved loads; anything else gives every default.
TEST(PadConfigFileTest, LoadsWhollyOrNotAtAll) {
  scene_driver::TempWorkdir workdir;
  std::memcpy(PadBindings, DefaultPadBindings, sizeof PadBindings);
  BindPadControl(KIT_PAD_B, KEY_JUMP);
  BindPadControl(KIT_PAD_Y, KEY_CANCEL);
  SavePadBindings();
  const std::vector<unsigned char> saved = scene_driver::ReadFileBytes(PadConfigPath);
  ASSERT_EQ(saved.size(), 96u);
  EXPECT_EQ(ReadLE32(saved.data() + 4 * (2 * KIT_PAD_B + GROUP_GAME)), KEY_JUMP);
  EXPECT_EQ(ReadLE32(saved.data() + 4 * (2 * KIT_PAD_A + GROUP_GAME)), PAD_NO_ACTION);
  int32_t stored[KIT_PAD_CONTROL_COUNT][GROUP_COUNT];
  std::memcpy(stored, PadBindings, sizeof stored);

  const auto with = [&](int control, int group, int32_t slot) {
    std::vector<unsigned char> bytes = saved;
    WriteLE32(bytes.data() + 4 * (2 * control + group), slot);
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool stored;
  } cases[] = {
      {"missing", {}, false},
      {"saved", saved, true},
      {"short", std::vector<unsigned char>(saved.begin(), saved.end() - 1), false},
      {"long",
       [&] {
         auto b = saved;
         b.push_back(0);
         return b;
       }(),
       false},
      {"a game action among the menu actions", with(KIT_PAD_X, GROUP_MENU, KEY_JUMP), false},
      {"a menu action among the game actions", with(KIT_PAD_X, GROUP_GAME, KEY_OK), false},
      {"past the last action", with(KIT_PAD_X, GROUP_GAME, ACTION_COUNT), false},
      {"below none", with(KIT_PAD_X, GROUP_GAME, -2), false},
      {"an action no control stands for", with(KIT_PAD_X, GROUP_GAME, PAD_NO_ACTION), false},
      {"a second control for an action", with(KIT_PAD_BACK, GROUP_MENU, KEY_UP), true},
  };
  for (const Case& c : cases) {
    std::remove(PadConfigPath);
    if (!c.bytes.empty()) {
      std::ofstream(PadConfigPath, std::ios::binary)
          .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<long>(c.bytes.size()));
    }
    for (auto& control : PadBindings) control[0] = control[1] = 7;
    LoadPadBindings();
    for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
      for (int group = 0; group < GROUP_COUNT; ++group) {
        const int32_t expected = c.stored ? ReadLE32(c.bytes.data() + 4 * (2 * control + group))
                                          : DefaultPadBindings[control][group];
        EXPECT_EQ(PadBindings[control][group], expected) << c.what << ", control " << control;
      }
    }
  }
}

}  // namespace
