// The key configuration screen: the menu scene's sub-screen and the pause menu's own loop.
#pragma once

// One frame of the menu scene's key configuration sub-screen (input and drawing); leaving
// returns the menu scene to its main list.
void UpdateMenuKeyConfig();
// Runs the pause menu's key configuration over the frozen round until it is left.
void RunPauseKeyConfig();
