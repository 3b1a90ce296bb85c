// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/stage_packs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/save_data.h"
#include "core/texts.h"
#include "platform/file_io.h"
#include "platform/game_paths.h"

// Filled by FindPacks. Its indices are the pack numbers that OpenStagePack and PackTitle take.
PackListRecord Packs;
// Starts on the built-in stages, with no pack stages read.
OpenPackRecord OpenPack = {BUILT_IN_PACK, 0, {}, {}};

namespace {

constexpr long PACK_INI_MAX_BYTES = 4096;
constexpr int FOLDER_LIST_CAPACITY = 512;

// Scratch for listings and file reads; menus call these between frames, never during play.
char listed[FOLDER_LIST_CAPACITY][FOLDER_NAME_CAPACITY];
// One byte larger than the largest stage file, so a file over the limit reads at a size ParseStage
// refuses. pack.ini reads share this buffer.
unsigned char file_bytes[STAGE_FILE_MAX_BYTES + 1];

// Keeps at most capacity - 1 bytes and always terminates. With capacity 8 and 10 bytes, 7 are
// kept.
void CopyText(char* out, int capacity, const char* begin, const char* end) {
  const long length = end - begin < capacity ? end - begin : capacity - 1;
  std::memcpy(out, begin, length);
  out[length] = '\0';
}

// False when the joined path was cut, so a cut path is never opened.
bool JoinPath(char* out, int capacity, const char* folder, const char* name) {
  const int written = std::snprintf(out, capacity, "%s/%s", folder, name);
  return written > 0 && written < capacity;
}

const char* TrimStart(const char* begin, const char* end) {
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  return begin;
}

const char* TrimEnd(const char* begin, const char* end) {
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r')) --end;
  return end;
}

// The same folder reached twice, such as a data folder that is also the save folder, is listed
// once.
bool AlreadyListed(const char* folder) {
  for (int i = 0; i < Packs.count; ++i) {
    if (std::strcmp(Packs.packs[i].folder, folder) == 0) return true;
  }
  return false;
}

// A pack is counted once its folder path fits, even when its pack.ini is missing or faulty. Faults
// go into ini_error, and PackTitle then shows the folder name.
void AddPack(const char* folder, const char* folder_name) {
  if (Packs.count >= PACK_SLOTS || AlreadyListed(folder)) return;
  PackEntry& entry = Packs.packs[Packs.count];
  entry = PackEntry{};
  // When the path does not fit, count is not raised, so the slot is reused by the next pack.
  if (std::snprintf(entry.folder, sizeof entry.folder, "%s", folder) >=
      static_cast<int>(sizeof entry.folder)) {
    return;
  }
  std::snprintf(entry.folder_name, sizeof entry.folder_name, "%s", folder_name);
  Packs.count++;
  char path[PACK_PATH_CAPACITY + 16];
  if (!JoinPath(path, sizeof path, folder, "pack.ini")) return;
  const long size = ReadSmallFile(path, file_bytes, PACK_INI_MAX_BYTES);
  if (size < 0) return;  // no pack.ini: a pack of stages only
  // A pack.ini above the limit is reported rather than parsed.
  if (size > PACK_INI_MAX_BYTES) {
    std::snprintf(entry.ini_error, sizeof entry.ini_error, "pack.ini is larger than %ld bytes",
                  PACK_INI_MAX_BYTES);
    return;
  }
  ParsePackIni(reinterpret_cast<const char*>(file_bytes), size, &entry);
}

// Every subfolder of base/packs becomes a pack, shown by its folder name. No more than
// FOLDER_LIST_CAPACITY are listed.
void AddPacksUnder(const std::string& base) {
  if (base.empty()) return;
  char packs_folder[PACK_PATH_CAPACITY];
  if (!JoinPath(packs_folder, sizeof packs_folder, base.c_str(), "packs")) return;
  const int count = ListFolder(packs_folder, true, listed, FOLDER_LIST_CAPACITY);
  for (int i = 0; i < count; ++i) {
    char folder[PACK_PATH_CAPACITY];
    if (JoinPath(folder, sizeof folder, packs_folder, listed[i])) AddPack(folder, listed[i]);
  }
}

// Takes the next stage slot even when reading fails, so the failure can be shown in that slot's
// error. OpenStagePack stops before the slots run out.
void ReadPackStage(const char* folder, const char* name, int number) {
  const int index = OpenPack.stage_count++;
  PackStage& stage = OpenPack.stages[index];
  stage = PackStage{};
  stage.number = number;
  char path[PACK_PATH_CAPACITY + 16];
  if (!JoinPath(path, sizeof path, folder, name)) {
    std::snprintf(stage.error, sizeof stage.error, "%s: cannot be read", name);
    return;
  }
  if (!ReadStageFile(path, name, &OpenPack.records[index], &stage.info, stage.error,
                     sizeof stage.error)) {
    return;
  }
  // Set only once the file has parsed and kept the rules.
  stage.playable = 1;
  // A proof's header names the stage it cleared; only the header is read.
  char header[256];
  // A proof is named by the two-digit stage number: stage 7 is "07.clear" in the pack's folder.
  std::snprintf(path, sizeof path, "%s/%02d.clear", folder, number);
  const long read =
      ReadSmallFile(path, reinterpret_cast<unsigned char*>(header), sizeof header - 1);
  if (read > 0) {
    // Terminated after the bytes read, which are at most 255.
    header[read < static_cast<long>(sizeof header) ? read : sizeof header - 1] = '\0';
    const char* line = std::strstr(header, "\n# stage ");
    unsigned long long hash = 0;
    // Searching from "\n" means the stage line is never the file's first line. proven is 1 only
    // when the hex hash there equals the parsed stage's StageHash, so a stage changed after its
    // proof gets 0.
    if (line && std::sscanf(line, "\n# stage %16llx", &hash) == 1) {
      stage.proven = hash == StageHash(OpenPack.records[index]) ? 1 : 0;
    }
  }
}

}  // namespace

