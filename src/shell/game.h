// The scene machine: runs whichever screen the scene code names, until the game ends.
#pragma once

#include "shell/scene_state.h"

// Program entry: caption, icon, window mode, kit start-up, the scenes, shut-down.
// 0 after a normal end, -1 when the kit fails to start.
int GameMain();
void RunScenes();
