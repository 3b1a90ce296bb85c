#pragma once

// The frame loop of the play scene, run after SetUpRound.
void RunPlayLoop();
// Clears and draws the whole play picture with the HUD; advances nothing, does not flip.
void DrawPlayFrame();
void TimeAlarm();
