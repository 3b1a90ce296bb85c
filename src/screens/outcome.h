#pragma once

void RunMissScene();
void RunRoundClearScene();
void RunAllClearScene();
void RunGameOverScene();
