// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen action slots, their defaults, KeyConfig.dat and the key names.
#pragma once

#include <cstdint>

enum ActionSlot {
  KEY_OK = 0,
  KEY_CANCEL = 1,
  KEY_UP = 2,
  KEY_DOWN = 3,
  KEY_LEFT = 4,
  KEY_RIGHT = 5,
  KEY_JUMP = 6,
  KEY_MAP_CHANGE = 7,
  KEY_MOVE_LEFT = 8,
  KEY_MOVE_RIGHT = 9,
  KEY_CROUCH = 10,
  KEY_ITEM_PICK = 11,
  KEY_ITEM_USE = 12,
  KEY_OPTION = 13,
  KEY_GIVE_UP = 14,
  ACTION_COUNT = 15,
};

// The bindings in force: written by LoadKeyBindings and the key configuration screen.
extern int32_t KeyBindings[ACTION_COUNT];
// What a missing or unusable KeyConfig.dat and the screen's reset give.
inline constexpr int32_t DefaultBindings[ACTION_COUNT] = {44,  57,  200, 208, 203, 205, 44, 30,
                                                          203, 205, 208, 200, 45,  57,  28};

constexpr int KEY_NAME_COUNT = 99;
constexpr int KEY_NAME_UNBINDABLE = 99;
extern const char* const KeyNameTable[KEY_NAME_COUNT];
// The scan code of each key-name index.
extern const int KeyNameScanCodes[KEY_NAME_COUNT];
// The 19 rows of the key configuration screen, ended by an empty entry.
extern const char* const KeyConfigLabels[20];

extern const char* const KeyConfigPath;

// KeyConfig.dat into KeyBindings, or the defaults when it is missing or unusable.
void LoadKeyBindings();
void SaveKeyBindings();
int KeyNameIndex(int32_t scan_code);  // 0..98, or 99 for a key that cannot be bound
