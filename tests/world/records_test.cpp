// SPDX-License-Identifier: GPL-3.0-or-later
// The records file: what is written reads back, a damaged or foreign file is set aside once,
// and a best time (with its ghost) gives way only to a better one.
#include "world/records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/file_io.h"
#include "scene_driver_fixture.h"
#include "world/stage_file.h"

namespace {

// Builds distinct frames: x counts up from start_x and y down from 0, so Ghost(3, 100) gives x
// 100, 101, 102 and y 0, -1, -2, and ghost[0].x tells which ghost was stored.
std::vector<GhostFrame> Ghost(int frames, int16_t start_x) {
  std::vector<GhostFrame> ghost;
  for (int i = 0; i < frames; ++i) {
    ghost.push_back(GhostFrame{static_cast<int16_t>(start_x + i), static_cast<int16_t>(-i),
                               static_cast<uint8_t>(i % 9), static_cast<uint8_t>(i % 64)});
  }
  return ghost;
}

// The buffer starts at full capacity and is cut to the size FormatRecords reports; a result of 0
// or less yields an empty vector.
std::vector<unsigned char> Format() {
  std::vector<unsigned char> bytes(static_cast<size_t>(RecordsFileCapacity()));
  const long size = FormatRecords(records, bytes.data(), static_cast<long>(bytes.size()));
  bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
  return bytes;
}

// An ofstream opened this way truncates any existing file, so each call leaves exactly these
// bytes.
void WriteFile(const char* path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The TempWorkdir member is built before SetUp runs, so each test starts in its own fresh folder
// with an empty save folder.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workdir.LinkAssets();
    ResetRecords();
  }
  scene_driver::TempWorkdir workdir;
};

TEST_F(RecordsTest, WrittenRecordsReadBack) {
  ASSERT_TRUE(LoadRecords()) << "no file: empty records";
  EXPECT_EQ(records.round_count, 0);
  const std::vector<GhostFrame> ghost = Ghost(500, 100);
  NoteRoundClear(11, 500, 2, 5, 6, ghost.data(), 500);
  NoteRoundMiss(11);
  NoteRoundClear(22, 900, 0, 3, 3, nullptr, 0);
  NoteRunProgress(33, 4, 0);
  NoteRunProgress(33, 15, 40000);
  ASSERT_TRUE(SaveRecords());

  // Records are reset before loading, so every value checked below comes from the file rather than
  // from memory.
  ResetRecords();
  ASSERT_TRUE(LoadRecords());
  EXPECT_EQ(records.set_aside, 0);
  const RoundRecord* first = FindRoundRecord(11);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->best_frames, 500);
  EXPECT_EQ(first->clears, 1);
  EXPECT_EQ(first->misses, 1);
  EXPECT_EQ(first->coins_taken, 5);
  EXPECT_EQ(first->perfect, 0) << "a miss and a coin left";
  ASSERT_EQ(first->ghost_count, 500);
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(first->ghost[i].x, ghost[i].x);
    ASSERT_EQ(first->ghost[i].y, ghost[i].y);
    ASSERT_EQ(first->ghost[i].column, ghost[i].column);
    ASSERT_EQ(first->ghost[i].flags, ghost[i].flags);
  }
  const RoundRecord* second = FindRoundRecord(22);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->perfect, 1);
  EXPECT_EQ(second->ghost_count, 0);
  const RunRecord* run = FindRunRecord(33);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->rounds_reached, 15);
  EXPECT_EQ(run->best_frames, 40000);
  EXPECT_EQ(run->finished, 1);
}

TEST_F(RecordsTest, ABestGivesWayOnlyToABetterOne) {
  const std::vector<GhostFrame> slow = Ghost(600, 1);
  const std::vector<GhostFrame> fast = Ghost(400, 2);
  struct Step {
    int32_t frames;
    const std::vector<GhostFrame>* ghost;
    bool new_best;
    int32_t best;
    int16_t ghost_first_x;
  } steps[] = {{600, &slow, true, 600, 1},
               {700, &fast, false, 600, 1},
               {600, &fast, false, 600, 1},  // a tie keeps the first
               {400, &fast, true, 400, 2},
               {401, &slow, false, 400, 2}};
  // A slower or equal time returns false and leaves both best and ghost alone: after 600 with the
  // slow ghost (first x 1), 700 and 600 with the fast one keep first x 1, and only 400 moves it to
  // 2.
  for (const Step& step : steps) {
    EXPECT_EQ(NoteRoundClear(5, step.frames, 0, 0, 0, step.ghost->data(),
                             static_cast<int32_t>(step.ghost->size())),
              step.new_best)
        << step.frames;
    const RoundRecord* record = FindRoundRecord(5);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->best_frames, step.best);
    EXPECT_EQ(record->ghost[0].x, step.ghost_first_x);
  }
  // Every clear is counted, whether it set a best or not.
  EXPECT_EQ(FindRoundRecord(5)->clears, 5);
  // The && runs the 6000 note only if the 5000 one reported true; the check passes once either
  // reports false, and the next line pins the best at 5000.
  EXPECT_FALSE(NoteRunProgress(9, 15, 5000) && NoteRunProgress(9, 15, 6000));
  EXPECT_EQ(FindRunRecord(9)->best_frames, 5000);
  EXPECT_TRUE(NoteRunProgress(9, 15, 4000));
  EXPECT_EQ(FindRunRecord(9)->best_frames, 4000);
  EXPECT_FALSE(NoteRunProgress(9, 3, 0)) << "an unfinished run changes no best";
  EXPECT_EQ(FindRunRecord(9)->rounds_reached, 15);
}

