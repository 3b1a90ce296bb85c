// SPDX-License-Identifier: GPL-3.0-or-later
// The proof that a stage can be cleared: the input of a trial from the stage's start that
// reached the goal, kept as it is played and written beside the stage (NN.clear) in the
// input-script form every recording has, with the stage's fingerprint in its header beside a
// recording's own seed and keyconfig lines (the seed and key bindings it was played with).
#pragma once

#include <cstdint>

#include "world/stage_table.h"

// The header line that marks a proof, and the seed a trial from the start is played with.
inline constexpr char PROOF_MARK[] = "# zelvane proof";
uint32_t ProofSeed(const StageRecord& stage);

// A new trial of the stage begins: what was noted before is dropped.
void StartTrialProof(const StageRecord& stage);
// After every flip, with the scene that ran the frame: the frames of the round are noted.
void NoteTrialFrame(uint32_t scene_played);
// Frames noted so far, and whether the log overflowed (such a run proves nothing).
int TrialProofFrames();
bool TrialProofComplete();
// The proof as text; -1 when it does not fit or overflowed.
long FormatTrialProof(char* out, long capacity);
