// SPDX-License-Identifier: GPL-3.0-or-later
// GameData.dat: round, lives, clear streak and miss count, 16 bytes little-endian.
#pragma once

extern const char* const SaveDataPath;

// Where the story's progress goes: SaveDataPath and the fifteen rounds until set; a pack's
// story keeps its own file (same format) with its own number of rounds. A null path goes
// back to the built-in one.
void SetStorySave(const char* path, int round_count);

// false when the file could not be written; the old file, if any, is then unchanged.
bool WriteSaveData();
void ReadSaveData();
bool SaveDataExists();