// With every slot filled by hashes 1 to RECORD_SLOTS, the miss on 1 makes hash 2 the oldest entry,
// so adding 1000 evicts 2 and the count stays at RECORD_SLOTS.
TEST_F(RecordsTest, ARoundPlayedLongestAgoMakesRoom) {
  for (uint64_t hash = 1; hash <= RECORD_SLOTS; ++hash)
    NoteRoundClear(hash, 100, 0, 0, 0, nullptr, 0);
  NoteRoundMiss(1);  // played again: now the newest
  NoteRoundClear(1000, 50, 0, 0, 0, nullptr, 0);
  EXPECT_EQ(records.round_count, RECORD_SLOTS);
  EXPECT_NE(FindRoundRecord(1), nullptr);
  EXPECT_EQ(FindRoundRecord(2), nullptr);
  EXPECT_NE(FindRoundRecord(1000), nullptr);
}

// Every way a file can be bad: set aside byte for byte, the records start empty, the notice
// is raised once, and the file left in place reads back as good.
TEST_F(RecordsTest, ABadFileIsSetAsideOnce) {
  NoteRoundClear(7, 300, 0, 1, 1, Ghost(10, 0).data(), 10);
  NoteRunProgress(8, 2, 0);
  const std::vector<unsigned char> good = Format();
  ASSERT_FALSE(good.empty());
  // Recomputes the trailing 8-byte check over everything before it and stores it low byte first,
  // so the altered field is the only fault left in the file.
  const auto resealed = [](std::vector<unsigned char>* bytes) {
    const uint64_t check = HashBytes(bytes->data(), bytes->size() - 8);
    for (int i = 0; i < 8; ++i)
      (*bytes)[bytes->size() - 8 + i] = static_cast<unsigned char>(check >> (8 * i));
  };
  struct Case {
    const char* name;
    std::function<void(std::vector<unsigned char>*)> damage;
  } cases[] = {
      {"empty", [](auto* b) { b->clear(); }},
      {"text", [](auto* b) { *b = {'h', 'e', 'l', 'l', 'o', '\n'}; }},
      {"cut short", [](auto* b) { b->resize(b->size() - 20); }},
      {"a flipped bit", [](auto* b) { (*b)[40] ^= 4; }},
      {"a later version",
       [&](auto* b) {
         (*b)[8] = 2;
         resealed(b);
       }},
      {"too many rounds",
       [&](auto* b) {
         (*b)[17] = 1;
         resealed(b);
       }},
      {"a ghost longer than a round",
       [&](auto* b) {
         WriteLE32(b->data() + 24 + 32, GHOST_FRAME_CAPACITY + 1);
         resealed(b);
       }},
      {"a negative best",
       [&](auto* b) {
         WriteLE32(b->data() + 24 + 8, -1);
         resealed(b);
       }},
      {"a pose that does not exist",
       [&](auto* b) {
         (*b)[24 + 36 + 4] = 200;
         resealed(b);
       }},
      {"bytes after the end",
       [&](auto* b) {
         // Three zero bytes go in before the check, so the file grows by three while its check
         // still matches.
         b->insert(b->end() - 8, 3, 0);
         resealed(b);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The set-aside copy from the previous case is removed, so the comparison below sees only this
    // case's bytes.
    std::filesystem::remove(RecordsBadPath);
    std::vector<unsigned char> bad = good;
    c.damage(&bad);
    WriteFile(RecordsPath, bad);
    ResetRecords();
    ASSERT_TRUE(LoadRecords());
    EXPECT_EQ(records.set_aside, 1);
    EXPECT_EQ(records.round_count, 0);
    EXPECT_EQ(scene_driver::ReadFileBytes(RecordsBadPath), bad) << "kept as it was";
    // A second load after setting the file aside must not raise the notice again.
    ResetRecords();
    ASSERT_TRUE(LoadRecords());
    EXPECT_EQ(records.set_aside, 0) << "told once";
  }
  // Finally the undamaged bytes load with no notice, and round 7 keeps its 10-frame ghost.
  WriteFile(RecordsPath, good);
  ResetRecords();
  ASSERT_TRUE(LoadRecords());
  EXPECT_EQ(records.set_aside, 0);
  ASSERT_NE(FindRoundRecord(7), nullptr);
  EXPECT_EQ(FindRoundRecord(7)->ghost_count, 10);
}

// Records were never loaded in this test, so SaveRecords refuses and no file appears.
TEST_F(RecordsTest, NothingIsWrittenUnlessLoaded) {
  NoteRoundClear(7, 300, 0, 1, 1, nullptr, 0);
  EXPECT_FALSE(SaveRecords());
  EXPECT_FALSE(std::filesystem::exists(RecordsPath));
}

}  // namespace
