// SPDX-License-Identifier: GPL-3.0-or-later
// GameData.dat as a player might leave it: any bytes, any length. The load must give a
// round the stage table has and lives that are not negative, and a file the game could
// have written must load exactly as written.
#include <cstdint>

#include "fuzz_support.h"
#include "core/save_data.h"
#include "platform/file_io.h"
#include "core/scene_state.h"
#include "world/stage_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(SaveDataPath, data, size);
  FUZZ_CHECK(SaveDataExists());
  progress = ProgressState{};
  progress.round = -1;
  ReadSaveData();
  FUZZ_CHECK(progress.round >= 0 && progress.round < STAGE_COUNT);
  FUZZ_CHECK(progress.lives >= 0);
  if (size == 16) {
    const int32_t round = ReadLE32(data), lives = ReadLE32(data + 4);
    if (round >= 0 && round < STAGE_COUNT && lives >= 0) {
      FUZZ_CHECK(progress.round == round && progress.lives == lives &&
                 progress.clear_streak == ReadLE32(data + 8) &&
                 progress.miss_count == ReadLE32(data + 12));
    }
  }
  return 0;
}
