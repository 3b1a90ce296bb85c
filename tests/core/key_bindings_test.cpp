// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/key_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scene_driver_fixture.h"
#include "platform/file_io.h"

namespace {

const std::vector<unsigned char> kDefaultFile = {
    0x2C, 0, 0, 0, 0x39, 0, 0, 0, 0xC8, 0, 0, 0, 0xD0, 0, 0, 0, 0xCB, 0, 0, 0,
    0xCD, 0, 0, 0, 0x2C, 0, 0, 0, 0x1E, 0, 0, 0, 0xCB, 0, 0, 0, 0xCD, 0, 0, 0,
    0xD0, 0, 0, 0, 0xC8, 0, 0, 0, 0x2D, 0, 0, 0, 0x39, 0, 0, 0, 0x1C, 0, 0, 0};

class KeyBindingsTest : public ::testing::Test {
 protected:
  // Copies the defaults into the live KeyBindings before each test, so a test that changes a slot
  // cannot leak into the next one; the copy's size comes from KeyBindings, so DefaultBindings must
  // be at least as large.
  void SetUp() override { std::memcpy(KeyBindings, DefaultBindings, sizeof KeyBindings); }
  // Writes the bytes as given, with no length or range check, so the tests can plant short, long
  // or damaged files for LoadKeyBindings to reject.
  static void WriteFile(const std::vector<unsigned char>& bytes) {
    std::ofstream out(KeyConfigPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  static std::vector<unsigned char> ReadFile() {
    return scene_driver::ReadFileBytes(KeyConfigPath);
  }
  scene_driver::TempWorkdir workdir;
};

TEST_F(KeyBindingsTest, SavingTheDefaultsGivesTheSixtyKnownBytes) {
  SaveKeyBindings();
  EXPECT_EQ(ReadFile(), kDefaultFile);
  // A save must leave no ".tmp" file next to KeyConfigPath.
  EXPECT_FALSE(std::filesystem::exists(std::string(KeyConfigPath) + ".tmp"));
}

TEST_F(KeyBindingsTest, AValidFileLoadsSlotBySlot) {
  std::vector<unsigned char> bytes = kDefaultFile;
  // Byte 0 is the low byte of slot 0, KEY_OK; since the code is below 256, its other three bytes
  // stay zero.
  bytes[0] = 16;   // OK on Q
  // Byte 56 is 4 × 14, the first byte of the last slot, which the test reads back as KEY_GIVE_UP.
  bytes[56] = 88;  // Give up on F12
  WriteFile(bytes);
  LoadKeyBindings();
  EXPECT_EQ(KeyBindings[KEY_OK], 16);
  EXPECT_EQ(KeyBindings[KEY_GIVE_UP], 88);
  // KEY_CANCEL's bytes were not touched, so it keeps the code the defaults file stores for it.
  EXPECT_EQ(KeyBindings[KEY_CANCEL], 57);
}

// The file with slot `slot` set to `code`, on top of earlier changes.
std::vector<unsigned char> With(std::vector<unsigned char> bytes, int slot, int32_t code) {
  // WriteLE32 fills a scratch buffer, and the buffer's four bytes then replace the slot's bytes;
  // slot 3, for example, covers bytes 12 to 15.
  unsigned char le[4];
  WriteLE32(le, code);
  std::copy(le, le + 4, bytes.begin() + 4 * slot);
  return bytes;
}

// A file loads as stored only as a whole: in range and no key twice within a group.
// Anything else gives every default, as a missing file does, never a mix.
TEST_F(KeyBindingsTest, FilesLoadWhollyOrNotAtAll) {
  // Two slots differ from the defaults, so a stored load can be told apart from a fallback to the
  // defaults.
  const std::vector<unsigned char> valid = With(With(kDefaultFile, KEY_OK, 16), KEY_GIVE_UP, 88);
  // "one key in both groups" stays stored: OK and Jump both use code 16, but OK sits in the menu
  // group and Jump in the game group, and duplicates are only rejected within one group.
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool stored;  // false: the defaults
  } cases[] = {
      {"missing", {}, false},
      {"valid", valid, true},
      {"one key in both groups", With(valid, KEY_JUMP, 16), true},
      {"short", std::vector<unsigned char>(valid.begin(), valid.end() - 1), false},
      {"long",
       [&] {
         auto b = valid;
         b.push_back(0);
         return b;
       }(),
       false},
      {"negative", With(valid, KEY_CANCEL, -1), false},
      {"above 255", With(valid, KEY_ITEM_USE, 256), false},
      {"Up out of range, Down stored as ↑", With(With(valid, KEY_UP, 300), KEY_DOWN, 200), false},
      {"two menu actions on one key", With(valid, KEY_RIGHT, 203), false},
      {"two game actions on one key", With(valid, KEY_GIVE_UP, 30), false},
      // Each group's first slot is checked too.
      {"OK and Cancel on one key", With(valid, KEY_CANCEL, 16), false},
      {"Jump and Crouch on one key", With(valid, KEY_CROUCH, 44), false},
      {"Jump and Give up on one key", With(valid, KEY_GIVE_UP, 44), false},
  };
  for (const Case& c : cases) {
    // The file is removed first so that "missing" really has no file and no case inherits the one
    // before; an empty byte list means nothing is written.
    std::remove(KeyConfigPath);
    if (!c.bytes.empty()) WriteFile(c.bytes);
    // Overwrites every slot before each load, so the check sees what this load wrote and not what
    // the previous case left.
    for (int32_t& code : KeyBindings) code = 7;
    LoadKeyBindings();
    for (int slot = 0; slot < ACTION_COUNT; slot++) {
      // A stored case expects each slot decoded from its own bytes; any other case expects every
      // slot's default.
      const int32_t expected =
          c.stored ? ReadLE32(c.bytes.data() + 4 * slot) : DefaultBindings[slot];
      EXPECT_EQ(KeyBindings[slot], expected) << c.what << ", slot " << slot;
    }
  }
}

TEST_F(KeyBindingsTest, SavingIntoAMissingFolderCreatesIt) {
  // Removing the save folder makes SaveKeyBindings create it again before it writes.
  std::filesystem::remove_all("セーブデータ");
  SaveKeyBindings();
  EXPECT_EQ(ReadFile(), kDefaultFile);
}

TEST(KeyNames, IndexExamplesAndOneToOne) {
  struct Case {
    int32_t code;
    int index;
  } cases[] = {{30, 0},  {11, 26}, {88, 98},  {1, 99},   {13, 99}, {0, 99},
               {41, 99}, {-5, 99}, {256, 99}, {200, 36}, {57, 70}, {125, 41}};
  // Codes with no entry, such as 0, 1, 13 and 41, and codes outside 0..255, such as -5 and 256,
  // all map to index 99.
  for (const Case& c : cases) EXPECT_EQ(KeyNameIndex(c.code), c.index) << c.code;
  EXPECT_STREQ(KeyNameTable[KeyNameIndex(57)], "Space");
  EXPECT_STREQ(KeyNameTable[KeyNameIndex(181)], "Num／");
  // KeyNameIndex must invert KeyNameScanCodes for every name, so no two names can share a code.
  for (int i = 0; i < KEY_NAME_COUNT; i++) {
    EXPECT_EQ(KeyNameIndex(KeyNameScanCodes[i]), i) << KeyNameTable[i];
  }
}

TEST(KeyNames, DefaultsNameTheKeysTheConfigScreenShows) {
  const char* expected[ACTION_COUNT] = {"Z", "Space", "↑", "↓", "←", "→",     "Z",    "A",
                                        "←", "→",     "↓", "↑", "X", "Space", "Enter"};
  for (int slot = 0; slot < ACTION_COUNT; slot++) {
    // OK and Jump share a default key, and so do Cancel and Option.
    EXPECT_STREQ(KeyNameTable[KeyNameIndex(DefaultBindings[slot])], expected[slot]) << slot;
  }
  EXPECT_STREQ(KeyConfigLabels[6], " ");
  EXPECT_STREQ(KeyConfigLabels[18], "セーブ/終了");
  EXPECT_STREQ(KeyConfigLabels[19], "");
}

// The scene tests press these codes for the default bindings.
TEST(KeyNames, SceneTestKeysAreTheDefaults) {
  // The scene_keys constants, listed in slot order, must equal DefaultBindings, so the scene tests
  // press the keys the defaults bind.
  const int keys[ACTION_COUNT] = {
      scene_keys::OK,        scene_keys::CANCEL,     scene_keys::UP,     scene_keys::DOWN,
      scene_keys::LEFT,      scene_keys::RIGHT,      scene_keys::JUMP,   scene_keys::MAP_CHANGE,
      scene_keys::MOVE_LEFT, scene_keys::MOVE_RIGHT, scene_keys::CROUCH, scene_keys::ITEM_PICK,
      scene_keys::ITEM_USE,  scene_keys::OPTION,     scene_keys::GIVE_UP};
  for (int slot = 0; slot < ACTION_COUNT; slot++)
    EXPECT_EQ(keys[slot], DefaultBindings[slot]) << slot;
}

}  // namespace
