// SPDX-License-Identifier: GPL-3.0-or-later
// Stage packs: folders of stage files that players make and share. A pack is untrusted: its
// folder is listed, never walked by names it holds; only pack.ini and NN.stage (01..99) are
// read, each with a size cap; a bad stage is kept in the list with its first error, and a bad
// pack.ini leaves the pack listed under its folder's name.
//
// The rounds being played come from the open pack, or from the built-in table when none is
// open (the default): RoundCount, RoundStage and the rest answer for whichever it is.
#pragma once

#include <cstdint>

#include "world/stage_file.h"

constexpr int PACK_SLOTS = 32;
constexpr int PACK_STAGE_SLOTS = 99;
constexpr int PACK_PATH_CAPACITY = 512;
constexpr int PACK_ERROR_CAPACITY = 200;
// The built-in fifteen, as a pack index; and one stage opened on its own (a file checked or
// drawn by the tools, a stage being tried in the editor).
constexpr int BUILT_IN_PACK = -1;
constexpr int LOOSE_STAGE_PACK = -2;

struct PackEntry {
  char folder[PACK_PATH_CAPACITY];
  char folder_name[128];  // shown when pack.ini gives no title
  char title[STAGE_TEXT_CAPACITY];
  char title_ja[STAGE_TEXT_CAPACITY];
  char author[STAGE_TEXT_CAPACITY];
  char version[32];
  char ini_error[PACK_ERROR_CAPACITY];  // empty when pack.ini was read (or is absent)
};

struct PackListRecord {
  int32_t count;
  PackEntry packs[PACK_SLOTS];
};
extern PackListRecord Packs;

struct PackStage {
  int32_t number;  // from its file name, 1..99
  uint8_t playable;
  uint8_t proven;  // NN.clear beside it names this very stage (its replay is --check-stage's)
  StageInfo info;
  char error[PACK_ERROR_CAPACITY];  // FILE:LINE:COLUMN: what, when not playable
};

// The pack being played, its stages parsed when it was opened.
struct OpenPackRecord {
  int32_t pack;  // an index of Packs, or BUILT_IN_PACK
  int32_t stage_count;
  PackStage stages[PACK_STAGE_SLOTS];
  StageRecord records[PACK_STAGE_SLOTS];
};
extern OpenPackRecord OpenPack;

// Lists the packs under each folder's packs/ (the data folder's, then the save folder's, a
// folder listed once) and, first, the one folder given by --pack (or null). Closes any open
// pack.
void FindPacks(const char* extra_pack_folder);
// Lists the packs again from the same folders (after the editor saved into one).
void RefreshPacks();
// Opens a pack of the list, or the built-in stages; false (the built-in ones open) when the
// index is out of range or the pack's folder cannot be listed.
bool OpenStagePack(int pack);
// Opens one stage as the only round (LOOSE_STAGE_PACK); its story would save nowhere.
void OpenLooseStage(const StageRecord& record, const StageInfo& info);
// Reads and parses one stage file, capped at its largest size; a name relative to the working
// folder is read from there. False with "SHOWN: cannot be read" or "SHOWN:LINE:COLUMN: what" in
// message, SHOWN being the name to show for it.
bool ReadStageFile(const char* path, const char* shown, StageRecord* record, StageInfo* info,
                   char* message, int capacity);
// The number of a pack's stage file from its name, 01.stage .. 99.stage; 0 for any other name.
int StageFileNumber(const char* name);
// Reads one pack.ini's text into entry (title, author, version); false with entry->ini_error
// set when a line is not understood.
bool ParsePackIni(const char* text, long size, PackEntry* entry);

// The open rounds: how many, the record to play (null when the stage cannot be played), and
// the first playable round at or after a round (-1 when none is left).
int RoundCount();
const StageRecord* RoundStage(int round);
int PlayableRoundFrom(int round);
// The title to show for a pack or a stage in the current language; empty when it has none.
const char* PackTitle(int pack);
const char* StageTitle(const StageInfo& info);
