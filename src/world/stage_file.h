// SPDX-License-Identifier: GPL-3.0-or-later
// A stage as a text file: the form the built-in stages are kept in (data/stages/), the form of
// a pack's stages, and the form the editor writes. docs/STAGE_FORMAT.md describes it. The
// parser reads from memory and allocates nothing, so the build step, the game and the checker
// share it; a stage it accepts can always be set up and played.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/stage_table.h"

// Far more than a stage with comments needs; a larger file is refused unread.
constexpr long STAGE_FILE_MAX_BYTES = 65536;
// Bytes of a title or author line's value, its terminator included.
constexpr int STAGE_TEXT_CAPACITY = 64;
// The HUD shows two digits of the charges left: 2 per warp pair, 1 per shot.
constexpr int STAGE_MAX_WARP_PAIRS = 49;
constexpr int STAGE_MAX_SHOTS = 99;

struct StageInfo {
  char title[STAGE_TEXT_CAPACITY];     // English, or empty
  char title_ja[STAGE_TEXT_CAPACITY];  // Japanese, or empty
  char author[STAGE_TEXT_CAPACITY];    // or empty
};

struct StageFileError {
  int line;    // 1-based
  int column;  // 1-based, in characters
  char what[160];
};

// The first rule a stage's tiles break, and the tile that breaks it (for a missing start or
// goal, the first cell of the front layer).
enum StageRule : int {
  RULE_NO_START,
  RULE_NO_GOAL,
  RULE_SECOND_START,
  RULE_SECOND_WARP_TOOL,
  RULE_SECOND_SHOT_TOOL,
  RULE_TOO_MANY_ENEMIES,
};
struct StageRuleBreak {
  int rule;  // a StageRule
  int layer, row, column;
  char what[96];
};
// True when the tiles keep every rule a round is set up by; otherwise fills *found.
bool CheckStageRules(const StageRecord& record, StageRuleBreak* found);

// Parses a whole file. On success fills record (terminator included) and info; on failure
// fills error with the first fault found and leaves the record unspecified.
bool ParseStage(const char* text, long size, StageRecord* record, StageInfo* info,
                StageFileError* error);
// "FILE:LINE:COLUMN: what" into out, cut to fit.
void FormatStageError(const char* file, const StageFileError& error, char* out, int capacity);
// Writes the stage as a file the parser reads back to the same record and info. Returns the
// length, or -1 when it does not fit (a stage needs under 2 KB).
long WriteStage(const StageRecord& record, const StageInfo& info, char* out, long capacity);
// The offset of the first byte that does not start a valid UTF-8 character, or -1.
long FirstBadUtf8(const char* text, long size);
// FNV-1a over bytes, from the offset basis or from an earlier hash to go on with.
uint64_t HashBytes(const void* data, size_t size, uint64_t hash = 1469598103934665603ull);
// A fingerprint of everything a stage plays by (its settings and both layers, not its title
// or author), which a proof of a clear names so that a changed stage is told apart.
uint64_t StageHash(const StageRecord& record);
