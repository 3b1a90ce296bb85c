#include "kit/kit.h"
#include "player/player.h"
#include "shell/assets.h"
#include "shell/scene_state.h"
#include "stage/round_records.h"

void AnimatePlayer() {
  player.anim_column = 0;
  if (player.walking) {
    player.anim_timer++;
    if (!player.crouching) {
      // 60-frame walk: step, still, other step, still. Only a quotient of exactly 4 starts
      // over; a count carried over from the slide past 4 runs on with column 0.
      static const int kColumns[4] = {1, 0, 2, 0};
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
        player.anim_column = half;
      }
    }
  } else {
    player.anim_timer = 0;
  }
  if (player.airborne) player.anim_column = player.vertical_speed < 0 ? 3 : 4;
  if (player.shooting_pose) {
    if (player.crouching) {
      player.anim_column = 2;
    } else if (player.airborne) {
      player.anim_column = 8;
      player.anim_extra_x = 15;
    } else {
      player.anim_column = 7;
      player.anim_extra_x = 0;
    }
  } else {
    player.anim_extra_x = 0;
  }
  if (scene == SCENE_MISS) player.anim_column = 5;
  if ((round_state.round_timer < 0 || player.gave_up) && !player.airborne) {
    player.anim_column = 6;
  }
  player.anim_row = player.facing_right ? 0 : 1;
  player.anim_row_offset = shot_tool.carried ? 150 : 0;
}

void DrawPlayer() {
  // The miss scene's hop has no speed cap; far off the screen there is nothing to draw, and
  // the position would no longer fit a whole pixel.
  if (!(player.y > -10000.0f && player.y < 10000.0f)) return;
  if (!(player.x - player.scroll_x > -10000.0f && player.x - player.scroll_x < 10000.0f)) return;
  const int column = player.anim_column;
  const int row = player.anim_row;
  const int offset = player.anim_row_offset;
  if (!player.crouching) {
    const int dx = static_cast<int>(player.x - 15.0f - player.scroll_x);
    const int dy = static_cast<int>(player.y - 22.5f);
    const int width = player.shooting_pose ? 45 : 30;
    const int extra = player.shooting_pose ? player.anim_extra_x : 0;
    KitDrawImageRect(dx, dy, 30 * column + extra, 45 * row + offset, width, 45, ImageHandles.chr, 1,
                     0);
  } else {
    const int dx = static_cast<int>(player.x - 22.5f - player.scroll_x);
    const int dy = static_cast<int>(player.y - 15.0f);
    const int width = player.shooting_pose ? 60 : 45;
    KitDrawImageRect(dx, dy, 45 * column, 30 * row + offset + 90, width, 30, ImageHandles.chr, 1,
                     0);
  }
}
