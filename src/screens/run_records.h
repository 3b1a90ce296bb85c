// SPDX-License-Identifier: GPL-3.0-or-later
// What a round's start, goal and misses tell the timer, the ghost and the records: the play
// screen and the outcome screens call these. Records are written back only when the launch
// loaded them (never by replays and tests); an editor's trial keeps none.
#pragma once

#include <cstdint>

// Written by this file only: what the round clear and all clear screens show.
struct RunRecordsNote {
  uint8_t new_best;      // the last clear beat the round's best time
  int32_t best_frames;   // the round's best after the last clear; 0 when none is kept
  uint8_t new_run_best;  // the finished story run beat the best total
};
extern RunRecordsNote run_records_note;

// After the round's preparation: the timer's attempt starts, the ghost is chosen.
void NoteRoundStart();
// In the frame the goal took the character.
void NoteRoundGoal();
// After a play frame's animation.
void NoteRoundFrame();
void NoteRoundMissed();
