// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Coins taken, the goal opened by the objective, and the goal taking the character. true in
// the frame the goal takes it: the round is over, and SceneAfterGoal names what follows.
bool UpdateCoinsAndGoal();
// The scene a round left by its goal goes to.
uint32_t SceneAfterGoal();
