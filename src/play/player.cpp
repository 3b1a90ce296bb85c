// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/player.h"

#include "core/assets.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/scene_state.h"
#include "play/camera.h"
#include "world/round_records.h"
#include "world/tile_map.h"

PlayerState player;

static bool IsWall(float x, float y) {
  return IsWallAt(x, y, player.layer);
}

// Whether the character stood up in this frame's crouch decision: its standing box then
// reaches into the floor until the vertical pass lifts it.
static bool stood_up = false;

static void DecideCrouch() {
  stood_up = false;
  const float x = player.x;
  const float y = player.y;
  const float hw = CROUCHED_HALF_WIDTH;
  const bool wants = ActionHeld(KEY_CROUCH) && !player.airborne &&
                     IsWall(x - hw, y + FOOT_PROBE_Y) && IsWall(x + hw, y + FOOT_PROBE_Y) &&
                     !IsWall(x - hw, y) && !IsWall(x + hw, y);
  if (!wants) {
    const bool headroom = !IsWall(x - STANDING_HALF_WIDTH, y - STANDING_HALF_HEIGHT) &&
                          !IsWall(x + STANDING_HALF_WIDTH, y - STANDING_HALF_HEIGHT);
    if (headroom || !IsWall(x, y + STANDING_HALF_HEIGHT)) {
      stood_up = player.crouch_frames > 0;
      player.crouch_frames = 0;
      return;
    }
    // No room to stand: stays crouched.
  }
  if (player.crouch_frames == 0) player.y += CROUCH_DROP;
  if (IsWall(player.x - CROUCHED_HALF_WIDTH, player.y)) {
    player.x += CROUCH_SIDE_SHIFT;
  } else if (IsWall(player.x + CROUCHED_HALF_WIDTH, player.y)) {
    player.x -= CROUCH_SIDE_SHIFT;
  }
  player.crouching = 1;
  player.crouch_frames++;
}

// A crouched slide stops short of a drop; only a blank cell counts as one.
static void StopAtLedge() {
  const float foot_y = player.y + FOOT_PROBE_Y;
  if (TileAt(player.x - CROUCHED_HALF_WIDTH + player.dx, foot_y, player.layer) == TILE_EMPTY) {
    player.dx = 0;
  } else if (TileAt(player.x + CROUCHED_HALF_WIDTH + player.dx, foot_y, player.layer) ==
             TILE_EMPTY) {
    player.dx = 0;
  }
}

static void Walk(float direction, uint8_t facing_right) {
  if (!player.crouching) {
    player.dx += 5.0f * direction;
  } else {
    player.dx += 3.0f * direction;
    StopAtLedge();
  }
  player.facing_right = facing_right;
  player.walking = 1;
}

// The centre of a character that just stood up, lifted onto the floor it stands on as the
// vertical pass would lift it; its own y when it is not standing in a floor.
static float LiftedOntoFloor() {
  const float feet = player.y + STANDING_HALF_HEIGHT;
  if (!stood_up || player.airborne || player.crouching ||
      !(IsWall(player.x - STANDING_HALF_WIDTH, feet) ||
        IsWall(player.x + STANDING_HALF_WIDTH, feet))) {
    return player.y;
  }
  const float floor_top = static_cast<float>(TILE_SIZE * (static_cast<int>(feet) / TILE_SIZE));
  return floor_top - 1.0f - STANDING_HALF_HEIGHT;
}

static void TryMapChange(int target) {
  if (IsBlockedAt(player.x, player.y, target, player.crouching)) {
    // Standing up leaves the box in the floor for the rest of this frame: the change is
    // judged on the box where the character really stands.
    const float lifted = LiftedOntoFloor();
    if (lifted != player.y && !IsBlockedAt(player.x, lifted, target, 0)) {
      player.y = lifted;
      PlaySoundOnce(SND_CHANGE);
      player.layer = target;
      return;
    }
    player.stuck_in_wall = 1;
    scene = SCENE_MISS;
    return;
  }
  PlaySoundOnce(SND_CHANGE);
  player.layer = target;
}

static void ResolvePlayerMove() {
  const float hw = player.crouching ? CROUCHED_HALF_WIDTH : STANDING_HALF_WIDTH;
  const float hh = player.crouching ? CROUCHED_HALF_HEIGHT : STANDING_HALF_HEIGHT;
  const float x = player.x;
  const float y = player.y;
  const int layer = player.layer;
  const float corners[4][2] = {
      {x - hw, y + hh}, {x + hw, y + hh}, {x - hw, y - hh}, {x + hw, y - hh}};

  for (int i = 0; i < 4; i++) {
    float zero = 0;
    const int result = PushOut(corners[i][0], corners[i][1], zero, player.dy, layer);
    if (i < 2 && result == PUSH_DOWN) player.vertical_speed = 0;
    if (i >= 2 && result == PUSH_UP) player.vertical_speed = -player.vertical_speed;
  }
  for (const auto& corner : corners) {
    float zero = 0;
    PushOut(corner[0], corner[1], player.dx, zero, layer);
  }
  if (!player.crouching) {
    // The side middles catch a wall one tile high between head and feet.
    float zero = 0;
    PushOut(x + STANDING_HALF_WIDTH, y, player.dx, zero, layer);
    zero = 0;
    PushOut(x - STANDING_HALF_WIDTH, y, player.dx, zero, layer);
  }

  FollowCharacter(player.x, player.dx);

  player.x += player.dx;
  player.y += player.dy;

  if (!IsWall(player.x - STANDING_HALF_WIDTH, player.y + FOOT_PROBE_Y) &&
      !IsWall(player.x + STANDING_HALF_WIDTH, player.y + FOOT_PROBE_Y)) {
    player.airborne = 1;
    player.walking = 0;
  } else {
    player.airborne = 0;
  }
}

void UpdatePlayer() {
  player.dx = 0;
  player.dy = 0;
  player.walking = 0;
  player.crouching = 0;

  DecideCrouch();
  if (ActionHeld(KEY_MOVE_LEFT)) Walk(-1.0f, 0);
  if (ActionHeld(KEY_MOVE_RIGHT)) Walk(1.0f, 1);
  if (ActionPressed(KEY_MAP_CHANGE)) TryMapChange(player.layer == 0 ? 1 : 0);

  player.shooting_pose = shot_tool.carried && ActionHeld(KEY_ITEM_USE) ? 1 : 0;
  if (!player.airborne && player.shooting_pose) player.dx = 0;

  if (ActionPressed(KEY_GIVE_UP)) player.gave_up = 1;
  if (round_state.round_timer < 0) player.time_over = 1;

  KeepCameraInStage();

  if (!player.airborne && !player.crouching && ActionPressed(KEY_JUMP)) {
    player.vertical_speed = JUMP_SPEED;
    PlaySoundOnce(SND_JUMP);
    player.airborne = 1;
  }
  player.vertical_speed += GRAVITY;
  if (player.vertical_speed > 18.0f) player.vertical_speed = 18.0f;
  player.dy += player.vertical_speed;

  if (player.y > 500.0f) scene = SCENE_MISS;
  if (!player.airborne && (player.time_over || player.gave_up)) scene = SCENE_MISS;

  ResolvePlayerMove();
}
