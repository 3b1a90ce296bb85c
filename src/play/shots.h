// SPDX-License-Identifier: GPL-3.0-or-later
// Shots fired by the carried shot tool; the enemy update tests the hits.
// ShotState lives in world/round_records.h.
#pragma once

void UpdateShots();
void DrawShots();
