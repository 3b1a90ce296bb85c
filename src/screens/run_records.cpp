// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/run_records.h"

#include "core/scene_state.h"
#include "core/settings.h"
#include "play/ghost.h"
#include "play/run_timer.h"
#include "world/records.h"
#include "world/stage_file.h"
#include "world/stage_packs.h"

// Reset and filled at each goal; it stays all zero when the stage keeps no records.
RunRecordsNote run_records_note;

namespace {

// The hash of the stage being played; false when no records are kept for it.
bool KeptStage(uint64_t* hash) {
  // A stage tried from the editor, or a round with no stage record, keeps no records.
  if (editor_trial) return false;
  const StageRecord* stage = RoundStage(progress.round);
  if (!stage) return false;
  *hash = StageHash(*stage);
  return true;
}

}  // namespace

void NoteRoundStart() {
  StartRoundTiming();
  uint64_t hash = 0;
  const RoundRecord* record = nullptr;
  // A ghost is replayed only in free mode, with the ghost setting on and a recorded stage;
  // otherwise StartGhost gets null and zero.
  if (progress.free_mode == 1 && game_settings.ghost && KeptStage(&hash)) {
    record = FindRoundRecord(hash);
  }
  StartGhost(record ? record->ghost : nullptr, record ? record->ghost_count : 0);
}

void NoteRoundFrame() {
  CaptureGhostFrame();
}

void NoteRoundGoal() {
  EndRoundAtGoal();
  run_records_note = RunRecordsNote{};
  uint64_t hash = 0;
  if (!KeptStage(&hash)) return;
  const RoundClear& clear = run_timer.last_clear;
  run_records_note.new_best =
      NoteRoundClear(hash, clear.frames, clear.misses, clear.coins_taken, clear.coins_total,
                     ghost.capture_full ? nullptr : ghost.capture, ghost.capture_count);
  const RoundRecord* record = FindRoundRecord(hash);
  run_records_note.best_frames = record ? record->best_frames : 0;
  if (progress.free_mode == 0) {
    // A run time is passed only for a run finished from its first round; otherwise 0 is passed.
    const bool finished = run_timer.run_finished && run_timer.run_from_start;
    run_records_note.new_run_best = NoteRunProgress(OpenRoundsHash(), progress.round + 1,
                                                    finished ? run_timer.finished_run_frames : 0);
  }
  // The records are written after every goal of a kept stage.
  SaveRecords();
}

void NoteRoundMissed() {
  CountMiss();
  uint64_t hash = 0;
  if (!KeptStage(&hash)) return;
  NoteRoundMiss(hash);
  SaveRecords();
}
