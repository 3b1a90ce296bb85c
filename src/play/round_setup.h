// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Turns the stage of progress.round into a playable round: the map, the actors, the tools
// and the character at the start.
void PrepareRound();

// Where the editor's trial from the cursor puts the character instead of the start: the
// tile's top-left corner, as a start marker there would. Read by PrepareRound while active.
struct StartOverride {
  uint8_t active;
  int32_t layer, row, column;
};
extern StartOverride start_override;
