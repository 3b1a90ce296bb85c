// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/play_screen.h"

#include <cstdint>

#include "core/input.h"
#include "core/key_bindings.h"
#include "core/scene_state.h"
#include "platform/kit.h"
#include "play/coins_goal.h"
#include "play/play_frame.h"
#include "play/round_setup.h"
#include "play/run_timer.h"
#include "screens/pause_menu.h"
#include "screens/round_intro.h"
#include "screens/run_records.h"

namespace {

// Frames the finished round stands still, without the character, before the clear screen.
constexpr int32_t GOAL_PAUSE_FRAMES = 90;

enum PlayMode : int32_t { PLAY_INTRO, PLAY_RUNNING, PLAY_GOAL_PAUSE, PLAY_PAUSED };
// What the frame shows of the round itself, before anything the pause menu adds.
enum PlayShown : int32_t { SHOWN_NOTHING, SHOWN_INTRO, SHOWN_ROUND, SHOWN_GOAL_PAUSE };

// Written by this file only.
struct PlayScreenRecord {
  int32_t mode;
  int32_t goal_frames;  // frames of the goal's pause shown so far
  int32_t shown;
  bool pause_drawn;  // the pause menu ran this frame and has a picture to add
};
PlayScreenRecord play_screen;

// After the round's own update and drawing: Option opens the pause menu, whose first frame
// runs at once.
void CheckPause() {
  if (!ActionPressed(KEY_OPTION)) return;
  OpenPauseMenu();
  play_screen.mode = PLAY_PAUSED;
  play_screen.pause_drawn = true;
  if (!UpdatePauseMenu()) play_screen.mode = PLAY_RUNNING;
}

// The rest of the frame in which the round runs on: animation, and the pause check.
void FinishRoundFrame() {
  FinishPlayFrame();
  NoteRoundFrame();
  play_screen.shown = SHOWN_ROUND;
  CheckPause();
}

void UpdateRunning() {
  const bool goal = UpdatePlayFrame();
  CountPlayFrame();
  if (goal) {
    NoteRoundGoal();
    // The goal took the character: the round stands still, then the rest of this frame.
    play_screen.mode = PLAY_GOAL_PAUSE;
    play_screen.goal_frames = 1;
    play_screen.shown = SHOWN_GOAL_PAUSE;
    return;
  }
  FinishRoundFrame();
}

}  // namespace

void EnterPlayScene() {
  PrepareRound();
  NoteRoundStart();
  EnterRoundIntro();
  play_screen = PlayScreenRecord{};
  play_screen.mode = PLAY_INTRO;
}

void StartPlayFrames() {
  NoteRoundStart();
  play_screen = PlayScreenRecord{};
  play_screen.mode = PLAY_RUNNING;
}

void StartRoundIntroFrames() {
  EnterRoundIntro();
  play_screen = PlayScreenRecord{};
  play_screen.mode = PLAY_INTRO;
}

bool StartPauseFrames() {
  if (!ActionPressed(KEY_OPTION)) return false;
  OpenPauseMenu();
  play_screen = PlayScreenRecord{};
  play_screen.mode = PLAY_PAUSED;
  return true;
}

void StartPauseKeyConfigFrames() {
  OpenPauseMenuAtKeyConfig();
  play_screen = PlayScreenRecord{};
  play_screen.mode = PLAY_PAUSED;
}

bool PlaySceneInIntro() {
  return play_screen.mode == PLAY_INTRO && RoundIntroGoes();
}

bool UpdatePlayScene() {
  play_screen.shown = SHOWN_NOTHING;
  play_screen.pause_drawn = false;
  switch (play_screen.mode) {
    case PLAY_INTRO:
      if (RoundIntroGoes()) {
        CountRunFrame();
        play_screen.shown = SHOWN_INTRO;
        break;
      }
      EndRoundIntro();
      play_screen.mode = PLAY_RUNNING;
      UpdateRunning();
      break;
    case PLAY_RUNNING:
      UpdateRunning();
      break;
    case PLAY_GOAL_PAUSE:
      CountRunFrame();
      if (play_screen.goal_frames < GOAL_PAUSE_FRAMES) {
        ++play_screen.goal_frames;
        play_screen.shown = SHOWN_GOAL_PAUSE;
        break;
      }
      scene = SceneAfterGoal();
      play_screen.mode = PLAY_RUNNING;
      FinishRoundFrame();
      break;
    case PLAY_PAUSED:
      play_screen.pause_drawn = true;
      if (!UpdatePauseMenu()) play_screen.mode = PLAY_RUNNING;
      break;
    default:
      play_screen.mode = PLAY_RUNNING;
      break;
  }
  return true;
}

void DrawPlayScene() {
  switch (play_screen.shown) {
    case SHOWN_INTRO:
      DrawRoundIntro();
      break;
    case SHOWN_ROUND:
      DrawPlayFrame();
      break;
    case SHOWN_GOAL_PAUSE:
      KitClearScreen();
      DrawPlayFrame();
      break;
    default:
      break;
  }
  if (play_screen.pause_drawn) DrawPauseMenu();
}

bool PlaySceneHolds() {
  return play_screen.mode == PLAY_PAUSED;
}
