#pragma once

void UpdateEnemies();
void AnimateEnemies();
void DrawEnemies();
// The assist: the other layer's walkers, dimmed.
void DrawOtherLayerEnemies();
