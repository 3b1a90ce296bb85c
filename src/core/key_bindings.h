// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen action slots, their defaults, KeyConfig.dat and the key names; the pad's
// controls, the actions they stand for, their file and their names.
#pragma once

#include <cstdint>

#include "platform/kit.h"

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

// KeyConfig.dat into KeyBindings, or the defaults when it is missing or unusable; then the
// pad's file (LoadPadBindings).
void LoadKeyBindings();
void SaveKeyBindings();
int KeyNameIndex(int32_t scan_code);  // 0..98, or 99 for a key that cannot be bound

// ---- the pad --------------------------------------------------------------------------------

// A pad control stands for at most one action of each group (menu keys, game keys) and
// presses the keys bound to them, so a rebound key takes the pad along.
enum ActionGroup { GROUP_MENU = 0, GROUP_GAME = 1, GROUP_COUNT = 2 };
constexpr int32_t PAD_NO_ACTION = -1;
inline int GroupOfAction(int slot) {
  return slot < KEY_JUMP ? GROUP_MENU : GROUP_GAME;
}
// The actions of each control (KitPadControl), by group: written by LoadPadBindings and the
// key configuration's pad page.
extern int32_t PadBindings[KIT_PAD_CONTROL_COUNT][GROUP_COUNT];
// Xbox naming: A is OK and Jump, Start cancels in menus and pauses in play, both shoulders
// change the map, Y and up pick up.
inline constexpr int32_t DefaultPadBindings[KIT_PAD_CONTROL_COUNT][GROUP_COUNT] = {
    {KEY_OK, KEY_JUMP},               // A
    {KEY_CANCEL, PAD_NO_ACTION},      // B
    {PAD_NO_ACTION, KEY_ITEM_USE},    // X
    {PAD_NO_ACTION, KEY_ITEM_PICK},   // Y
    {PAD_NO_ACTION, KEY_GIVE_UP},     // Back
    {KEY_CANCEL, KEY_OPTION},         // Start
    {PAD_NO_ACTION, KEY_MAP_CHANGE},  // LB
    {PAD_NO_ACTION, KEY_MAP_CHANGE},  // RB
    {KEY_UP, KEY_ITEM_PICK},          // up: D-pad or left stick
    {KEY_DOWN, KEY_CROUCH},           // down
    {KEY_LEFT, KEY_MOVE_LEFT},        // left
    {KEY_RIGHT, KEY_MOVE_RIGHT},      // right
};
// "セーブデータ/PadConfig.dat": 96 bytes, per control the menu action then the game action,
// each a little-endian 32-bit slot or -1.
extern const char* const PadConfigPath;
// PadConfig.dat into PadBindings, or the defaults when it is missing or unusable: a file of
// another length, an action outside its group, or an action no control stands for.
void LoadPadBindings();
void SavePadBindings();
// Makes the control stand for the action in its group. What the control stood for before
// goes to the controls that stood for the action, so every action keeps a control.
void BindPadControl(int control, int slot);
// The control's name as printed on a pad of that layout (KitPadLayout); "" out of range.
const char* PadControlName(int control, int layout);
