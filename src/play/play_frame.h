// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One play frame's input, timer and updates, up to the goal. true when the goal took the
// character in this frame: the round stands still for a moment before FinishPlayFrame.
bool UpdatePlayFrame();
// The rest of a play frame: the character's and the enemies' animation.
void FinishPlayFrame();
// The assist's count of coins left on both layers: a framed box in the HUD's top row, right
// of the timer, over the border wall of every stage (only the void above a few stages'
// layers, which holds nothing).
constexpr int HUD_COINS_LEFT = 370;
constexpr int HUD_COINS_RIGHT = 438;
constexpr int HUD_COINS_BOTTOM = 32;
// The layer cue's front/back sign, in the bottom right corner.
constexpr int HUD_LAYER_SIGN_LEFT = 600;
constexpr int HUD_LAYER_SIGN_TOP = 440;
// Clears and draws the whole play picture with the HUD; advances nothing, does not flip.
void DrawPlayFrame();
