// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the built-in stage files into the table the game compiles (world/stage_table.cpp
// includes what this writes). Every file goes through the game's own parser, so a stage the
// build accepts is one a pack could hold too; the first bad file stops the build with its
// line and column.
// Usage: stage_compile OUTPUT STAGE_FILE...
#include <cstdio>
#include <string>

#include "world/stage_file.h"

static bool ReadWhole(const char* path, std::string* text) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text->append(buffer, n);
    if (text->size() > static_cast<size_t>(STAGE_FILE_MAX_BYTES)) break;
  }
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: stage_compile OUTPUT STAGE_FILE...\n");
    return 2;
  }
  std::string out =
      "// Written by tools/stage_compile from data/stages/*.stage; edit those, not this.\n";
  for (int i = 2; i < argc; ++i) {
    std::string text;
    if (!ReadWhole(argv[i], &text)) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    StageRecord record;
    StageInfo info;
    StageFileError error;
    if (!ParseStage(text.data(), static_cast<long>(text.size()), &record, &info, &error)) {
      char message[512];
      FormatStageError(argv[i], error, message, sizeof message);
      std::fprintf(stderr, "%s\n", message);
      return 1;
    }
    char line[128];
    std::snprintf(line, sizeof line, "{%d, %d, %d, {", record.objective, record.warp_pairs,
                  record.shot_charges);
    out += line;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
      out += "{\n";
      for (int row = 0; row < MAP_ROWS; ++row) {
        out += "\"";
        out.append(record.layers + layer * LAYER_CELLS + row * MAP_COLUMNS, MAP_COLUMNS);
        out += "\",\n";
      }
      out += "},";
    }
    out += "}},\n";
  }
  FILE* file = std::fopen(argv[1], "wb");
  if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
