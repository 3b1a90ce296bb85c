// SPDX-License-Identifier: GPL-3.0-or-later
// The two mouse-placed warp points and the teleport of the character and enemies.
// WarpPointState lives in world/round_records.h.
#pragma once

#include <cstdint>

// The box within which a warp point takes a body and the character reaches a lying tool:
// from 16 pixels before the centre to 17 after, on both axes, ends included.
constexpr float REACH_BEFORE = 16.0f;
constexpr float REACH_AFTER = 17.0f;
inline bool InReachBox(float centre_x, float centre_y, float x, float y) {
  return x >= centre_x - REACH_BEFORE && x <= centre_x + REACH_AFTER &&
         y >= centre_y - REACH_BEFORE && y <= centre_y + REACH_AFTER;
}

// Reads the pointer; places a point on a left click, removes both on a right click.
void UpdateWarpMouse();
// Removes both points, silently, wherever they lie; the next placement is A again.
void TakeWarpPointsAway();
// The warp check of one body: teleports it when it stands in one point's box and the pair
// is complete, and keeps its guard up while it is inside either box. Only the character is
// fitted into the destination and followed by the view.
void CheckWarpsForPlayer();
// Any slot outside 0..4 is ignored.
void CheckWarpsForEnemy(int slot);
void DrawWarpPoints();
