#include "menus/save_data.h"

#include <cstdint>
#include <cstdio>

#include <unistd.h>

#include "shell/game.h"
#include "stage/stage_table.h"

const char* const SaveDataPath = "セーブデータ/GameData.dat";

namespace {

// Written first and renamed over the real file, so a crash or a full disk never leaves a
// half-written save behind.
const char* const SaveDataTempPath = "セーブデータ/GameData.dat.tmp";

constexpr int SAVE_FIELDS = 4;
constexpr int SAVE_BYTES = SAVE_FIELDS * 4;

void PutLittleEndian(unsigned char* out, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  out[0] = static_cast<unsigned char>(bits & 0xFF);
  out[1] = static_cast<unsigned char>((bits >> 8) & 0xFF);
  out[2] = static_cast<unsigned char>((bits >> 16) & 0xFF);
  out[3] = static_cast<unsigned char>((bits >> 24) & 0xFF);
}

int32_t GetLittleEndian(const unsigned char* in) {
  const uint32_t bits = static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
                        (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
  return static_cast<int32_t>(bits);
}

// Exactly 16 bytes, or false: a short or overlong file is not a save of ours.
bool ReadSaveBytes(unsigned char* buffer) {
  FILE* file = std::fopen(SaveDataPath, "rb");
  if (file == nullptr) return false;
  unsigned char probe[SAVE_BYTES + 1];
  const size_t got = std::fread(probe, 1, sizeof probe, file);
  std::fclose(file);
  if (got != SAVE_BYTES) return false;
  for (int i = 0; i < SAVE_BYTES; ++i) buffer[i] = probe[i];
  return true;
}

}  // namespace

void WriteSaveData() {
  unsigned char buffer[SAVE_BYTES];
  PutLittleEndian(buffer + 0, progress.round);
  PutLittleEndian(buffer + 4, progress.lives);
  PutLittleEndian(buffer + 8, progress.clear_streak);
  PutLittleEndian(buffer + 12, progress.miss_count);

  FILE* file = std::fopen(SaveDataTempPath, "wb");
  if (file == nullptr) return;  // no folder or read-only: the save is silently lost
  bool written = std::fwrite(buffer, 1, SAVE_BYTES, file) == SAVE_BYTES;
  written = std::fflush(file) == 0 && written;
  written = fsync(fileno(file)) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (!written || std::rename(SaveDataTempPath, SaveDataPath) != 0) {
    std::remove(SaveDataTempPath);
  }
}

void ReadSaveData() {
  int32_t round = 0;
  int32_t lives = 3;
  int32_t clear_streak = 0;
  int32_t miss_count = 0;

  unsigned char buffer[SAVE_BYTES];
  if (ReadSaveBytes(buffer)) {
    const int32_t saved_round = GetLittleEndian(buffer + 0);
    const int32_t saved_lives = GetLittleEndian(buffer + 4);
    // The round indexes the stage table; a file that could not have come from the game
    // loads as a new game instead.
    if (saved_round >= 0 && saved_round < STAGE_COUNT && saved_lives >= 0) {
      round = saved_round;
      lives = saved_lives;
      clear_streak = GetLittleEndian(buffer + 8);
      miss_count = GetLittleEndian(buffer + 12);
    }
  }

  progress.round = round;
  progress.lives = lives;
  progress.clear_streak = clear_streak;
  progress.miss_count = miss_count;
}

bool SaveDataExists() {
  FILE* file = std::fopen(SaveDataPath, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}
