/*
 * Runs the play scene one frame at a time: sample input, count the round timer down, move and
 * check the player, enemies, warps, shots and tools, then draw the picture with its HUD, check for
 * pause and flip. The loop goes on while the frame loop runs and the scene stays SCENE_PLAY. An
 * update that switches the scene still gets that frame drawn and flipped before the loop ends.
 * Animation runs last, so it sees the positions and flags the frame has just set.
 */
#include "round/play_loop.h"

#include "actors/enemies.h"
#include "actors/shots.h"
#include "actors/tools.h"
#include "actors/warps.h"
#include "kit/kit.h"
#include "menus/pause_menu.h"
#include "player/player.h"
#include "round/coins_goal.h"
#include "shell/assets.h"
#include "shell/scene_state.h"
#include "shell/input.h"
#include "shell/screen_parts.h"
#include "stage/map_draw.h"
#include "stage/round_records.h"

// The timer counts frames at 60 a second, so the alarm sounds once on each whole second from 11
// down to 1. For example, 660 gives 11 with no remainder and sounds, 661 does not, and 720 gives
// 12 and does not.
static void TimeAlarm() {
  const int32_t timer = round_state.round_timer;
  if (timer > 0 && timer / 60 <= 11 && timer % 60 == 0) PlaySoundOnce(SND_ALARM);
}

// Tens and ones; a negative remainder selects nothing in the strip.
static void DrawSmallNumber(int32_t value, int x, int y) {
  // A value above 99 passes a tens digit above 9; for example, 123 passes 12 and 3.
  DrawSmallDigit(x, y, value / 10);
  DrawSmallDigit(x + 16, y, value % 10);
}

static void DrawHud() {
  if (progress.free_mode == 0) {
    DrawSheetCell(5, 0, HUD_LIVES_ICON, ImageHandles.map);
    DrawSmallNumber(progress.lives, 53, 0);
  }
  // Whole seconds left, rounded down: 659 frames shows 1 and 0.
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
  // Both tool icons go to the same cell at 607,1, so with both carried the shot tool is drawn over
  // the warp tool.
  if (player.hands_full) {
    DrawFramedBox(606, 0, 640, 34, Black());
  }
  if (warp_tool.carried) DrawSheetCell(607, 1, MAP_WARP_TOOL, ImageHandles.map);
  if (shot_tool.carried) DrawSheetCell(607, 1, MAP_SHOT_TOOL, ImageHandles.map);
}

void DrawPlayFrame() {
  // Drawn back to front: the other layer first, so the current layer's walls and actors cover it.
  KitClearScreen();
  if (show_other_layer == 1) {
    DrawOtherLayerWalls();
    DrawOtherLayerEnemies();
  }
  DrawWalls();
  DrawPlayer();
  DrawEnemies();
  DrawCoinsAndGoal();
  DrawTools();
  DrawWarpPoints();
  DrawShots();
  DrawHud();
}

void UpdatePlayFrame() {
  SampleKeyboard(HeldCounters);
  SampleMouse();
  // The timer drops before the player moves, so AnimatePlayer sees the same frame's value when it
  // checks for a run-out timer.
  round_state.round_timer--;
  UpdatePlayer();
  UpdateEnemies();
  UpdateWarpMouse();
  CheckWarpsForPlayer();
  // Warps are checked for each active enemy after all enemies have moved.
  for (int slot = 0; slot < ENEMY_SLOTS; slot++) {
    if (enemies[slot].active == 1) CheckWarpsForEnemy(slot);
  }
  UpdateShots();
  UpdateWarpTool();
  UpdateShotTool();
  TimeAlarm();
  UpdateCoinsAndGoal();
  AnimatePlayer();
  AnimateEnemies();
}

void RunPlayLoop() {
  while (FrameLoopGoes() && scene == SCENE_PLAY) {
    UpdatePlayFrame();
    DrawPlayFrame();
    CheckPause();
    KitFlip();
  }
}
