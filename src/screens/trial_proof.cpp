// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/trial_proof.h"

#include <cstdio>
#include <cstring>

#include "core/key_bindings.h"
#include "core/scene_state.h"
#include "platform/kit.h"
#include "world/stage_file.h"

namespace {

// One run of frames with the same input: the keys as bits (a pad's controls are in them
// already, as the kit hands a frame's input over) and the pointer.
struct ProofRun {
  // Key code c is bit c % 32 of word c / 32, so code 45 is bit 13 of word 1.
  uint32_t keys[8];
  int16_t mouse_x, mouse_y;
  uint8_t buttons;
  // Consecutive frames with this input; RunOf leaves it 0 and NoteTrialFrame sets it.
  int32_t frames;
};
// A round lasts a minute; its intro, a pause and the goal's frames add little.
constexpr int PROOF_RUNS = 4096;

// The running log of one trial; runs past run_count are stale and unused, and once overflowed is
// set no further frame is noted.
struct TrialProofRecord {
  uint64_t stage_hash;
  uint32_t seed;
  int32_t bindings[ACTION_COUNT];
  ProofRun runs[PROOF_RUNS];
  int32_t run_count;
  int32_t frames;
  uint8_t overflowed;
};
TrialProofRecord proof;

// Only the two low button bits are kept, and the pointer is narrowed to 16 bits.
ProofRun RunOf(const KitInput& input) {
  ProofRun run{};
  for (int code = 0; code < 256; ++code) {
    if (input.keys[code]) run.keys[code / 32] |= 1u << (code % 32);
  }
  run.mouse_x = static_cast<int16_t>(input.mouse_x);
  run.mouse_y = static_cast<int16_t>(input.mouse_y);
  run.buttons = static_cast<uint8_t>(input.buttons & 3);
  return run;
}

// The frame count is left out so a run can be matched against a new frame's input.
bool SameInput(const ProofRun& a, const ProofRun& b) {
  return std::memcmp(a.keys, b.keys, sizeof a.keys) == 0 && a.mouse_x == b.mouse_x &&
         a.mouse_y == b.mouse_y && a.buttons == b.buttons;
}

}  // namespace

// The low 32 bits of the stage's hash, so one stage always gets the same seed.
uint32_t ProofSeed(const StageRecord& stage) {
  return static_cast<uint32_t>(StageHash(stage));
}

void StartTrialProof(const StageRecord& stage) {
  proof.stage_hash = StageHash(stage);
  proof.seed = ProofSeed(stage);
  // The bindings are copied now, so the proof keeps those the trial started with.
  std::memcpy(proof.bindings, KeyBindings, sizeof proof.bindings);
  proof.run_count = 0;
  proof.frames = 0;
  proof.overflowed = 0;
}

// Identical consecutive frames extend the last run: sixty frames holding one key with the pointer
// still give a single run of 60.
void NoteTrialFrame(uint32_t scene_played) {
  if (!editor_trial || scene_played != SCENE_PLAY || proof.overflowed) return;
  KitInput input;
  KitReadFrameInput(&input);
  const ProofRun run = RunOf(input);
  proof.frames++;
  if (proof.run_count > 0 && SameInput(proof.runs[proof.run_count - 1], run)) {
    proof.runs[proof.run_count - 1].frames++;
    return;
  }
  // A changed input with every run used marks the log overflowed; the proof is then incomplete.
  if (proof.run_count == PROOF_RUNS) {
    proof.overflowed = 1;
    return;
  }
  proof.runs[proof.run_count] = run;
  proof.runs[proof.run_count].frames = 1;
  proof.run_count++;
}

int TrialProofFrames() {
  return proof.frames;
}

// A trial with no frame noted proves nothing either.
bool TrialProofComplete() {
  return !proof.overflowed && proof.frames > 0;
}

// Returns the text's length without its terminator; put stops writing once a piece fails to fit.
long FormatTrialProof(char* out, long capacity) {
  if (!TrialProofComplete()) return -1;
  long length = 0;
  bool fits = true;
  auto put = [&](const char* format, auto... values) {
    if (!fits) return;
    const int n = std::snprintf(out + length, capacity - length, format, values...);
    // A negative result or one reaching the space left means the piece was cut.
    if (n < 0 || n >= capacity - length) {
      fits = false;
      return;
    }
    length += n;
  };
  // The seed and the bindings as a recording's header carries them (KeyConfig.dat's bytes).
  put("%s\n# stage %016llx\n# seed %u\n# keyconfig ", PROOF_MARK,
      static_cast<unsigned long long>(proof.stage_hash), proof.seed);
  // Each binding as four bytes, lowest first, in hex: 0x12 gives 12000000.
  for (const int32_t code : proof.bindings) {
    const uint32_t v = static_cast<uint32_t>(code);
    put("%02x%02x%02x%02x", v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff, v >> 24);
  }
  put("%s", "\n");
  for (int i = 0; i < proof.run_count; ++i) {
    const ProofRun& run = proof.runs[i];
    put("%d", run.frames);
    // A run of 60 frames with code 205 held, the pointer at 320,240 and the left button gives 60
    // dik:205 @320,240 L.
    for (int code = 1; code < 256; ++code) {
      if (run.keys[code / 32] & (1u << (code % 32))) put(" dik:%d", code);
    }
    put(" @%d,%d", run.mouse_x, run.mouse_y);
    if (run.buttons & 1) put("%s", " L");
    if (run.buttons & 2) put("%s", " R");
    put("%s", "\n");
  }
  return fits ? length : -1;
}