// The path is made absolute before reading. Messages name the file as `shown`: either "shown:
// cannot be read" or the parser's FILE:LINE:COLUMN form.
bool ReadStageFile(const char* path, const char* shown, StageRecord* record, StageInfo* info,
                   char* message, int capacity) {
  const std::string absolute = Absolute(path);
  const long size = ReadSmallFile(absolute.c_str(), file_bytes, STAGE_FILE_MAX_BYTES + 1);
  if (size < 0) {
    std::snprintf(message, capacity, "%s: cannot be read", shown);
    return false;
  }
  StageFileError error;
  if (!ParseStage(reinterpret_cast<const char*>(file_bytes), size, record, info, &error)) {
    FormatStageError(shown, error, message, capacity);
    return false;
  }
  return true;
}

int StageFileNumber(const char* name) {
  // Only names of exactly the form NN.stage are taken. "00.stage" gives 0, the same as a refused
  // name, so stage numbers run from 1 to 99.
  if (std::strlen(name) != 8 || std::strcmp(name + 2, ".stage") != 0) return 0;
  if (name[0] < '0' || name[0] > '9' || name[1] < '0' || name[1] > '9') return 0;
  return (name[0] - '0') * 10 + (name[1] - '0');
}

// Reads key = value lines, skipping blank lines, '#' and ';' comments and the [pack] heading.
// Unknown keys are ignored, and a repeated key keeps its last value. On any fault, every field is
// cleared and ini_error set.
bool ParsePackIni(const char* text, long size, PackEntry* entry) {
  entry->title[0] = entry->title_ja[0] = entry->author[0] = entry->version[0] = '\0';
  entry->ini_error[0] = '\0';
  // UTF-8 is checked once over the whole text, and the fault is reported on the line holding the
  // first bad byte.
  const long bad = FirstBadUtf8(text, size);
  int line_number = 0;
  for (const char* line = text; line < text + size;) {
    ++line_number;
    const char* line_end = static_cast<const char*>(std::memchr(line, '\n', text + size - line));
    if (!line_end) line_end = text + size;
    if (bad >= 0 && text + bad < line_end) {
      std::snprintf(entry->ini_error, sizeof entry->ini_error,
                    "pack.ini:%d: bytes that are not UTF-8", line_number);
      entry->title[0] = entry->title_ja[0] = entry->author[0] = entry->version[0] = '\0';
      return false;
    }
    const char* begin = TrimStart(line, line_end);
    const char* end = TrimEnd(begin, line_end);
    // Advanced before any `continue`, so skipped lines still move on.
    line = line_end + 1;
    if (begin == end || *begin == '#' || *begin == ';' ||
        (end - begin == 6 && std::memcmp(begin, "[pack]", 6) == 0)) {
      continue;
    }
    const char* equals = static_cast<const char*>(std::memchr(begin, '=', end - begin));
    bool control = false;
    for (const char* p = begin; p < end; ++p) {
      // Tabs are allowed; other control bytes make the line a fault.
      if (static_cast<unsigned char>(*p) < 0x20 && *p != '\t') control = true;
    }
    if (!equals || control) {
      std::snprintf(entry->ini_error, sizeof entry->ini_error, "pack.ini:%d: expected key = value",
                    line_number);
      entry->title[0] = entry->title_ja[0] = entry->author[0] = entry->version[0] = '\0';
      return false;
    }
    // The key is trimmed before the first '=', and the value starts after it, so a value may
    // itself contain '='.
    const char* key_end = TrimEnd(begin, equals);
    const char* value = TrimStart(equals + 1, end);
    const long key_length = key_end - begin;
    auto key_is = [&](const char* key) {
      return key_length == static_cast<long>(std::strlen(key)) &&
             std::memcmp(begin, key, key_length) == 0;
    };
    // A cut text could split a character: keep whole characters only.
    auto copy = [&](char* out, int capacity) {
      const char* cut = end;
      if (cut - value >= capacity) {
        // With capacity 64 the cut lands at value + 63. If the byte there continues a character,
        // the cut steps back to that character's lead byte, leaving the whole character out.
        cut = value + capacity - 1;
        while (cut > value && (static_cast<unsigned char>(*cut) & 0xc0) == 0x80) --cut;
      }
      CopyText(out, capacity, value, cut);
    };
    if (key_is("title")) copy(entry->title, sizeof entry->title);
    if (key_is("title_ja")) copy(entry->title_ja, sizeof entry->title_ja);
    if (key_is("author")) copy(entry->author, sizeof entry->author);
    if (key_is("version")) copy(entry->version, sizeof entry->version);
    // Other keys are for later versions of the game.
  }
  return true;
}

