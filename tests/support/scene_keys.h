// SPDX-License-Identifier: GPL-3.0-or-later
// The scan codes the scene tests press: the game's default bindings (tests/menus checks
// them against the game's own table) and a few other keys.
#pragma once

namespace scene_keys {

// Menus.
constexpr int OK = 44;      // Z
constexpr int CANCEL = 57;  // Space
constexpr int UP = 200;
constexpr int DOWN = 208;
constexpr int LEFT = 203;
constexpr int RIGHT = 205;
// Play.
constexpr int JUMP = 44;        // Z
constexpr int MAP_CHANGE = 30;  // A
constexpr int MOVE_LEFT = 203;
constexpr int MOVE_RIGHT = 205;
constexpr int CROUCH = 208;
constexpr int ITEM_PICK = 200;
constexpr int ITEM_USE = 45;  // X
constexpr int OPTION = 57;    // Space
constexpr int GIVE_UP = 28;   // Enter

// Keys by name.
constexpr int ESCAPE = 1;
constexpr int KEY_Q = 16;
constexpr int KEY_A = 30;
constexpr int GRAVE = 41;  // has no name: cannot be bound
constexpr int KEY_Z = 44;
constexpr int KEY_X = 45;
constexpr int KEY_C = 46;
constexpr int KEY_V = 47;
constexpr int SPACE = 57;

}  // namespace scene_keys
