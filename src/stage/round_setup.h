#pragma once

// Turns the stage of progress.round into a playable round and shows the round intro.
void SetUpRound();
// The parts of SetUpRound before the intro, for tests and the stage renderer.
void PrepareRound();