namespace {
std::string remembered_extra_folder;
}  // namespace

void RefreshPacks() {
  // A copy, because FindPacks overwrites remembered_extra_folder.
  const std::string extra = remembered_extra_folder;
  FindPacks(extra.empty() ? nullptr : extra.c_str());
}

// Switches to the built-in pack first, because the pack indices are about to change. The extra
// folder is added first so it becomes pack 0, then the packs under the data folder, then those
// under the save folder.
void FindPacks(const char* extra_pack_folder) {
  remembered_extra_folder = extra_pack_folder ? extra_pack_folder : "";
  OpenStagePack(BUILT_IN_PACK);
  Packs.count = 0;
  if (extra_pack_folder && extra_pack_folder[0]) {
    // Absolute, so that reading its files never goes through the data folder.
    std::string folder = Absolute(extra_pack_folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const size_t slash = folder.rfind('/');
    AddPack(folder.c_str(), folder.c_str() + (slash == std::string::npos ? 0 : slash + 1));
  }
  const GameFolders& folders = ChosenGameFolders();
  // An empty data folder means the current folder.
  AddPacksUnder(Absolute(folders.data.empty() ? std::string(".") : folders.data));
  AddPacksUnder(folders.save.empty() ? std::string() : Absolute(folders.save));
}

// Always resets to the built-in stages with no story save first. An index outside the list returns
// true only for BUILT_IN_PACK. Stage numbers come from the file names, not from their place in the
// listing.
bool OpenStagePack(int pack) {
  OpenPack.pack = BUILT_IN_PACK;
  OpenPack.stage_count = 0;
  SetStorySave(nullptr, 0);
  if (pack < 0 || pack >= Packs.count) return pack == BUILT_IN_PACK;
  const PackEntry& entry = Packs.packs[pack];
  const int count = ListFolder(entry.folder, false, listed, FOLDER_LIST_CAPACITY);
  // An unreadable folder leaves the built-in stages open.
  if (count < 0) return false;
  OpenPack.pack = pack;
  for (int i = 0; i < count && OpenPack.stage_count < PACK_STAGE_SLOTS; ++i) {
    const int number = StageFileNumber(listed[i]);
    if (number > 0) ReadPackStage(entry.folder, listed[i], number);
  }
  // The story's progress on a pack is kept apart, named by a hash of the folder's name so
  // that nothing the pack holds becomes part of a path.
  const uint64_t hash = HashBytes(entry.folder_name, std::strlen(entry.folder_name));
  char save[64];
  std::snprintf(save, sizeof save, "セーブデータ/packs/%016llx.dat",
                static_cast<unsigned long long>(hash));
  // The save is set up for as many stages as were read, unplayable ones included.
  SetStorySave(save, OpenPack.stage_count);
  return true;
}

// A single stage played as a pack of one, numbered 1. It gets no proof check and a save file of
// its own that every loose stage shares.
void OpenLooseStage(const StageRecord& record, const StageInfo& info) {
  OpenStagePack(BUILT_IN_PACK);
  OpenPack.pack = LOOSE_STAGE_PACK;
  OpenPack.stage_count = 1;
  OpenPack.stages[0] = PackStage{};
  OpenPack.stages[0].number = 1;
  OpenPack.stages[0].playable = 1;
  OpenPack.stages[0].info = info;
  OpenPack.records[0] = record;
  SetStorySave("セーブデータ/packs/loose-stage.dat", 1);
}

int RoundCount() {
  return OpenPack.pack == BUILT_IN_PACK ? STAGE_COUNT : OpenPack.stage_count;
}

// Null for a round out of range or a pack stage that did not parse. The round is a slot index, not
// the file's number.
const StageRecord* RoundStage(int round) {
  if (round < 0 || round >= RoundCount()) return nullptr;
  if (OpenPack.pack == BUILT_IN_PACK) return &StageTable[round];
  return OpenPack.stages[round].playable ? &OpenPack.records[round] : nullptr;
}

// A negative round starts from 0. Returns -1 when no playable round is left.
int PlayableRoundFrom(int round) {
  for (int r = round < 0 ? 0 : round; r < RoundCount(); ++r) {
    if (RoundStage(r)) return r;
  }
  return -1;
}

// The title in the current language, then the other title, then the folder name. An index outside
// the list gives "".
const char* PackTitle(int pack) {
  if (pack < 0 || pack >= Packs.count) return "";
  const PackEntry& entry = Packs.packs[pack];
  const bool japanese = CurrentLanguage() == LANGUAGE_JAPANESE;
  const char* first = japanese ? entry.title_ja : entry.title;
  const char* second = japanese ? entry.title : entry.title_ja;
  return first[0] ? first : second[0] ? second : entry.folder_name;
}

// The same fallback, but with no folder name, so it may be empty.
const char* StageTitle(const StageInfo& info) {
  const bool japanese = CurrentLanguage() == LANGUAGE_JAPANESE;
  const char* first = japanese ? info.title_ja : info.title;
  return first[0] ? first : japanese ? info.title : info.title_ja;
}
