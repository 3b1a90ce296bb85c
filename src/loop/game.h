// The scene machine: runs whichever screen the scene code names, until the game ends.
#pragma once

#include "core/scene_state.h"
#include "core/settings.h"

// Program entry: caption, icon, window mode, kit start-up, the scenes, shut-down.
// 0 after a normal end, -1 when the kit fails to start.
int GameMain();
// The same, with the window the player chose; *ended_with (when given) receives the window
// mode and scale the player ended with.
int RunGame(const GameSettings& window, GameSettings* ended_with);
void RunScenes();
