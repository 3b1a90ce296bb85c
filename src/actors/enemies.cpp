/*
 * All three enemy calls here have empty bodies and do nothing.
 */
#include "actors/enemies.h"

void UpdateEnemies() {}
void AnimateEnemies() {}
void DrawEnemies() {}
