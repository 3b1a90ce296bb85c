// SPDX-License-Identifier: GPL-3.0-or-later
// The character: control, physics, layer switching.
//
// PlayerState belongs to this subsystem: player.cpp moves it, player_draw.cpp keeps the anim_
// fields. Other subsystems write only these fields, each for its own event:
// - round setup (play/round_setup.cpp): every field an attempt starts from;
// - warps (play/warps.cpp): x, y, layer, crouching, vertical_speed, killed, in_warp and
//   warp_pair_ready, when the character is teleported;
// - enemies (play/enemies.cpp): killed, on contact;
// - tools (play/tools.cpp): hands_full;
// - coins and goal (play/coins_goal.cpp): goal_open, and y when the goal takes the character;
// - the miss scene (screens/outcome.cpp): layer, crouching, vertical_speed, dy and y, for its
//   hop.
// The view that follows the character is the camera's own record (play/camera.h).
// Everyone else reads.
#pragma once

#include <cstdint>

#include "world/bodies.h"

// The vertical speed a jump starts with; the miss scene's hop starts with it too.
constexpr float JUMP_SPEED = -9.0f;

struct PlayerState {
  int32_t layer;
  float x, y;
  float dx, dy;
  float vertical_speed;
  uint8_t walking;
  uint8_t airborne;
  uint8_t crouching;
  uint8_t facing_right;
  uint8_t goal_open;
  uint8_t stuck_in_wall;
  uint8_t killed;
  uint8_t time_over;
  uint8_t gave_up;
  uint8_t in_warp;
  uint8_t warp_pair_ready;
  uint8_t hands_full;
  uint8_t shooting_pose;
  int32_t crouch_frames;
  int32_t anim_column;
  int32_t anim_timer;
  int32_t anim_row;
  int32_t anim_extra_x;
  int32_t anim_row_offset;
};
extern PlayerState player;

void UpdatePlayer();
void AnimatePlayer();
void DrawPlayer();
