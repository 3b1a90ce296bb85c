// Shots fired by the carried shot tool; the enemy update tests the hits.
#pragma once

void UpdateShots();
void DrawShots();
