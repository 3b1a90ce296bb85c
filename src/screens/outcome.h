// SPDX-License-Identifier: GPL-3.0-or-later
// The screens after a round: the miss, a round cleared, all rounds cleared, game over. Each
// is a scene of the frame loop; the after-flip steps take the key that leaves the screen,
// asked once the frame is shown (a jingle may end with that very flip).
#pragma once

void EnterMissScene();
bool UpdateMissScene();
void DrawMissScene();
void AfterMissFlip();

void EnterRoundClearScene();
bool UpdateRoundClearScene();
void DrawRoundClearScene();
void AfterRoundClearFlip();

void EnterAllClearScene();
bool UpdateAllClearScene();
void DrawAllClearScene();

void EnterGameOverScene();
bool UpdateGameOverScene();
void DrawGameOverScene();
void AfterGameOverFlip();
