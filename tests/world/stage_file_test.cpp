// SPDX-License-Identifier: GPL-3.0-or-later
// The stage file: the fifteen built-in files are the table the game has always played, a
// written stage reads back the same, and every bad file gets its line, column and reason.
#include "world/stage_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads a file under the source tree named by the compile-time ZELVANE_SOURCE_DIR. Binary mode
// passes line endings and any byte-order mark to the parser unchanged.
std::string ReadSource(const std::string& name) {
  std::ifstream file(std::string(ZELVANE_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The parser takes a pointer and a long length, not a terminated string, so a zero byte inside the
// text (as in the zero-byte case) reaches it.
bool Parse(const std::string& text, StageRecord* record, StageInfo* info, StageFileError* error) {
  return ParseStage(text.data(), static_cast<long>(text.size()), record, info, error);
}

// A good stage: a walled box with the start and goal on the front, the back open.
const std::string kWall(MAP_COLUMNS, '#');
// A wall at each end with MAP_COLUMNS-2 spaces between, so it is exactly one row wide.
const std::string kOpen = "#" + std::string(MAP_COLUMNS - 2, ' ') + "#";
// Builds a heading line and MAP_ROWS rows: the first and last rows are all wall, the rest open.
// Row start_row is replaced verbatim by start_row_text; the default -1 matches no row. Cases pass
// short, long or bad text here to put one fault on a known line.
std::string Layer(const std::string& heading, int start_row = -1, const char* start_row_text = "") {
  std::string text = heading + "\n";
  for (int row = 0; row < MAP_ROWS; ++row) {
    const bool edge = row == 0 || row == MAP_ROWS - 1;
    text += (row == start_row ? std::string(start_row_text) : edge ? kWall : kOpen) + "\n";
  }
  return text;
}
// 1+1+(MAP_COLUMNS-4)+1+1 bytes make one full row, with the start at column 1 and the goal at
// column MAP_COLUMNS-2.
const std::string kStartRow = "#P" + std::string(MAP_COLUMNS - 4, ' ') + "@#";
// One header line, a blank, the front layer with the start row at row 3, a blank, and a back layer
// with neither start nor goal.
const std::string kGood =
    "objective coins\n\n" + Layer("[front]", 3, kStartRow.c_str()) + "\n" + Layer("[back]");

TEST(StageFileTest, BuiltInFilesAreTheCompiledTable) {
  // The table's bytes: those of the table before the stages became files, with rounds 7, 14
  // and 15 as changed for a first-time player.
  uint64_t hash = 1469598103934665603ull;
  // 64-bit FNV-1a over every byte of the table, so a changed tile or header byte in any stage
  // changes the result.
  const auto* bytes = reinterpret_cast<const unsigned char*>(StageTable);
  for (size_t i = 0; i < sizeof StageTable; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  EXPECT_EQ(hash, 0x56b0e5c148c81d7eull);

  for (int n = 1; n <= STAGE_COUNT; ++n) {
    char name[32];
    // Files are numbered from 01, so file n must equal table entry n-1.
    std::snprintf(name, sizeof name, "data/stages/%02d.stage", n);
    StageRecord record;
    StageInfo info;
    StageFileError error;
    ASSERT_TRUE(Parse(ReadSource(name), &record, &info, &error))
        << name << ":" << error.line << ":" << error.column << ": " << error.what;
    EXPECT_EQ(std::memcmp(&record, &StageTable[n - 1], sizeof record), 0) << name;
  }
}

TEST(StageFileTest, WrittenStageReadsBackTheSame) {
  StageInfo info{};
  std::strcpy(info.title, "Two Floors");
  // Multibyte UTF-8 text must be written and read back byte for byte, like the plain titles.
  std::strcpy(info.title_ja, "二つの床");
  std::strcpy(info.author, "A. Player");
  for (const StageRecord& stage : StageTable) {
    char text[4096];
    // 4096 bytes is taken as room for any stage from the table.
    const long length = WriteStage(stage, info, text, sizeof text);
    ASSERT_GT(length, 0);
    StageRecord record;
    StageInfo read;
    StageFileError error;
    ASSERT_TRUE(ParseStage(text, length, &record, &read, &error)) << error.what;
    EXPECT_EQ(std::memcmp(&record, &stage, sizeof record), 0);
    EXPECT_STREQ(read.title, info.title);
    EXPECT_STREQ(read.title_ja, info.title_ja);
    EXPECT_STREQ(read.author, info.author);
  }
  char small[100];
  // 100 bytes cannot hold even one layer (15 rows of 35 tiles plus a newline is 540 bytes), so the
  // writer returns -1 rather than a partial file.
  EXPECT_EQ(WriteStage(StageTable[0], info, small, sizeof small), -1);
}

TEST(StageFileTest, AcceptsWhatEditorsWrite) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"plain", kGood},
      {"a byte-order mark", "\xEF\xBB\xBF" + kGood},
      {"Windows line endings",
       [] {
         std::string crlf;
         // Every newline becomes CR LF, the final one included.
         for (char c : kGood) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return crlf;
       }()},
      {"comments everywhere, even between rows",
       "; a note\n" + kGood.substr(0, kGood.find("[front]") + 8) + "; between rows\n" +
           kGood.substr(kGood.find("[front]") + 8) + "; the end\n"},
      {"the back layer first", Layer("[back]") + "\n" + Layer("[front]", 3, kStartRow.c_str())},
      {"no last newline", kGood.substr(0, kGood.size() - 1)},
  };
  for (const auto& c : cases) {
    StageRecord record;
    StageInfo info;
    StageFileError error;
    EXPECT_TRUE(Parse(c.text, &record, &info, &error))
        << c.what << ": " << error.line << ":" << error.column << ": " << error.what;
    // Row 3, column 1 of the front layer is where kStartRow puts the start; it must be there
    // whichever layer comes first in the file.
    EXPECT_EQ(record.layers[3 * MAP_COLUMNS + 1], TILE_START) << c.what;
  }
}

TEST(StageFileTest, RefusesBadFilesWithLineColumnAndReason) {
  const std::string good_front = Layer("[front]", 3, kStartRow.c_str());
  const std::string header = "objective coins\n";
  // Line numbers: the header is line 1, [front] line 2, its rows 3..17.
  const struct {
    const char* what;
    // Columns are 1-based bytes. In "title caf\xE9" the bad byte is the tenth, the overlong pair
    // C0 AF is refused at its first byte (column 7), and the zero byte after "title a" is column
    // 8.
    std::string text;
    int line, column;
    // Header value faults point where the value begins: "objective " is 10 bytes so 3 is at column
    // 11, "warp_pairs " puts 50 at 12, and "shots " puts -1 at 7. A missing value points just past
    // the key, column 6 after "title".
    const char* message;
  } cases[] = {
      {"a short row", header + Layer("[front]", 3, "#P   @#") + Layer("[back]"), 6, 8,
       "row 4 of the front layer has 7 tiles; every row has 35 (spaces at its end count)"},
      {"a long row", header + Layer("[front]", 3, (kStartRow + "#").c_str()) + Layer("[back]"), 6,
       36, "row 4 of the front layer is longer than 35 tiles"},
      {"an unknown character",
       header + Layer("[front]", 3, ("#PX" + kStartRow.substr(3)).c_str()) + Layer("[back]"), 6, 3,
       "'X' is not a tile (the tiles are: space # * @ P E W S)"},
      {"a tab",
       header + Layer("[front]", 3, ("#P\t" + kStartRow.substr(3)).c_str()) + Layer("[back]"), 6, 3,
       "a tab is not a tile; an empty tile is a space"},
      {"a missing layer", header + good_front, 18, 1, "no [back] layer"},
      {"a doubled layer", header + good_front + Layer("[back]") + Layer("[back]"), 34, 1,
       "a second [back] layer"},
      {"a layer cut short", header + "[front]\n" + kWall + "\n[back]\n", 4, 1,
       "the front layer has 1 rows; it needs 15"},
      {"a layer cut short by the end", header + good_front + "[back]\n" + kWall + "\n", 20, 1,
       "the back layer has 1 rows; it needs 15"},
      {"a sixteenth row", header + good_front + kWall + "\n" + Layer("[back]"), 18, 1,
       "a layer has exactly 15 rows; after them only a layer heading, a comment (;) or a blank "
       "line may follow"},
      {"no start",
       header + Layer("[front]", 3, ("# " + kStartRow.substr(2)).c_str()) + Layer("[back]"), 34, 1,
       "no start (P) on either layer"},
      {"two starts", header + good_front + Layer("[back]", 5, kStartRow.c_str()), 24, 2,
       "a second start (P); a stage has one"},
      {"no goal",
       header + Layer("[front]", 3, (kStartRow.substr(0, 33) + " #").c_str()) + Layer("[back]"), 34,
       1, "no goal (@) on either layer"},
      {"two warp tools",
       header + Layer("[front]", 3, ("#PWW" + kStartRow.substr(4)).c_str()) + Layer("[back]"), 6, 4,
       "a second warp tool (W); a stage has at most one"},
      {"two shot tools",
       header + Layer("[front]", 3, ("#PS" + kStartRow.substr(3)).c_str()) +
           Layer("[back]", 1, ("#S" + kOpen.substr(2)).c_str()),
       20, 2, "a second shot tool (S); a stage has at most one"},
      {"more enemies than slots",
       header + Layer("[front]", 3, ("#PEEEEEE" + kStartRow.substr(8)).c_str()) + Layer("[back]"),
       6, 8, "enemy number 6 (E); a stage has at most 5 enemies"},
      {"an objective out of range", "objective 3\n" + good_front + Layer("[back]"), 1, 11,
       "objective must be coins, enemies or both"},
      {"warp pairs out of range", header + "warp_pairs 50\n" + good_front + Layer("[back]"), 2, 12,
       "warp_pairs must be a whole number from 0 to 49 (0 is unlimited)"},
      {"negative shots", header + "shots -1\n" + good_front + Layer("[back]"), 2, 7,
       "shots must be a whole number from 0 to 99 (0 is unlimited)"},
      {"a key given twice", header + header + good_front + Layer("[back]"), 2, 1,
       "'objective' is given twice"},
      {"an unknown key", "goal here\n" + good_front + Layer("[back]"), 1, 1,
       "unknown header 'goal' (known: title, title_ja, author, objective, warp_pairs, shots)"},
      {"a key with no value", "title\n" + good_front + Layer("[back]"), 1, 6,
       "'title' needs a value"},
      {"rows before a heading", kWall + "\n" + good_front + Layer("[back]"), 1, 1,
       "expected a header line (key value), a comment (;) or the [front] heading"},
      {"a title too long", "title " + std::string(64, 'a') + "\n" + good_front + Layer("[back]"), 1,
       7, "the text is longer than 63 bytes"},
      {"bytes that are not UTF-8", "title caf\xE9\n" + good_front + Layer("[back]"), 1, 10,
       "bytes that are not UTF-8"},
      {"an overlong encoding", "title \xC0\xAF\n" + good_front + Layer("[back]"), 1, 7,
       "bytes that are not UTF-8"},
      {"a zero byte", std::string("title a\0b\n", 10) + good_front + Layer("[back]"), 1, 8,
       "a zero byte"},
      {"a file over the size cap", std::string(STAGE_FILE_MAX_BYTES + 1, ';'), 1, 1,
       "the file is larger than 65536 bytes"},
      {"an empty file", "", 1, 1, "no [front] layer"},
  };
  for (const auto& c : cases) {
    StageRecord record;
    StageInfo info;
    StageFileError error;
    EXPECT_FALSE(Parse(c.text, &record, &info, &error)) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what;
    EXPECT_EQ(error.column, c.column) << c.what;
    EXPECT_STREQ(error.what, c.message) << c.what;
  }
}

TEST(StageFileTest, ErrorNamesFileLineAndColumn) {
  // Brace-initialised in order: line, column, message.
  StageFileError error{3, 14, "'X' is not a tile"};
  char text[64];
  FormatStageError("07.stage", error, text, sizeof text);
  EXPECT_STREQ(text, "07.stage:3:14: 'X' is not a tile");
}

}  // namespace
