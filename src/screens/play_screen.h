#pragma once

// The play scene: the round prepared, its intro, then play frames with the pause menu.
void RunPlayScene();
// The play frames alone, from a round already prepared.
void RunPlayLoop();
