// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/stage_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "world/round_records.h"

namespace {

// Indexed by layer number, front first. The same headings are matched when reading and printed
// when writing, so the two sides agree.
constexpr const char* kLayerNames[LAYER_COUNT] = {"front", "back"};
constexpr const char* kLayerHeadings[LAYER_COUNT] = {"[front]", "[back]"};

// Records where the fault is and its message, cut to fit `what`. It returns false so that callers
// can write `return Fail(...)` in one step.
bool Fail(StageFileError* error, int line, int column, const char* format, ...) {
  error->line = line;
  error->column = column;
  va_list args;
  va_start(args, format);
  std::vsnprintf(error->what, sizeof error->what, format, args);
  va_end(args);
  return false;
}

// The length of the UTF-8 sequence at p (at most `left` bytes), or 0 when it is not one:
// overlong forms, surrogates and values past U+10FFFF are refused as the standard says.
int Utf8Length(const unsigned char* p, long left) {
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  int length;
  unsigned min;
  unsigned value;
  // The lead byte picks the length and the smallest value that length may encode. For example, C0
  // 80 decodes to 0, which is below min 0x80, so it is refused as overlong.
  if ((c & 0xe0) == 0xc0) {
    length = 2, min = 0x80, value = c & 0x1f;
  } else if ((c & 0xf0) == 0xe0) {
    length = 3, min = 0x800, value = c & 0x0f;
  } else if ((c & 0xf8) == 0xf0) {
    length = 4, min = 0x10000, value = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the buffer is not a character.
  if (left < length) return 0;
  for (int i = 1; i < length; ++i) {
    // Each continuation byte must look like 10xxxxxx and adds six more bits to the value.
    if ((p[i] & 0xc0) != 0x80) return 0;
    value = value << 6 | (p[i] & 0x3f);
  }
  // For example, ED A0 80 decodes to 0xD800, a surrogate, and is refused.
  if (value < min || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return 0;
  return length;
}

// A view into the caller's buffer. It is not terminated, so every use goes by `length`.
struct Line {
  const char* text;
  long length;  // without the line ending
  int number;
};

// Characters (not bytes) in text[0, length): the text is valid UTF-8 by then.
int CountCharacters(const char* text, long length) {
  // Counts the bytes that are not continuation bytes, since each character has exactly one. "é#"
  // is three bytes but two characters. This turns byte offsets into the character columns of error
  // messages.
  int count = 0;
  for (long i = 0; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) count++;
  }
  return count;
}

// Drops trailing spaces and tabs. Headings and header values use it, but rows never do, because
// spaces at a row's end are tiles.
long TrimmedLength(const Line& line) {
  long length = line.length;
  while (length > 0 && (line.text[length - 1] == ' ' || line.text[length - 1] == '\t')) length--;
  return length;
}

// An exact match after trimming the end only. A line " [front]" with a leading blank is therefore
// not a heading.
bool Is(const Line& line, const char* word) {
  const long length = TrimmedLength(line);
  return length == static_cast<long>(std::strlen(word)) &&
         std::memcmp(line.text, word, length) == 0;
}

// The layer a heading opens, or -1 when the line is no heading.
int HeadingLayer(const Line& line) {
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    if (Is(line, kLayerHeadings[layer])) return layer;
  }
  return -1;
}

// The enum order must match kHeaderKeys, because ReadHeader switches on the index found in that
// array.
enum HeaderKey { KEY_TITLE, KEY_TITLE_JA, KEY_AUTHOR, KEY_OBJECTIVE, KEY_WARP_PAIRS, KEY_SHOTS };
constexpr const char* kHeaderKeys[] = {"title",     "title_ja",   "author",
                                       "objective", "warp_pairs", "shots"};
constexpr int HEADER_KEY_COUNT = sizeof kHeaderKeys / sizeof kHeaderKeys[0];
// The index is the stored objective: coins 0, enemies 1, both 2.
constexpr const char* kObjectiveWords[] = {"coins", "enemies", "both"};

// State carried through one pass over the lines. heading_line can use 0 as "not read" because line
// numbers start at 1. row_line remembers the source line of every row, so a rule broken by a cell
// can be reported at its line once all lines are read.
struct Parse {
  StageRecord* record;
  StageInfo* info;
  StageFileError* error;
  bool key_seen[HEADER_KEY_COUNT];
  int heading_line[LAYER_COUNT];  // 0 until the layer's heading is read
  int row_line[LAYER_COUNT][MAP_ROWS];
  int current_layer;  // -1 outside a layer's rows
  // Rows of the current layer read so far, which is also the row the next row line fills.
  int rows_read;
};

// Copies the value bytes [start, end) and a terminator. With a capacity of 64, a 63-byte value
// fits and a 64-byte one is refused. Bytes below 0x20 (a tab included) and DEL are refused; UTF-8
// bytes from 0x80 pass.
bool ReadText(Parse& parse, const Line& line, long start, long end, char* out) {
  if (end - start >= STAGE_TEXT_CAPACITY) {
    return Fail(parse.error, line.number, CountCharacters(line.text, start) + 1,
                "the text is longer than %d bytes", STAGE_TEXT_CAPACITY - 1);
  }
  for (long i = start; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(line.text[i]);
    if (c < 0x20 || c == 0x7f) {
      return Fail(parse.error, line.number, CountCharacters(line.text, i) + 1,
                  "a control character in the text");
    }
  }
  // out is one of StageInfo's fields of STAGE_TEXT_CAPACITY bytes, so the length check above keeps
  // the copy and its terminator inside it.
  std::memcpy(out, line.text + start, end - start);
  out[end - start] = '\0';
  return true;
}

// One to three decimal digits with no sign: "050" reads as 50, and "1000" is refused on its length
// before its value is looked at.
bool ReadNumber(Parse& parse, const Line& line, long start, long end, const char* key, int max,
                int8_t* out) {
  int value = 0;
  // Allowing at most three digits keeps the value at 999 or less before it is compared with max.
  bool fits = end > start && end - start <= 3;
  for (long i = start; fits && i < end; ++i) {
    if (line.text[i] < '0' || line.text[i] > '9') fits = false;
    value = value * 10 + (line.text[i] - '0');
  }
  if (!fits || value > max) {
    return Fail(parse.error, line.number, CountCharacters(line.text, start) + 1,
                "%s must be a whole number from 0 to %d (0 is unlimited)", key, max);
  }
  *out = static_cast<int8_t>(value);
  return true;
}

// The key is the run of lowercase letters and underscores at the line's start. It must end the
// line or be followed by a space or tab, then comes the value up to the trimmed end.
bool ReadHeader(Parse& parse, const Line& line) {
  long key_end = 0;
  while (key_end < line.length &&
         ((line.text[key_end] >= 'a' && line.text[key_end] <= 'z') || line.text[key_end] == '_')) {
    key_end++;
  }
  int key = -1;
  // Lengths are compared too, so "title" is never taken as a prefix of "title_ja".
  for (int k = 0; k < HEADER_KEY_COUNT; ++k) {
    if (key_end == static_cast<long>(std::strlen(kHeaderKeys[k])) &&
        std::memcmp(line.text, kHeaderKeys[k], key_end) == 0) {
      key = k;
    }
  }
  const bool separated =
      key_end < line.length && (line.text[key_end] == ' ' || line.text[key_end] == '\t');
  // "Title x" gives key_end 0 and "title:x" has no blank after the key. Both are reported as not
  // being a header line.
  if (key_end == 0 || (key_end < line.length && !separated)) {
    return Fail(parse.error, line.number, 1,
                "expected a header line (key value), a comment (;) or the [front] heading");
  }
  if (key < 0) {
    return Fail(parse.error, line.number, 1,
                "unknown header '%.*s' (known: title, title_ja, author, objective, warp_pairs, "
                "shots)",
                static_cast<int>(key_end), line.text);
  }
  // Each key may be given at most once.
  if (parse.key_seen[key]) {
    return Fail(parse.error, line.number, 1, "'%s' is given twice", kHeaderKeys[key]);
  }
  parse.key_seen[key] = true;
  long start = key_end;
  while (start < line.length && (line.text[start] == ' ' || line.text[start] == '\t')) start++;
  const long end = TrimmedLength(line);
  // A key alone, or followed only by blanks, has no value.
  if (start >= end) {
    return Fail(parse.error, line.number, static_cast<int>(key_end) + 1, "'%s' needs a value",
                kHeaderKeys[key]);
  }
  switch (key) {
    case KEY_TITLE:
      return ReadText(parse, line, start, end, parse.info->title);
    case KEY_TITLE_JA:
      return ReadText(parse, line, start, end, parse.info->title_ja);
    case KEY_AUTHOR:
      return ReadText(parse, line, start, end, parse.info->author);
    case KEY_OBJECTIVE:
      // The word must match exactly, case included.
      for (int objective = 0; objective < 3; ++objective) {
        const long length = static_cast<long>(std::strlen(kObjectiveWords[objective]));
        if (end - start == length &&
            std::memcmp(line.text + start, kObjectiveWords[objective], length) == 0) {
          parse.record->objective = static_cast<int8_t>(objective);
          return true;
        }
      }
      return Fail(parse.error, line.number, CountCharacters(line.text, start) + 1,
                  "objective must be coins, enemies or both");
    case KEY_WARP_PAIRS:
      return ReadNumber(parse, line, start, end, "warp_pairs", STAGE_MAX_WARP_PAIRS,
                        &parse.record->warp_pairs);
    // KEY_SHOTS, the only key left.
    default:
      return ReadNumber(parse, line, start, end, "shots", STAGE_MAX_SHOTS,
                        &parse.record->shot_charges);
  }
}

// Walks the line one UTF-8 character at a time, so a multibyte character counts as one column in
// messages. Every character must be a one-byte tile. The line ending is already gone, and the row
// must hold exactly MAP_COLUMNS tiles.
bool ReadRow(Parse& parse, const Line& line) {
  const int layer = parse.current_layer;
  const int row = parse.rows_read;
  int column = 0;
  for (long i = 0; i < line.length; column++) {
    const int length =
        Utf8Length(reinterpret_cast<const unsigned char*>(line.text + i), line.length - i);
    const char c = line.text[i];
    // ParseStage has already checked the UTF-8. A non-ASCII character here has a length above 1
    // and is quoted whole in the message.
    if (length != 1 || !IsTileCharacter(c)) {
      if (length == 1 && c == '\t') {
        return Fail(parse.error, line.number, column + 1,
                    "a tab is not a tile; an empty tile is a space");
      }
      return Fail(parse.error, line.number, column + 1,
                  "'%.*s' is not a tile (the tiles are: space # * @ P E W S)", length,
                  line.text + i);
    }
    // A tile past the last column is reported at column MAP_COLUMNS + 1. A character that is not a
    // tile is reported as such first, wherever it stands.
    if (column == MAP_COLUMNS) {
      return Fail(parse.error, line.number, column + 1,
                  "row %d of the %s layer is longer than %d tiles", row + 1, kLayerNames[layer],
                  MAP_COLUMNS);
    }
    // Cells are stored layer by layer, each layer row by row: index = layer * LAYER_CELLS + row *
    // MAP_COLUMNS + column.
    parse.record->layers[layer * LAYER_CELLS + row * MAP_COLUMNS + column] = c;
    i += length;
  }
  // A short row is refused rather than padded with empty tiles.
  if (column < MAP_COLUMNS) {
    return Fail(parse.error, line.number, column + 1,
                "row %d of the %s layer has %d tiles; every row has %d (spaces at its end count)",
                row + 1, kLayerNames[layer], column, MAP_COLUMNS);
  }
  parse.row_line[layer][row] = line.number;
  // After the last row, current_layer goes back to -1, so the next line that counts must be a
  // heading, a comment or a blank line.
  if (++parse.rows_read == MAP_ROWS) parse.current_layer = -1;
  return true;
}

bool ReadLine(Parse& parse, const Line& line) {
  // A comment with ';' in the first column is skipped everywhere, even between rows, and is not
  // counted as a row.
  if (line.length > 0 && line.text[0] == ';') return true;
  const int heading = HeadingLayer(line);
  // Inside a layer, every other line, a blank one included, is a row. A heading there means the
  // layer has too few rows.
  if (parse.current_layer >= 0) {
    if (heading < 0) return ReadRow(parse, line);
    return Fail(parse.error, line.number, 1, "the %s layer has %d rows; it needs %d",
                kLayerNames[parse.current_layer], parse.rows_read, MAP_ROWS);
  }
  // Blank lines outside a layer's rows are ignored.
  if (TrimmedLength(line) == 0) return true;
  if (heading >= 0) {
    // Each layer's heading may appear once. The two may come in either order.
    if (parse.heading_line[heading] != 0) {
      return Fail(parse.error, line.number, 1, "a second %s layer", kLayerHeadings[heading]);
    }
    parse.heading_line[heading] = line.number;
    parse.current_layer = heading;
    parse.rows_read = 0;
    return true;
  }
  // Header lines are only taken before the first heading.
  if (parse.heading_line[0] != 0 || parse.heading_line[1] != 0) {
    return Fail(parse.error, line.number, 1,
                "a layer has exactly %d rows; after them only a layer heading, a comment (;) "
                "or a blank line may follow",
                MAP_ROWS);
  }
  return ReadHeader(parse, line);
}

// The rules the round setup relies on: one start, a goal, at most one of each tool, and no
// more enemies than there are slots (a marker past the last slot would silently vanish).
bool CheckContents(Parse& parse, int end_line) {
  // A broken rule that names a cell is reported at that cell's source line. A missing start or
  // goal (row -1) has no cell, so it is reported at end_line, column 1.
  StageRuleBreak found;
  if (CheckStageRules(*parse.record, &found)) return true;
  const bool missing = found.row < 0;
  return Fail(parse.error, missing ? end_line : parse.row_line[found.layer][found.row],
              missing ? 1 : found.column + 1, "%s", found.what);
}

}  // namespace

