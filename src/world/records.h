// SPDX-License-Identifier: GPL-3.0-or-later
// The player's records: per round the best time, clears, misses, coins taken, a perfect clear
// and the ghost of the best clear; per story run (the built-in rounds, each pack) the best
// total and the rounds reached. A round is known by its stage's content, so an edited stage
// starts afresh. Kept in Records.dat in the save folder, written atomically; a damaged or
// foreign file is set aside as Records.dat.bad and the records start empty.
#pragma once

#include <cstdint>

constexpr char RecordsPath[] = "セーブデータ/Records.dat";
constexpr char RecordsBadPath[] = "セーブデータ/Records.dat.bad";
constexpr int32_t RECORDS_VERSION = 1;
// Rounds kept; past them the round played longest ago makes room.
constexpr int RECORD_SLOTS = 128;
constexpr int RUN_RECORD_SLOTS = 32;
// A round lasts at most this many play frames; a longer ghost is not kept.
constexpr int GHOST_FRAME_CAPACITY = 3600;

// The character as one play frame drew it.
enum GhostFlag : uint8_t {
  GHOST_CROUCHED = 1,
  GHOST_SHOOTING = 2,
  GHOST_FACING_LEFT = 4,
  GHOST_TOOL_BAND = 8,
  GHOST_AIR_SHIFT = 16,
  GHOST_BACK_LAYER = 32,
};
struct GhostFrame {
  int16_t x, y;    // the centre, whole stage pixels
  uint8_t column;  // a CharColumn
  uint8_t flags;   // GhostFlag bits
};

struct RoundRecord {
  uint64_t stage_hash;  // StageHash of the stage played
  int32_t best_frames;  // 0: never cleared
  int32_t clears;
  int32_t misses;
  int32_t coins_taken;  // over every clear
  uint8_t perfect;      // cleared once without a miss and with every coin
  uint32_t stamp;       // when last played, for making room
  int32_t ghost_count;  // frames of the best clear's ghost; 0 for none
  GhostFrame ghost[GHOST_FRAME_CAPACITY];
};

struct RunRecord {
  uint64_t rounds_hash;  // RoundsHash of the rounds the story ran through
  int32_t best_frames;   // 0: never finished from the first round
  int32_t rounds_reached;
  int32_t finished;
};

// Written by this file only; the play screen and the outcome screens report through the calls
// below.
struct RecordsState {
  uint8_t loaded;     // read (or found missing) by LoadRecords: only then are they written back
  uint8_t set_aside;  // the file was bad and set aside; the notice shows until seen
  uint32_t stamp;
  int32_t round_count;
  RoundRecord rounds[RECORD_SLOTS];
  int32_t run_count;
  RunRecord runs[RUN_RECORD_SLOTS];
};
extern RecordsState records;

// Empty records, not loaded (nothing is written).
void ResetRecords();
// Reads RecordsPath. A missing file gives empty records; a bad one is copied to
// RecordsBadPath, replaced by empty records and set_aside raised. false only when a bad
// file could not be set aside (the records then stay unloaded, so it is never overwritten).
bool LoadRecords();
// Writes the records back when they were loaded; false on failure.
bool SaveRecords();

// The file's bytes for the records; the length, or -1 when capacity is too small.
long FormatRecords(const RecordsState& state, unsigned char* out, long capacity);
// Reads the file's bytes into *state (which is left as it was on failure); false for a
// file this version did not write.
bool ParseRecords(const unsigned char* bytes, long size, RecordsState* state);
// The largest file FormatRecords writes.
long RecordsFileCapacity();

// The record of a stage, or null.
const RoundRecord* FindRoundRecord(uint64_t stage_hash);
// A fingerprint of the open rounds, which names a story run's rounds (built-in or a pack).
uint64_t OpenRoundsHash();
const RunRecord* FindRunRecord(uint64_t rounds_hash);

// A clear of the stage; true when it is the new best time, whose ghost then replaces the
// old one (a ghost longer than GHOST_FRAME_CAPACITY, or none, leaves no ghost).
bool NoteRoundClear(uint64_t stage_hash, int32_t frames, int32_t misses, int32_t coins_taken,
                    int32_t coins_total, const GhostFrame* ghost, int32_t ghost_count);
void NoteRoundMiss(uint64_t stage_hash);
// A story round cleared (reached is its number from 1), and a story run finished from its
// first round with its total (0 when it did not finish). true for a new best total.
bool NoteRunProgress(uint64_t rounds_hash, int32_t reached, int32_t finished_frames);
