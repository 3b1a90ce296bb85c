// The key configuration screen: the menu scene's sub-screen and the pause menu's own.
#pragma once

// One frame of the menu scene's key configuration sub-screen; leaving returns the menu
// scene to its main list. Its picture is drawn from what the update recorded.
void UpdateMenuKeyConfig();
void DrawMenuKeyConfig();

// The pause menu's key configuration over the frozen round: opened, then one update and one
// draw per frame; the update returns true in the frame it is left, whose picture the pause
// menu then draws over.
void OpenPauseKeyConfig();
bool UpdatePauseKeyConfig();
void DrawPauseKeyConfig();
