// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

void DrawWalls();
void DrawCoinsAndGoal();
// The sprites a round would show at the stage's markers of a layer, at a scroll in pixels:
// the character standing at the start, the tools where they lie, and the enemies in their
// slots facing right (the stage renderer and the editor).
void DrawStageMarkers(int layer, int scroll);

// The assist: 1 draws the other layer's walls, walkers, coins, goal and tools dimmed behind
// the current layer while playing, and the HUD counts the coins left. Off (0) by default; it
// changes nothing but the picture.
extern int8_t show_other_layer;
// The layer cue: 1 marks the layer the character is on beyond its colours, so that it reads
// in any colour vision and in grey: the back layer's walls carry dark grooves, and the HUD a
// front/back sign. Off (0) by default; it changes nothing but the picture.
extern int8_t show_layer_cue;
// The grooves: every GROOVE_PITCH pixels down a wall, GROOVE_HEIGHT pixels dark.
constexpr int GROOVE_PITCH = 8;
constexpr int GROOVE_HEIGHT = 3;
// How bright the other layer's pictures are drawn, out of 255.
constexpr int OTHER_LAYER_BRIGHT = 64;
void DrawOtherLayerWalls();
void DrawOtherLayerCoinsAndGoal();

// Which of the nine wall pieces a wall cell of the layer gets, bit n for piece n in the
// drawing order of core/sheet_layout.h.
unsigned WallPieceMask(int layer, int column, int row);
