// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/proof_check.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/assets.h"
#include "core/key_bindings.h"
#include "core/scene_state.h"
#include "loop/game.h"
#include "platform/kit.h"
#include "play/round_setup.h"
#include "platform/file_io.h"
#include "playback/recording.h"
#include "playback/runner.h"
#include "playback/script.h"
#include "screens/trial_proof.h"
#include "world/stage_file.h"
#include "world/stage_packs.h"

namespace {

// What the proof's round is played with; the runner's game entry takes no arguments.
struct ProofRound {
  StageRecord stage;
  uint32_t seed;
  int32_t bindings[ACTION_COUNT];
  uint32_t left_for;  // the scene the round was left for
};
// Shared state between CheckProof and PlayProofRound, because the runner calls the game with no
// arguments. CheckProof fills stage, seed and bindings before RunReplay and reads left_for
// afterwards.
ProofRound round_played;

// The proof's bindings and seed are put in place before the stage opens, so the round starts as it
// did when the proof was recorded. The round is played with one life, free mode and editor_trial
// set.
int PlayProofRound() {
  if (KitStart() == -1) return -1;
  LoadAssets();
  std::memcpy(KeyBindings, round_played.bindings, sizeof KeyBindings);
  KitSetSeed(round_played.seed);
  OpenLooseStage(round_played.stage, StageInfo{});
  progress = ProgressState{};
  progress.lives = 1;
  progress.free_mode = 1;
  start_override = StartOverride{};
  editor_trial = 1;
  scene = SCENE_PLAY;
  RunSceneFrames(true);
  // The scene the frame loop ended on is saved before editor_trial is cleared and the built-in
  // pack is reopened. CheckProof counts only SCENE_ROUND_CLEAR as a clear.
  round_played.left_for = scene;
  editor_trial = 0;
  OpenStagePack(BUILT_IN_PACK);
  KitEnd();
  return 0;
}

// The mark and "# stage" line of a proof's header, and the seed and key bindings it carries
// as every recording does; false when one is missing or bad.
bool ReadProofHeader(const std::string& text, uint64_t* hash) {
  RecordingHeader header;
  // key_config must be exactly ACTION_COUNT little-endian 32-bit codes. Each code must be in
  // 1..255, so a zero code rejects the whole proof.
  if (!text.starts_with(PROOF_MARK) || !ReadRecordingHeader(text, &header) || !header.has_seed ||
      header.key_config.size() != sizeof round_played.bindings) {
    return false;
  }
  round_played.seed = header.seed;
  for (int slot = 0; slot < ACTION_COUNT; ++slot) {
    const int32_t code = ReadLE32(header.key_config.data() + 4 * slot);
    if (code < 1 || code > 255) return false;
    round_played.bindings[slot] = code;
  }
  const size_t line = text.find("\n# stage ");
  unsigned long long value = 0;
  if (line == std::string::npos ||
      std::sscanf(text.c_str() + line, "\n# stage %16llx", &value) != 1) {
    return false;
  }
  *hash = value;
  return true;
}

}  // namespace

ProofVerdict CheckProof(const StageRecord& stage, const std::string& proof_text, std::string* why) {
  uint64_t hash = 0;
  if (!ReadProofHeader(proof_text, &hash)) {
    *why = "not a proof (its header is missing or bad)";
    return PROOF_UNREADABLE;
  }
  // The hash is checked before the input is parsed, so a changed stage is reported as stale even
  // when its proof would still parse.
  if (hash != StageHash(stage)) {
    *why = "the stage has changed since its proof";
    return PROOF_STALE;
  }
  ReplayRun run;
  ScriptError error;
  if (!ParseScript(proof_text, &run.steps, &error)) {
    *why = "line " + std::to_string(error.line) + " of the proof: " + error.message;
    return PROOF_UNREADABLE;
  }
  run.has_script = true;
  run.game = PlayProofRound;
  round_played.stage = stage;
  // Reset on each call so that a value left over from an earlier check cannot count as a clear.
  round_played.left_for = SCENE_PLAY;
  const int code = RunReplay(run);
  if (code != kExitOk) {
    *why = "the proof could not be replayed (exit code " + std::to_string(code) + ")";
    return PROOF_UNREADABLE;
  }
  if (round_played.left_for != SCENE_ROUND_CLEAR) {
    *why = "its proof does not reach the goal";
    return PROOF_FAILS;
  }
  return PROOF_CLEARS;
}
