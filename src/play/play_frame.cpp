// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/play_frame.h"

#include "play/enemies.h"
#include "play/shots.h"
#include "play/tools.h"
#include "play/warps.h"
#include "platform/kit.h"
#include "play/player.h"
#include "play/coins_goal.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "play/map_draw.h"
#include "world/round_records.h"
#include "world/tile_map.h"
#include "core/settings.h"
#include "play/ghost.h"
#include "play/run_timer.h"

static void TimeAlarm() {
  const int32_t timer = round_state.round_timer;
  // Rings on each whole second from 11 down to 1: a timer of 660 gives 11 with remainder 0 and
  // rings, 720 gives 12 and stays quiet, and 0 is excluded, so it sounds eleven times.
  if (timer > 0 && timer / 60 <= 11 && timer % 60 == 0) PlaySoundOnce(SND_ALARM);
}

// Tens and ones; a negative remainder selects nothing in the strip.
static void DrawSmallNumber(int32_t value, int x, int y) {
  // 47 draws 4 at x and 7 sixteen pixels to its right.
  DrawSmallDigit(x, y, value / 10);
  DrawSmallDigit(x + 16, y, value % 10);
}

// With the assist: a coin and how many are left, so a coin on the unseen layer is not missed.
static void DrawCoinsLeft() {
  int coins = CountCoins();
  // Capped so the count fits the two digits DrawSmallNumber draws.
  if (coins > 99) coins = 99;
  DrawFramedBox(HUD_COINS_LEFT, 0, HUD_COINS_RIGHT, HUD_COINS_BOTTOM, Black());
  DrawSheetCell(HUD_COINS_LEFT + 2, 0, MAP_COIN, ImageHandles.map);
  DrawSmallNumber(coins, HUD_COINS_LEFT + 34, 0);
}

// With the layer cue: two cards, the front one lower left and the back one upper right, the
// character's one filled white; read by shape and brightness, not by colour.
static void DrawLayerSign() {
  DrawFramedBox(HUD_LAYER_SIGN_LEFT, HUD_LAYER_SIGN_TOP, 640, 480, Black());
  const int x = HUD_LAYER_SIGN_LEFT + 6, y = HUD_LAYER_SIGN_TOP + 6;
  const uint32_t grey = KitMakeColor(128, 128, 128);
  // On the front layer the lower-left card is the white one, on the back layer the upper-right
  // one; the other card is drawn grey.
  if (player.layer == 0) {
    KitDrawBox(x + 10, y, x + 30, y + 20, grey, 0);
    DrawFramedBox(x, y + 8, x + 20, y + 28, White());
  } else {
    DrawFramedBox(x + 10, y, x + 30, y + 20, White());
    KitDrawBox(x, y + 8, x + 20, y + 28, grey, 0);
  }
}

static void DrawHud() {
  if (progress.free_mode == 0) {
    DrawSheetCell(5, 0, HUD_LIVES_ICON, ImageHandles.map);
    DrawSmallNumber(progress.lives, 53, 0);
  }
  // Frames at 60 a second: a timer of 1234 shows 20.
  const int32_t seconds = round_state.round_timer / 60;
  DrawLargeDigit(288, 0, seconds / 10);
  DrawLargeDigit(320, 0, seconds % 10);
  if (warp_points.charges_limited) {
    DrawSheetCell(5, 448, HUD_WARP_ICON, ImageHandles.map);
    DrawSmallNumber(warp_points.charges_left, 53, 448);
  }
  if (shots.charges_limited) {
    DrawSheetCell(90, 448, HUD_SHOT_ICON, ImageHandles.map);
    DrawSmallNumber(shots.charges_left, 138, 448);
  }
  // The carried tool's icon shares one spot with the hands-full box and is drawn over it.
  if (player.hands_full) {
    DrawFramedBox(606, 0, 640, 34, Black());
  }
  if (warp_tool.carried) DrawSheetCell(607, 1, MAP_WARP_TOOL, ImageHandles.map);
  if (shot_tool.carried) DrawSheetCell(607, 1, MAP_SHOT_TOOL, ImageHandles.map);
  if (show_other_layer == 1) DrawCoinsLeft();
  if (game_settings.timer) DrawHudTimer();
  if (show_layer_cue == 1) DrawLayerSign();
}

void DrawPlayFrame() {
  KitClearScreen();
  // Drawing order sets what covers what: the other layer first, behind everything; the ghost
  // before the character, which covers it; the HUD last, over all.
  if (show_other_layer == 1) {
    DrawOtherLayerWalls();
    DrawOtherLayerEnemies();
    DrawOtherLayerCoinsAndGoal();
    DrawOtherLayerTools();
  }
  DrawWalls();
  DrawGhost();
  DrawPlayer();
  DrawEnemies();
  DrawCoinsAndGoal();
  DrawTools();
  DrawWarpPoints();
  DrawShots();
  DrawHud();
}

bool UpdatePlayFrame() {
  // Keys are sampled first so every update reads this frame's input; the timer drops before
  // UpdatePlayer, which marks time over below zero; warps are checked only after everything has
  // moved.
  SamplePlayKeyboard(HeldCounters);
  SampleMouse();
  round_state.round_timer--;
  UpdatePlayer();
  UpdateEnemies();
  UpdateWarpMouse();
  CheckWarpsForPlayer();
  for (int slot = 0; slot < ENEMY_SLOTS; slot++) {
    if (enemies[slot].active == 1) CheckWarpsForEnemy(slot);
  }
  UpdateShots();
  UpdateWarpTool();
  UpdateShotTool();
  TimeAlarm();
  return UpdateCoinsAndGoal();
}

void FinishPlayFrame() {
  // Runs after UpdatePlayFrame, so the pictures follow this frame's moves.
  AnimatePlayer();
  AnimateEnemies();
}
