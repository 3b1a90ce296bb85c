// SPDX-License-Identifier: GPL-3.0-or-later
// A stage file or a pack.ini as a pack from the internet might hold them: any bytes, any
// length. A stage the parser accepts writes back to the same record, keeps every rule the
// round setup relies on, and sets up as a round with the character on the map.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "play/player.h"
#include "play/round_setup.h"
#include "world/round_records.h"
#include "world/stage_file.h"
#include "world/stage_packs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  PackEntry pack{};
  ParsePackIni(text, static_cast<long>(size), &pack);
  FUZZ_CHECK(FirstBadUtf8(pack.title, static_cast<long>(std::strlen(pack.title))) < 0);
  FUZZ_CHECK(FirstBadUtf8(pack.version, static_cast<long>(std::strlen(pack.version))) < 0);

  StageRecord record;
  StageInfo info;
  StageFileError error;
  if (!ParseStage(text, static_cast<long>(size), &record, &info, &error)) {
    FUZZ_CHECK(error.line >= 1 && error.column >= 1 && error.what[0] != '\0');
    return 0;
  }
  int starts = 0, goals = 0, enemies = 0;
  for (const char tile : record.layers) {
    FUZZ_CHECK(IsTileCharacter(tile));
    starts += tile == TILE_START;
    goals += tile == TILE_GOAL;
    enemies += tile == TILE_ENEMY;
  }
  FUZZ_CHECK(starts == 1 && goals >= 1 && enemies <= ENEMY_SLOTS);
  FUZZ_CHECK(record.objective >= 0 && record.objective <= 2);
  FUZZ_CHECK(record.warp_pairs >= 0 && record.warp_pairs <= STAGE_MAX_WARP_PAIRS);
  FUZZ_CHECK(record.shot_charges >= 0 && record.shot_charges <= STAGE_MAX_SHOTS);

  char written[4096];
  const long length = WriteStage(record, info, written, sizeof written);
  FUZZ_CHECK(length > 0);
  StageRecord again;
  StageInfo info_again;
  FUZZ_CHECK(ParseStage(written, length, &again, &info_again, &error));
  FUZZ_CHECK(std::memcmp(&again, &record, sizeof record) == 0);
  FUZZ_CHECK(std::strcmp(info.title, info_again.title) == 0);

  OpenLooseStage(record, info);
  progress.round = 0;
  PrepareRound();
  FUZZ_CHECK(player.x > 0 && player.x < MAP_COLUMNS * TILE_SIZE);
  FUZZ_CHECK(player.y > 0 && player.y < MAP_ROWS * TILE_SIZE + TILE_SIZE);
  FUZZ_CHECK(CountRemainingEnemies() == enemies);
  return 0;
}
