// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The free-mode round select, a sub-screen of the menu scene: one frame's input, and its
// drawing from MenuView.
void UpdateFreeModeSelect();
void DrawFreeModeSelect();
