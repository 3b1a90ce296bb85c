// SPDX-License-Identifier: GPL-3.0-or-later
// The view onto the stage: a 640-pixel window on the 1120-pixel layers, scrolled sideways.
//
// CameraState belongs to the camera (play/camera.cpp), which the character's update
// (play/player.cpp) drives every frame. Besides it, only these write scroll_x:
// - round setup (play/round_setup.cpp): centred on the start, at every attempt;
// - warps (play/warps.cpp), through BringIntoView, when the character arrives out of sight;
// - the stage picture of zelvane-replay, to choose the part of a layer it draws.
// Everyone else reads.
#pragma once

#include <cstdint>

#include "platform/kit.h"
#include "world/stage_table.h"

// The view scrolls from 0 to the layer's width less the screen's.
constexpr int SCROLL_X_MAX = MAP_COLUMNS * TILE_SIZE - KIT_SCREEN_WIDTH;  // 480
// A view centred on a point starts this far to its left.
constexpr int SCROLL_CENTRE_OFFSET = KIT_SCREEN_WIDTH / 2;  // 320
// The character pushes the view along while it stands this near either screen edge.
constexpr int SCROLL_PUSH_LEFT_X = 200;
constexpr int SCROLL_PUSH_RIGHT_X = 440;

struct CameraState {
  float scroll_x;           // the stage x of the screen's left edge
  uint8_t scroll_left_ok;   // 0 while the view stands at the layer's left end
  uint8_t scroll_right_ok;  // 0 while it stands at the right end
};
extern CameraState camera;

// Before the character moves: puts the view back inside the layer and notes which ends it
// stands at.
void KeepCameraInStage();
// After the character's move is known: scrolls by its step dx when it walks into the edge
// zone it faces, never past either end.
void FollowCharacter(float x, float dx);
// Centres the view on x (as far as the ends allow) when x lies outside it.
void BringIntoView(float x);
