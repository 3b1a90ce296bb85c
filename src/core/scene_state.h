// SPDX-License-Identifier: GPL-3.0-or-later
// What every screen shares: the scene code, the progress record, the play-once flag and the
// frame loop's test. Screens include this, never the loop that runs them.
#pragma once

#include <cstdint>

enum : uint32_t {
  SCENE_TITLE = 0,
  SCENE_MENU = 1,
  SCENE_PLAY = 2,
  SCENE_ROUND_CLEAR = 3,
  SCENE_ALL_CLEAR = 4,
  SCENE_MISS = 5,
  SCENE_GAME_OVER = 6,
  SCENE_TUTORIAL = 7,
  SCENE_QUIT = 8,
  SCENE_EDITOR = 9,
};

// The scene code: the only channel by which one screen hands over to the next. The frame
// loop (loop/game.cpp) changes scenes by it between frames; any screen, and a play update
// that ends the round (a miss), may set it. Nothing else writes it.
extern uint32_t scene;

// 1 while the editor's stage is tried: the round plays as in free mode, and every way out of
// it (a miss, a clear, giving up, leaving from the pause menu) leads back to the editor.
extern uint8_t editor_trial;

// Rounds in a story game; the stage table holds one stage for each.
constexpr int STAGE_COUNT = 15;

// Written by the title menu and free mode (a new game or round), the save file (loading), the
// round's outcome (lives, streak, misses, the next round), the goal (clear_streak), the round
// setup and the pause menu (saved_in_round); the scene machine starts at round 0.
struct ProgressState {
  int32_t round;         // 0..14
  int32_t lives;         // spare attempts
  int32_t clear_streak;  // rounds cleared since the last miss
  int32_t miss_count;    // misses since the game began
  uint8_t free_mode;
  uint8_t saved_in_round;
};
extern ProgressState progress;

// Lets a screen start its one-time sound once: 0 until the sound has been started. The round
// setup and the outcome screens set it to 0; the screen that plays the sound raises it.
extern int32_t play_once;

// The frame loop's test before each frame: the window is open and Escape is up.
bool FrameLoopGoes();
