#pragma once

void UpdateEnemies();
void AnimateEnemies();
void DrawEnemies();
