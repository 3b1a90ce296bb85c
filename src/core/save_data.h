// GameData.dat: round, lives, clear streak and miss count, 16 bytes little-endian.
#pragma once

extern const char* const SaveDataPath;

// false when the file could not be written; the old file, if any, is then unchanged.
bool WriteSaveData();
void ReadSaveData();
bool SaveDataExists();
