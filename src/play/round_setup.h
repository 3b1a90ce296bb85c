#pragma once

// Turns the stage of progress.round into a playable round: the map, the actors, the tools
// and the character at the start.
void PrepareRound();
