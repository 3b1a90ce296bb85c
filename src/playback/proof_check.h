// SPDX-License-Identifier: GPL-3.0-or-later
// Replays a stage's proof of a clear (NN.clear beside NN.stage) headless: the stage's round
// from its start, played as the editor's trial played it, fed the proof's input frame by frame.
#pragma once

#include <string>

#include "world/stage_table.h"

enum ProofVerdict {
  PROOF_CLEARS = 0,  // the replay reaches the goal
  PROOF_FAILS,       // it ends, or the round does, before the goal
  PROOF_STALE,       // the stage has changed since the proof was made
  PROOF_UNREADABLE,  // not a proof, or its input cannot be read
};

// Needs the game's pictures and sounds where the kit's resolver finds them, and no kit
// running. *why says what went wrong for a verdict other than PROOF_CLEARS.
ProofVerdict CheckProof(const StageRecord& stage, const std::string& proof_text, std::string* why);
