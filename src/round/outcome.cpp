/*
 * Defines the miss, round-clear, all-clear and game-over scene runners, each of which returns at
 * once.
 */
#include "round/outcome.h"

void RunMissScene() {}
void RunRoundClearScene() {}
void RunAllClearScene() {}
void RunGameOverScene() {}
