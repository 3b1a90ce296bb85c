// SPDX-License-Identifier: GPL-3.0-or-later
// The one frame loop: samples nothing itself, runs the current scene's row for each frame,
// flips, and changes scenes between frames.
#pragma once

#include <cstdint>

#include "core/scene_state.h"
#include "core/settings.h"

// Program entry: caption, icon, window mode, kit start-up, the scenes, shut-down.
// 0 after a normal end, -1 when the kit fails to start.
int GameMain();
// The same, with the window the player chose; *ended_with (when given) receives the window
// mode and scale the player ended with.
int RunGame(const GameSettings& window, GameSettings* ended_with);
// The whole game from the title screen, until it quits, Escape is pressed or the window
// closes.
void RunScenes();
// The frame loop from the scene the scene code names, until that scene is left (its leave
// runs), `until`
// (when given) holds before a frame, or the game ends. With enter false the scene goes on
// from the state it is in (tests set it up).
void RunSceneFrames(bool enter, bool (*until)() = nullptr);