// Clears all outputs, then splits the text at '\n' and checks every character before handing each
// line to ReadLine. After the last line it checks that both layers are complete, then checks the
// tile rules.
bool ParseStage(const char* text, long size, StageRecord* record, StageInfo* info,
                StageFileError* error) {
  *record = StageRecord{};
  *info = StageInfo{};
  *error = StageFileError{};
  // Exactly STAGE_FILE_MAX_BYTES is accepted. Callers read one byte more, so a longer file arrives
  // at a size above the limit and is refused here.
  if (size > STAGE_FILE_MAX_BYTES) {
    return Fail(error, 1, 1, "the file is larger than %ld bytes", STAGE_FILE_MAX_BYTES);
  }
  long pos = 0;
  if (size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) pos = 3;  // a byte-order mark

  // Value-initialised, so key_seen, heading_line and row_line all start at zero.
  Parse parse{};
  parse.record = record;
  parse.info = info;
  parse.error = error;
  parse.current_layer = -1;
  // Pre-incremented on each line, so line numbers start at 1.
  int number = 0;
  while (pos < size) {
    Line line{text + pos, 0, ++number};
    long end = pos;
    // Because every character is checked here, ReadLine and what it calls can assume valid UTF-8
    // with no zero byte and no stray carriage return.
    while (end < size && text[end] != '\n') {
      const unsigned char c = static_cast<unsigned char>(text[end]);
      const int length = Utf8Length(reinterpret_cast<const unsigned char*>(text + end), size - end);
      const int column = CountCharacters(line.text, end - pos) + 1;
      if (length == 0) return Fail(error, number, column, "bytes that are not UTF-8");
      // A carriage return is allowed only right before '\n', which makes it part of a CRLF ending.
      // One at the very end of the file is refused.
      if (c == '\r' && !(end + 1 < size && text[end + 1] == '\n')) {
        return Fail(error, number, column, "a carriage return inside a line");
      }
      if (c == 0) return Fail(error, number, column, "a zero byte");
      end += length;
    }
    line.length = end - pos;
    // Drops the CR of a CRLF ending.
    if (line.length > 0 && line.text[line.length - 1] == '\r') line.length--;
    if (!ReadLine(parse, line)) return false;
    // Skips the '\n'. When the last line has none, end equals size, pos becomes size + 1 and the
    // loop ends.
    pos = end + 1;
  }
  const int end_line = number + 1;
  if (parse.current_layer >= 0) {
    return Fail(error, end_line, 1, "the %s layer has %d rows; it needs %d",
                kLayerNames[parse.current_layer], parse.rows_read, MAP_ROWS);
  }
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    if (parse.heading_line[layer] == 0) {
      return Fail(error, end_line, 1, "no %s layer", kLayerHeadings[layer]);
    }
  }
  record->terminator = 0;
  return CheckContents(parse, end_line);
}

