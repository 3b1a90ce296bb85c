// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/sheet_layout.h"
#include "world/round_records.h"

void AnimatePlayer() {
  player.anim_column = CHAR_STILL;
  if (player.walking) {
    player.anim_timer++;
    if (!player.crouching) {
      // 60-frame walk: step, still, other step, still. Only a quotient of exactly 4 starts
      // over; a count carried over from the slide past 4 runs on with column 0.
      static const int kColumns[4] = {CHAR_STEP, CHAR_STILL, CHAR_OTHER_STEP, CHAR_STILL};
      const int quarter = player.anim_timer / 15;
      if (quarter == 4) {
        player.anim_timer = 0;
      } else if (quarter >= 0 && quarter < 4) {
        player.anim_column = kColumns[quarter];
      }
    } else {
      // 40-frame slide; likewise only exactly 2 starts over.
      const int half = player.anim_timer / 20;
      if (half == 2) {
        player.anim_timer = 0;
      } else if (half >= 0 && half < 2) {
        player.anim_column = half;  // CHAR_STILL, then CHAR_STEP
      }
    }
  } else {
    player.anim_timer = 0;
  }
  if (player.airborne) player.anim_column = player.vertical_speed < 0 ? CHAR_RISING : CHAR_FALLING;
  if (player.shooting_pose) {
    if (player.crouching) {
      player.anim_column = CHAR_CROUCHED_SHOT;
    } else if (player.airborne) {
      player.anim_column = CHAR_AIR_SHOT;
      player.anim_extra_x = CHAR_AIR_SHOT_SHIFT;
    } else {
      player.anim_column = CHAR_GROUND_SHOT;
      player.anim_extra_x = 0;
    }
  } else {
    player.anim_extra_x = 0;
  }
  if (scene == SCENE_MISS) player.anim_column = CHAR_MISS;
  if ((round_state.round_timer < 0 || player.gave_up) && !player.airborne) {
    player.anim_column = CHAR_DOWN;
  }
  player.anim_row = player.facing_right ? CHAR_ROW_RIGHT : CHAR_ROW_LEFT;
  player.anim_row_offset = shot_tool.carried ? CHAR_TOOL_BAND : 0;
}

void DrawPlayer() {
  // The miss scene's hop has no speed cap; far off the screen there is nothing to draw, and
  // the position would no longer fit a whole pixel.
  if (!(player.y > -10000.0f && player.y < 10000.0f)) return;
  if (!(player.x - camera.scroll_x > -10000.0f && player.x - camera.scroll_x < 10000.0f)) return;
  const bool shooting = player.shooting_pose != 0;
  const SheetRect cell = CharCell(player.crouching != 0, shooting, player.anim_column,
                                  player.anim_extra_x, player.anim_row, player.anim_row_offset);
  if (!player.crouching) {
    // Pictures are centred on the character; the standing one is wider than its box.
    const int dx = static_cast<int>(player.x - CHAR_STANDING_W / 2.0f - camera.scroll_x);
    const int dy = static_cast<int>(player.y - CHAR_STANDING_H / 2.0f);
    DrawSheetCell(dx, dy, cell, ImageHandles.chr);
  } else {
    const int dx = static_cast<int>(player.x - CHAR_CROUCHED_W / 2.0f - camera.scroll_x);
    const int dy = static_cast<int>(player.y - CHAR_CROUCHED_H / 2.0f);
    DrawSheetCell(dx, dy, cell, ImageHandles.chr);
  }
}
