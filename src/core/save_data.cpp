// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/save_data.h"

#include <cstdint>
#include <cstdio>

#include "platform/file_io.h"
#include "core/scene_state.h"

const char* const SaveDataPath = "セーブデータ/GameData.dat";

namespace {
constexpr long SAVE_BYTES = 16;
char story_path[512] = "セーブデータ/GameData.dat";
int story_rounds = STAGE_COUNT;
}  // namespace

void SetStorySave(const char* path, int round_count) {
  std::snprintf(story_path, sizeof story_path, "%s", path ? path : SaveDataPath);
  story_rounds = path ? round_count : STAGE_COUNT;
}

bool WriteSaveData() {
  unsigned char bytes[SAVE_BYTES];
  WriteLE32(bytes + 0, progress.round);
  WriteLE32(bytes + 4, progress.lives);
  WriteLE32(bytes + 8, progress.clear_streak);
  WriteLE32(bytes + 12, progress.miss_count);
  return WriteFileAtomically(story_path, bytes, SAVE_BYTES);
}

void ReadSaveData() {
  // The values of a missing file: a new game.
  int32_t round = 0;
  int32_t lives = 3;
  int32_t clear_streak = 0;
  int32_t miss_count = 0;

  unsigned char bytes[SAVE_BYTES];
  if (ReadSmallFile(story_path, bytes, SAVE_BYTES) == SAVE_BYTES) {
    const int32_t saved_round = ReadLE32(bytes + 0);
    const int32_t saved_lives = ReadLE32(bytes + 4);
    // The round indexes the stage table: a file the game could not have written loads as
    // a new game rather than as a round that does not exist.
    if (saved_round >= 0 && saved_round < story_rounds && saved_lives >= 0) {
      round = saved_round;
      lives = saved_lives;
      clear_streak = ReadLE32(bytes + 8);
      miss_count = ReadLE32(bytes + 12);
    }
  }

  progress.round = round;
  progress.lives = lives;
  progress.clear_streak = clear_streak;
  progress.miss_count = miss_count;
}

bool SaveDataExists() {
  // Opened and closed at once: nothing is read or changed.
  return GameFileExists(story_path);
}
