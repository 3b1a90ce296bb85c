// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/key_names.h"

#include <gtest/gtest.h>

#include "core/key_bindings.h"

namespace {

// Tests ResolveKeyName, which maps a key name to a scan code or -1, and SuggestKeyName, which
// offers the accepted spelling for a near miss. The cases cover plain names, full-width and arrow
// aliases, spelled-out keys, and the dik: form with a decimal or 0x hex code from 0 to 255. The
// table test pairs KeyNameTable with KeyNameScanCodes index by index.
TEST(KeyNames, NamesAliasesAndCodes) {
  const struct {
    const char* name;
    int scan_code;
  } cases[] = {
      {"A", 30},     {"Z", 44},        {"0", 11},         {"9", 10},        {"↑", 200},
      {"→", 205},    {"￥", 125},      {"／", 53},        {"＼", 43},       {"@", 145},
      {",", 51},     {"Num／", 181},   {"NumEnter", 156}, {"Num*", 55},     {"F1", 59},
      {"F12", 88},   {"Space", 57},    {"Enter", 28},     {"Back", 14},     {"Up", 200},
      {"Down", 208}, {"Left", 203},    {"Right", 205},    {"Esc", 1},       {"dik:0", 0},
      {"dik:1", 1},  {"dik:255", 255}, {"dik:0xff", 255}, {"dik:0x2C", 44},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveKeyName(c.name), c.scan_code) << c.name;
}

TEST(KeyNames, EveryTableNameResolvesToItsOwnCode) {
  for (int i = 0; i < KEY_NAME_COUNT; ++i) {
    EXPECT_EQ(ResolveKeyName(KeyNameTable[i]), KeyNameScanCodes[i]) << KeyNameTable[i];
  }
}

TEST(KeyNames, UnknownNames) {
  // Matching is exact and case sensitive, so all of these give -1: lowercase or long spellings, an
  // empty or out-of-range dik: code, a space after the colon, and trailing junk.
  for (const char* name : {"", "space", "SPACE", "Escape", "F13", "Num/", "up", "dik:", "dik:-1",
                           "dik:256", "dik:12x", "dik:0x", "dik: 5", "DIK:5", "ZZ"}) {
    EXPECT_EQ(ResolveKeyName(name), -1) << name;
  }
}

TEST(KeyNames, SuggestionsForNearMisses) {
  EXPECT_EQ(SuggestKeyName("space"), "Space");
  EXPECT_EQ(SuggestKeyName("f12"), "F12");
  EXPECT_EQ(SuggestKeyName("ESC"), "Esc");
  EXPECT_EQ(SuggestKeyName("escape"), "Esc");
  EXPECT_EQ(SuggestKeyName("return"), "Enter");
  // A name with no close match gets an empty suggestion rather than a guess.
  EXPECT_EQ(SuggestKeyName("Jump"), "");
}

}  // namespace
