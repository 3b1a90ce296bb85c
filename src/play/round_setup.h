// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turns the stage of progress.round into a playable round: the map, the actors, the tools
// and the character at the start.
void PrepareRound();
