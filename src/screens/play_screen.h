// SPDX-License-Identifier: GPL-3.0-or-later
// The play scene: the round prepared, its intro, play frames, the goal's pause and the pause
// menu, one frame at a time.
#pragma once

void EnterPlayScene();
bool UpdatePlayScene();
void DrawPlayScene();
// While the pause menu is open the round stays on screen whatever the scene code says.
bool PlaySceneHolds();
// For tests that set up a round themselves. The next frames are play frames, without the
// round's preparation or intro:
void StartPlayFrames();
// the intro's frames, without the round's preparation (then play frames);
void StartRoundIntroFrames();
// the pause menu's, opened as a play frame opens it when Option went down in the last sample
// (false, and nothing opened, when it did not);
bool StartPauseFrames();
// the pause menu's key configuration, as if chosen in the menu.
void StartPauseKeyConfigFrames();
// Whether the intro still shows.
bool PlaySceneInIntro();
