// The five enemies and their pictures. EnemyState and EnemyAnimation live in
// stage/round_records.h.
#pragma once

// An enemy's box reaches this far from its centre on every side (30x30).
constexpr float ENEMY_HALF_SIZE = 15.0f;

void UpdateEnemies();
void AnimateEnemies();
void DrawEnemies();
// The assist: the other layer's walkers, dimmed.
void DrawOtherLayerEnemies();
