// SPDX-License-Identifier: GPL-3.0-or-later
// The five enemy slots and their pictures. EnemyState and EnemyAnimation live in
// world/round_records.h; what each kind is and does, in play/enemy_kinds.h.
#pragma once

// An enemy's box reaches this far from its centre on every side (30x30): one sheet cell, for
// every kind.
constexpr float ENEMY_HALF_SIZE = 15.0f;

// One frame of every active enemy, each by its kind's rule.
void UpdateEnemies();
// The walkers' rule: walk, turn at walls, ledges and each other, fall, catch the character,
// fall to shots and out of the stage. Any slot outside 0..4 is ignored.
void UpdateWalker(int slot);

void AnimateEnemies();
void DrawEnemies();
// An enemy's picture in a given row and column, for pictures outside a round.
void DrawEnemyInPose(int slot, int row, int column);
// The assist: the other layer's walkers, dimmed.
void DrawOtherLayerEnemies();