void FormatStageError(const char* file, const StageFileError& error, char* out, int capacity) {
  std::snprintf(out, capacity, "%s:%d:%d: %s", file, error.line, error.column, error.what);
}

// put appends formatted text at `length`. After the first piece that does not fit, every later put
// does nothing and the result is -1. Empty texts are left out; the parser reads them back as empty
// because it starts from a zeroed StageInfo.
long WriteStage(const StageRecord& record, const StageInfo& info, char* out, long capacity) {
  long length = 0;
  bool fits = true;
  auto put = [&](const char* format, auto... values) {
    if (!fits) return;
    const int n = std::snprintf(out + length, capacity - length, format, values...);
    // snprintf returns the length it wanted to write, so n at or above the room left means the
    // piece was cut.
    if (n < 0 || n >= capacity - length) fits = false;
    if (fits) length += n;
  };
  if (info.title[0]) put("title %s\n", info.title);
  if (info.title_ja[0]) put("title_ja %s\n", info.title_ja);
  if (info.author[0]) put("author %s\n", info.author);
  // An objective outside 0..2 is written as "both".
  const int objective = record.objective >= 0 && record.objective <= 2 ? record.objective : 2;
  put("objective %s\n", kObjectiveWords[objective]);
  put("warp_pairs %d\n", record.warp_pairs);
  put("shots %d\n", record.shot_charges);
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    // The blank line before each heading is ignored by the parser outside a layer's rows.
    put("\n%s\n", kLayerHeadings[layer]);
    for (int row = 0; row < MAP_ROWS; ++row) {
      // The precision takes one row's bytes from the flat layers array, which has no terminator
      // between rows.
      put("%.*s\n", MAP_COLUMNS, record.layers + layer * LAYER_CELLS + row * MAP_COLUMNS);
    }
  }
  return fits ? length : -1;
}

