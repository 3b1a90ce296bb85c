// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One play frame's input, timer and updates, up to the goal. true when the goal took the
// character in this frame: the round stands still for a moment before FinishPlayFrame.
bool UpdatePlayFrame();
// The rest of a play frame: the character's and the enemies' animation.
void FinishPlayFrame();
// Clears and draws the whole play picture with the HUD; advances nothing, does not flip.
void DrawPlayFrame();
