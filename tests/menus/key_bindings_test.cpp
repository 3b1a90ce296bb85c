/*
 * Tests the key-binding file and the key-name table. SetUp resets DefaultBindings and then copies
 * them into KeyBindings, so each test starts from the defaults, and each test saves or loads
 * KeyConfigPath under its own TempWorkdir. A save must reproduce kDefaultFile exactly and leave no
 * .tmp file behind. A load takes a full-length file slot by slot, but keeps the defaults for a
 * missing, short or long file and for any slot outside 0..255. KeyNameIndex maps a scan code to
 * its row of KeyNameTable and gives 99 for codes it does not name.
 */
#include "menus/key_bindings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scene_driver_fixture.h"

namespace {

// What SaveKeyBindings writes for the defaults: sixty bytes, four per slot, low byte first, as the
// cases below index them.
const std::vector<unsigned char> kDefaultFile = {
    0x2C, 0, 0, 0, 0x39, 0, 0, 0, 0xC8, 0, 0, 0, 0xD0, 0, 0, 0, 0xCB, 0, 0, 0,
    0xCD, 0, 0, 0, 0x2C, 0, 0, 0, 0x1E, 0, 0, 0, 0xCB, 0, 0, 0, 0xCD, 0, 0, 0,
    0xD0, 0, 0, 0, 0xC8, 0, 0, 0, 0x2D, 0, 0, 0, 0x39, 0, 0, 0, 0x1C, 0, 0, 0};

class KeyBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultBindings();
    std::memcpy(KeyBindings, DefaultBindings, sizeof KeyBindings);
  }
  // Writes to KeyConfigPath in binary mode, replacing any earlier file.
  static void WriteFile(const std::vector<unsigned char>& bytes) {
    std::ofstream out(KeyConfigPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  static std::vector<unsigned char> ReadFile() {
    std::ifstream in(KeyConfigPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  scene_driver::TempWorkdir workdir;
};

TEST_F(KeyBindingsTest, SavingTheDefaultsGivesTheSixtyKnownBytes) {
  SaveKeyBindings();
  EXPECT_EQ(ReadFile(), kDefaultFile);
  // The save leaves no KeyConfigPath.tmp behind.
  EXPECT_FALSE(std::filesystem::exists(std::string(KeyConfigPath) + ".tmp"));
}

// Byte 0 is the low byte of slot KEY_OK and byte 56 (4 × 14) is the low byte of KEY_GIVE_UP; every
// other slot keeps the value already in the file.
TEST_F(KeyBindingsTest, AValidFileLoadsSlotBySlot) {
  std::vector<unsigned char> bytes = kDefaultFile;
  bytes[0] = 16;   // OK on Q
  bytes[56] = 88;  // Give up on F12
  WriteFile(bytes);
  LoadKeyBindings();
  EXPECT_EQ(KeyBindings[KEY_OK], 16);
  EXPECT_EQ(KeyBindings[KEY_GIVE_UP], 88);
  EXPECT_EQ(KeyBindings[KEY_CANCEL], 57);
}

// Setting KEY_OK to 7 before each load shows that a rejected file restores the default rather than
// leaving the old value. The "long" case changes byte 0 to 16 and still yields 44, so a file of
// the wrong length loads nothing at all.
TEST_F(KeyBindingsTest, BadFilesNeverIndexOutsideTheKeyCounters) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    int32_t expected_ok;  // slot 0 after loading
  } cases[] = {
      {"missing", {}, 44},
      {"short", std::vector<unsigned char>(kDefaultFile.begin(), kDefaultFile.end() - 1), 44},
      {"long",
       [] {
         auto b = kDefaultFile;
         b[0] = 16;
         b.push_back(0);
         return b;
       }(),
       44},
      {"negative slot keeps its default",
       [] {
         auto b = kDefaultFile;
         b[0] = b[1] = b[2] = b[3] = 0xff;
         return b;
       }(),
       44},
      {"above 255 keeps its default",
       [] {
         auto b = kDefaultFile;
         b[1] = 1;
         return b;
       }(),
       44},
  };
  for (const Case& c : cases) {
    std::remove(KeyConfigPath);
    if (std::string(c.what) != "missing") WriteFile(c.bytes);
    KeyBindings[KEY_OK] = 7;
    LoadKeyBindings();
    EXPECT_EQ(KeyBindings[KEY_OK], c.expected_ok) << c.what;
    for (int32_t code : KeyBindings) {
      EXPECT_GE(code, 0) << c.what;
      EXPECT_LE(code, 255) << c.what;
    }
  }
}

TEST_F(KeyBindingsTest, SavingIntoAMissingFolderCreatesIt) {
  std::filesystem::remove_all("セーブデータ");
  SaveKeyBindings();
  EXPECT_EQ(ReadFile(), kDefaultFile);
}

// Unnamed codes, including negatives and anything above 255, give index 99.
TEST(KeyNames, IndexExamplesAndOneToOne) {
  struct Case {
    int32_t code;
    int index;
  } cases[] = {{30, 0},  {11, 26}, {88, 98},  {1, 99},   {13, 99}, {0, 99},
               {41, 99}, {-5, 99}, {256, 99}, {200, 36}, {57, 70}, {125, 41}};
  for (const Case& c : cases) EXPECT_EQ(KeyNameIndex(c.code), c.index) << c.code;
  EXPECT_STREQ(KeyNameTable[KeyNameIndex(57)], "Space");
  EXPECT_STREQ(KeyNameTable[KeyNameIndex(181)], "Num／");
  // Each row's scan code maps back to that same row, so names and codes are one-to-one.
  for (int i = 0; i < KEY_NAME_COUNT; i++) {
    EXPECT_EQ(KeyNameIndex(KeyNameScanCodes[i]), i) << KeyNameTable[i];
  }
}

TEST(KeyNames, DefaultsNameTheKeysTheConfigScreenShows) {
  SetDefaultBindings();
  const char* expected[ACTION_COUNT] = {"Z", "Space", "↑", "↓", "←", "→",     "Z",    "A",
                                        "←", "→",     "↓", "↑", "X", "Space", "Enter"};
  for (int slot = 0; slot < ACTION_COUNT; slot++) {
    EXPECT_STREQ(KeyNameTable[KeyNameIndex(DefaultBindings[slot])], expected[slot]) << slot;
  }
  // The labels include a single-space entry and an empty one, which the catalogue test skips.
  EXPECT_STREQ(KeyConfigLabels[6], " ");
  EXPECT_STREQ(KeyConfigLabels[18], "セーブ/終了");
  EXPECT_STREQ(KeyConfigLabels[19], "");
}

}  // namespace