// Steps by whole sequences, so the offset returned is where the first bad sequence begins.
long FirstBadUtf8(const char* text, long size) {
  for (long i = 0; i < size;) {
    const int length = Utf8Length(reinterpret_cast<const unsigned char*>(text + i), size - i);
    if (length == 0) return i;
    i += length;
  }
  return -1;
}

// Scans the front layer and then the back one, row by row, and stops at the first break. found
// therefore names the earliest offending cell in that order. A missing start or goal is only known
// after the whole scan.
bool CheckStageRules(const StageRecord& record, StageRuleBreak* found) {
  int starts = 0, goals = 0, warp_tools = 0, shot_tools = 0, enemies = 0;
  // Fills *found and returns false, so a break can be written as `return breaks(...)`.
  auto breaks = [found](int rule, int layer, int row, int column, const char* format, int value) {
    found->rule = rule;
    found->layer = layer;
    found->row = row;
    found->column = column;
    std::snprintf(found->what, sizeof found->what, format, value);
    return false;
  };
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        const char tile = record.layers[layer * LAYER_CELLS + row * MAP_COLUMNS + column];
        if (tile == TILE_START && ++starts > 1) {
          return breaks(RULE_SECOND_START, layer, row, column,
                        "a second start (P); a stage has one", 0);
        }
        if (tile == TILE_WARP_TOOL && ++warp_tools > 1) {
          return breaks(RULE_SECOND_WARP_TOOL, layer, row, column,
                        "a second warp tool (W); a stage has at most one", 0);
        }
        if (tile == TILE_SHOT_TOOL && ++shot_tools > 1) {
          return breaks(RULE_SECOND_SHOT_TOOL, layer, row, column,
                        "a second shot tool (S); a stage has at most one", 0);
        }
        // Fires on enemy number ENEMY_SLOTS + 1. Its message needs two numbers, so it is written
        // after breaks fills the other fields.
        if (tile == TILE_ENEMY && ++enemies > ENEMY_SLOTS) {
          breaks(RULE_TOO_MANY_ENEMIES, layer, row, column, "", 0);
          std::snprintf(found->what, sizeof found->what,
                        "enemy number %d (E); a stage has at most %d enemies", enemies,
                        ENEMY_SLOTS);
          return false;
        }
        // Goals are only counted; a stage may have more than one.
        if (tile == TILE_GOAL) goals++;
      }
    }
  }
  // Row and column -1 mark that no cell breaks the rule.
  if (starts == 0) return breaks(RULE_NO_START, 0, -1, -1, "no start (P) on either layer", 0);
  if (goals == 0) return breaks(RULE_NO_GOAL, 0, -1, -1, "no goal (@) on either layer", 0);
  return true;
}

uint64_t HashBytes(const void* data, size_t size, uint64_t hash) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Each byte is XORed in and then multiplied; the product wraps modulo 2^64.
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

uint64_t StageHash(const StageRecord& record) {
  const int8_t settings[3] = {record.objective, record.warp_pairs, record.shot_charges};
  // The settings are hashed first and the layers continue from that hash. Title and author are
  // left out, so renaming a stage keeps its hash.
  return HashBytes(record.layers, sizeof record.layers, HashBytes(settings, sizeof settings));
}
