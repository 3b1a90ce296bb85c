// SPDX-License-Identifier: GPL-3.0-or-later
// Records.dat, little-endian:
//   "ZELVREC\0", version, stamp, round count, run count (4 bytes each)
//   per round: stage hash (8), best frames, clears, misses, coins taken, flags (bit 0
//     perfect), stamp, ghost frames (4 each), then per ghost frame x, y (2 each), column,
//     flags (1 each)
//   per run: rounds hash (8), best frames, rounds reached, finished (4 each)
//   FNV-1a of everything before it (8)
#include "world/records.h"

#include <cstring>

#include "core/sheet_layout.h"
#include "platform/file_io.h"
#include "world/stage_file.h"
#include "world/stage_packs.h"

RecordsState records;

namespace {

// Compared byte for byte, trailing zero included, before any other field is read.
constexpr unsigned char MAGIC[8] = {'Z', 'E', 'L', 'V', 'R', 'E', 'C', 0};
// 24 = the 8-byte magic plus version, stamp, round count and run count at 4 bytes each.
constexpr long HEADER_BYTES = 24;
// 36 = an 8-byte hash plus seven 4-byte fields; each round's ghost frames follow it at 6 bytes
// each.
constexpr long ROUND_BYTES = 36;
constexpr long GHOST_FRAME_BYTES = 6;
constexpr long RUN_BYTES = 20;
constexpr long CHECK_BYTES = 8;
// With 128 round slots of 3600 ghost frames and 32 run slots, this is 24 + 128 * 21636 + 32 * 20 +
// 8 = 2,770,080 bytes.
constexpr long FILE_CAPACITY =
    HEADER_BYTES + RECORD_SLOTS * (ROUND_BYTES + GHOST_FRAME_CAPACITY * GHOST_FRAME_BYTES) +
    RUN_RECORD_SLOTS * RUN_BYTES + CHECK_BYTES;
// Players keep playing for years; a count stops rather than wraps.
constexpr int32_t COUNT_LIMIT = 1 << 30;

// The file's bytes, read or to write: too large for the stack.
unsigned char file_bytes[FILE_CAPACITY + 1];

// Low 32 bits first, so the whole value is little-endian.
void Put64(unsigned char* p, uint64_t v) {
  WriteLE32(p, static_cast<int32_t>(v & 0xffffffffu));
  WriteLE32(p + 4, static_cast<int32_t>(v >> 32));
}
uint64_t Get64(const unsigned char* p) {
  // Each half goes through uint32_t first, so a negative ReadLE32 result is not sign-extended into
  // the high bits.
  return static_cast<uint32_t>(ReadLE32(p)) |
         static_cast<uint64_t>(static_cast<uint32_t>(ReadLE32(p + 4))) << 32;
}
void Put16(unsigned char* p, int16_t v) {
  const uint16_t u = static_cast<uint16_t>(v);
  p[0] = u & 0xff;
  p[1] = u >> 8;
}
// Reassembles the two bytes and reinterprets the 16 bits as signed, the inverse of Put16.
int16_t Get16(const unsigned char* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

int32_t Capped(int64_t value) {
  return value > COUNT_LIMIT ? COUNT_LIMIT : static_cast<int32_t>(value);
}

bool CountOk(int32_t value) {
  return value >= 0 && value <= COUNT_LIMIT;
}

RoundRecord* FindRound(uint64_t stage_hash) {
  for (int i = 0; i < records.round_count; ++i) {
    if (records.rounds[i].stage_hash == stage_hash) return &records.rounds[i];
  }
  return nullptr;
}

// The stage's record, made when missing (in a free slot, else the one played longest ago).
RoundRecord* TakeRound(uint64_t stage_hash) {
  records.stamp += 1;
  RoundRecord* record = FindRound(stage_hash);
  if (!record) {
    if (records.round_count < RECORD_SLOTS) {
      record = &records.rounds[records.round_count++];
    } else {
      record = &records.rounds[0];
      for (int i = 1; i < RECORD_SLOTS; ++i) {
        if (records.rounds[i].stamp < record->stamp) record = &records.rounds[i];
      }
    }
    record->stage_hash = stage_hash;
    record->best_frames = 0;
    record->clears = 0;
    record->misses = 0;
    record->coins_taken = 0;
    record->perfect = 0;
    record->ghost_count = 0;
  }
  record->stamp = records.stamp;
  return record;
}

}  // namespace

// Only the counts are cleared; old array entries stay but lie past round_count and run_count. A
// loaded value of 0 keeps SaveRecords from writing.
void ResetRecords() {
  records.loaded = 0;
  records.set_aside = 0;
  records.stamp = 0;
  records.round_count = 0;
  records.run_count = 0;
}

long RecordsFileCapacity() {
  return FILE_CAPACITY;
}

long FormatRecords(const RecordsState& state, unsigned char* out, long capacity) {
  // The size is summed before any byte is written, so a short buffer is left untouched. For
  // example, one round with 10 ghost frames and no runs gives 24 + 36 + 60 + 8 = 128.
  long size = HEADER_BYTES + state.run_count * RUN_BYTES + CHECK_BYTES;
  for (int i = 0; i < state.round_count; ++i) {
    size += ROUND_BYTES + state.rounds[i].ghost_count * GHOST_FRAME_BYTES;
  }
  if (size > capacity) return -1;
  unsigned char* p = out;
  std::memcpy(p, MAGIC, sizeof MAGIC);
  WriteLE32(p + 8, RECORDS_VERSION);
  WriteLE32(p + 12, static_cast<int32_t>(state.stamp));
  WriteLE32(p + 16, state.round_count);
  WriteLE32(p + 20, state.run_count);
  p += HEADER_BYTES;
  for (int i = 0; i < state.round_count; ++i) {
    const RoundRecord& r = state.rounds[i];
    Put64(p, r.stage_hash);
    WriteLE32(p + 8, r.best_frames);
    WriteLE32(p + 12, r.clears);
    WriteLE32(p + 16, r.misses);
    WriteLE32(p + 20, r.coins_taken);
    WriteLE32(p + 24, r.perfect ? 1 : 0);
    WriteLE32(p + 28, static_cast<int32_t>(r.stamp));
    WriteLE32(p + 32, r.ghost_count);
    p += ROUND_BYTES;
    for (int f = 0; f < r.ghost_count; ++f) {
      Put16(p, r.ghost[f].x);
      Put16(p + 2, r.ghost[f].y);
      p[4] = r.ghost[f].column;
      p[5] = r.ghost[f].flags;
      p += GHOST_FRAME_BYTES;
    }
  }
  for (int i = 0; i < state.run_count; ++i) {
    const RunRecord& r = state.runs[i];
    Put64(p, r.rounds_hash);
    WriteLE32(p + 8, r.best_frames);
    WriteLE32(p + 12, r.rounds_reached);
    WriteLE32(p + 16, r.finished);
    p += RUN_BYTES;
  }
  // The check covers every byte written before it, header included.
  Put64(p, HashBytes(out, static_cast<size_t>(p - out)));
  return size;
}

namespace {

// Reads the records after the header, checking each field; fills *state only when given
// (a first pass checks the whole file, so a bad one leaves the records as they were).
bool ReadEntries(const unsigned char* bytes, long size, int32_t round_count, int32_t run_count,
                 RecordsState* state) {
  // end stops before the checksum, so no entry can run into it.
  const long end = size - CHECK_BYTES;
  long at = HEADER_BYTES;
  for (int i = 0; i < round_count; ++i) {
    // Each entry's length is checked before any of its bytes are read.
    if (end - at < ROUND_BYTES) return false;
    const unsigned char* p = bytes + at;
    const int32_t best = ReadLE32(p + 8);
    const int32_t clears = ReadLE32(p + 12);
    const int32_t misses = ReadLE32(p + 16);
    const int32_t coins = ReadLE32(p + 20);
    const int32_t flags = ReadLE32(p + 24);
    const int32_t ghost_count = ReadLE32(p + 32);
    // Only bit 0 of the flags is known, so any other bit, a negative count or a count past 2^30
    // fails the file.
    if (!CountOk(best) || !CountOk(clears) || !CountOk(misses) || !CountOk(coins) ||
        (flags & ~1) != 0 || ghost_count < 0 || ghost_count > GHOST_FRAME_CAPACITY) {
      return false;
    }
    at += ROUND_BYTES;
    // Dividing the room left avoids multiplying ghost_count by 6; with 60 bytes left, up to 10
    // frames fit.
    if ((end - at) / GHOST_FRAME_BYTES < ghost_count) return false;
    RoundRecord* r = state ? &state->rounds[i] : nullptr;
    if (r) {
      r->stage_hash = Get64(p);
      r->best_frames = best;
      r->clears = clears;
      r->misses = misses;
      r->coins_taken = coins;
      r->perfect = flags & 1;
      r->stamp = static_cast<uint32_t>(ReadLE32(p + 28));
      r->ghost_count = ghost_count;
    }
    for (int f = 0; f < ghost_count; ++f) {
      const unsigned char* g = bytes + at;
      // The column must lie below CHAR_COLUMNS, and the flags may use only the six GhostFlag bits.
      if (g[4] >= CHAR_COLUMNS || (g[5] & ~63) != 0) return false;
      if (r) r->ghost[f] = GhostFrame{Get16(g), Get16(g + 2), g[4], g[5]};
      at += GHOST_FRAME_BYTES;
    }
  }
  for (int i = 0; i < run_count; ++i) {
    if (end - at < RUN_BYTES) return false;
    const unsigned char* p = bytes + at;
    const RunRecord run{Get64(p), ReadLE32(p + 8), ReadLE32(p + 12), ReadLE32(p + 16)};
    if (!CountOk(run.best_frames) || !CountOk(run.rounds_reached) || !CountOk(run.finished)) {
      return false;
    }
    if (state) state->runs[i] = run;
    at += RUN_BYTES;
  }
  // Spare bytes between the last entry and the checksum also fail the file.
  return at == end;
}

}  // namespace

bool ParseRecords(const unsigned char* bytes, long size, RecordsState* state) {
  // The size is checked first so that the magic and checksum reads stay inside the buffer.
  if (size < HEADER_BYTES + CHECK_BYTES || std::memcmp(bytes, MAGIC, sizeof MAGIC) != 0) {
    return false;
  }
  if (Get64(bytes + size - CHECK_BYTES) !=
      HashBytes(bytes, static_cast<size_t>(size - CHECK_BYTES))) {
    return false;
  }
  const int32_t round_count = ReadLE32(bytes + 16);
  const int32_t run_count = ReadLE32(bytes + 20);
  if (ReadLE32(bytes + 8) != RECORDS_VERSION || round_count < 0 || round_count > RECORD_SLOTS ||
      run_count < 0 || run_count > RUN_RECORD_SLOTS) {
    return false;
  }
  // The first pass only validates. The second pass writes into *state only after the whole file
  // has passed, so a bad file never leaves it half-filled.
  if (!ReadEntries(bytes, size, round_count, run_count, nullptr)) return false;
  ReadEntries(bytes, size, round_count, run_count, state);
  // Header fields are copied last, after the entries they describe.
  state->stamp = static_cast<uint32_t>(ReadLE32(bytes + 12));
  state->round_count = round_count;
  state->run_count = run_count;
  return true;
}

bool LoadRecords() {
  // Resetting first leaves loaded at 0 on each early return below, so nothing is saved over a file
  // that could not be read or set aside.
  ResetRecords();
  const long size = ReadSmallFile(RecordsPath, file_bytes, FILE_CAPACITY);
  if (size < 0) {
    records.loaded = 1;  // none yet
    return true;
  }
  // Larger than any this game writes: it cannot be copied whole, so it is left alone and
  // nothing is written over it.
  if (size > FILE_CAPACITY) return false;
  if (ParseRecords(file_bytes, size, &records)) {
    records.loaded = 1;
    return true;
  }
  // Kept as it was for the player to look at; the records start afresh beside it.
  if (!WriteFileAtomically(RecordsBadPath, file_bytes, size)) return false;
  // Raised only after the copy succeeded; SaveRecords then replaces the bad file with the empty
  // records.
  records.loaded = 1;
  records.set_aside = 1;
  return SaveRecords();
}

bool SaveRecords() {
  if (!records.loaded) return false;
  const long size = FormatRecords(records, file_bytes, FILE_CAPACITY);
  // FormatRecords writes at least 32 bytes, so the size > 0 test fails only on -1.
  return size > 0 && WriteFileAtomically(RecordsPath, file_bytes, size);
}

const RoundRecord* FindRoundRecord(uint64_t stage_hash) {
  return FindRound(stage_hash);
}

uint64_t OpenRoundsHash() {
  // Seeded with a fixed label, each round's stage hash is folded in turn. The same stages in
  // another order or number give another hash, and a round with no stage folds in 0.
  uint64_t hash = HashBytes("rounds", 6);
  const int count = RoundCount();
  for (int round = 0; round < count; ++round) {
    const StageRecord* stage = RoundStage(round);
    const uint64_t stage_hash = stage ? StageHash(*stage) : 0;
    hash = HashBytes(&stage_hash, sizeof stage_hash, hash);
  }
  return hash;
}

const RunRecord* FindRunRecord(uint64_t rounds_hash) {
  for (int i = 0; i < records.run_count; ++i) {
    if (records.runs[i].rounds_hash == rounds_hash) return &records.runs[i];
  }
  return nullptr;
}

bool NoteRoundClear(uint64_t stage_hash, int32_t frames, int32_t misses, int32_t coins_taken,
                    int32_t coins_total, const GhostFrame* ghost, int32_t ghost_count) {
  // TakeRound makes the record if needed and refreshes its stamp, so even a clear that is not a
  // best keeps the record from being evicted.
  RoundRecord* record = TakeRound(stage_hash);
  record->clears = Capped(int64_t{record->clears} + 1);
  record->coins_taken = Capped(int64_t{record->coins_taken} + coins_taken);
  // perfect is only ever raised, never cleared.
  if (misses == 0 && coins_taken >= coins_total) record->perfect = 1;
  // A time of 0 or less is never a best, and a stored 0 means no best yet, so the first positive
  // time always wins.
  const bool best = frames > 0 && (record->best_frames == 0 || frames < record->best_frames);
  if (best) {
    record->best_frames = frames;
    const bool keep = ghost && ghost_count > 0 && ghost_count <= GHOST_FRAME_CAPACITY;
    // A new best with no ghost, or with one that is too long, drops the old ghost rather than keep
    // a slower clear's ghost.
    record->ghost_count = keep ? ghost_count : 0;
    if (keep) {
      std::memcpy(record->ghost, ghost, sizeof(GhostFrame) * static_cast<size_t>(ghost_count));
    }
  }
  return best;
}

void NoteRoundMiss(uint64_t stage_hash) {
  RoundRecord* record = TakeRound(stage_hash);
  record->misses = Capped(int64_t{record->misses} + 1);
}

bool NoteRunProgress(uint64_t rounds_hash, int32_t reached, int32_t finished_frames) {
  RunRecord* record = nullptr;
  for (int i = 0; i < records.run_count && !record; ++i) {
    if (records.runs[i].rounds_hash == rounds_hash) record = &records.runs[i];
  }
  if (!record) {
    // A story's rounds are few; past the slots the last one makes room.
    record = &records.runs[records.run_count < RUN_RECORD_SLOTS ? records.run_count++
                                                                : RUN_RECORD_SLOTS - 1];
    *record = RunRecord{rounds_hash, 0, 0, 0};
  }
  // rounds_reached only rises, so replaying an early round keeps the furthest one reached.
  if (reached > record->rounds_reached) record->rounds_reached = reached;
  if (finished_frames <= 0) return false;
  record->finished = Capped(int64_t{record->finished} + 1);
  // A finish is counted even when it is slower. best_frames changes only when it was 0 or the new
  // total is lower, such as 9000 against a best of 9500.
  if (record->best_frames != 0 && finished_frames >= record->best_frames) return false;
  record->best_frames = finished_frames;
  return true;
}
