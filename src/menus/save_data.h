// GameData.dat: round, lives, clear streak and miss count, 16 bytes little-endian.
#pragma once

extern const char* const SaveDataPath;

void WriteSaveData();
void ReadSaveData();
bool SaveDataExists();
