// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/recording.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>

#include "playback/key_names.h"
#include "core/key_bindings.h"
#include "core/save_data.h"
#include "platform/file_io.h"

namespace {

constexpr std::string_view kRecordingMark = "zelvane recording";
// Width of the right-aligned count that starts each input line; WriteCount rewrites exactly this
// many bytes in place.
constexpr int kCountWidth = 7;
constexpr int64_t kMaxLineCount = 9999999;  // what fits the count field

// Only the two low button bits are compared, matching the L and R that WriteLine writes out.
bool SameInput(const KitInput& a, const KitInput& b) {
  return std::memcmp(a.keys, b.keys, sizeof a.keys) == 0 && a.mouse_x == b.mouse_x &&
         a.mouse_y == b.mouse_y && (a.buttons & 3) == (b.buttons & 3) && a.pad_last == b.pad_last;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// At most 4096 bytes, the same size as ReadSaveFile's buffer. An odd length or a pair that is not
// hex fails, and may leave bytes partly filled.
bool ParseHex(std::string_view text, std::vector<uint8_t>* bytes) {
  if (text.size() % 2 != 0 || text.size() > 2 * 4096) return false;
  bytes->clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    uint8_t b = 0;
    const auto r = std::from_chars(text.data() + i, text.data() + i + 2, b, 16);
    if (r.ec != std::errc() || r.ptr != text.data() + i + 2) return false;
    bytes->push_back(b);
  }
  return true;
}

// '\r' is stripped only at the end, so lines ending in CRLF read the same as lines ending in LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// "assist=0 speed=100 layer_cue=0 timer=0", each within its range; unknown names are
// skipped (a later version may add some).
bool ParseOptionsLine(std::string_view text, RecordingHeader* header) {
  struct Field {
    std::string_view name;
    int* value;
    int low, high;
  };
  // The pointers let one loop fill every header field. A word without '=', a value that is not a
  // number, or a known name out of range makes the line fail; an unknown name is skipped. For
  // example, "speed=0" fails because its low bound is 1.
  const Field fields[] = {{"assist", &header->assist, 0, 1},
                          {"speed", &header->speed, 1, 1000},
                          {"layer_cue", &header->layer_cue, 0, 1},
                          {"timer", &header->timer, 0, 1}};
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // Trimming the rest lets extra spaces or tabs sit between words, though a word itself is cut
    // only at a space.
    text = space == std::string_view::npos ? std::string_view() : Trim(text.substr(space + 1));
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = word.substr(0, equals);
    const std::string_view number = word.substr(equals + 1);
    for (const Field& field : fields) {
      if (field.name != name) continue;
      int value = 0;
      const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
      if (r.ec != std::errc() || r.ptr != number.data() + number.size() || value < field.low ||
          value > field.high) {
        return false;
      }
      *field.value = value;
    }
  }
  return true;
}

}  // namespace

bool ReadRecordingResult(std::string_view script, std::string* result) {
  constexpr std::string_view kResult = "# result ";
  const size_t at = script.rfind(kResult);
  // Only the last "# result " in the script counts, and only when it starts a line; if that last
  // match sits mid-line, the result is reported as absent.
  if (at == std::string_view::npos || (at > 0 && script[at - 1] != '\n')) return false;
  std::string_view line = script.substr(at + kResult.size());
  line = line.substr(0, line.find('\n'));
  *result = std::string(Trim(line));
  return true;
}

bool ReadRecordingHeader(std::string_view script, RecordingHeader* header) {
  *header = RecordingHeader{};
  // A leading UTF-8 byte order mark is skipped so that the first '#' line is still recognised.
  if (script.starts_with("\xEF\xBB\xBF")) script.remove_prefix(3);
  // The header is the block of comment lines the script starts with.
  while (!script.empty()) {
    const size_t end = script.find('\n');
    std::string_view line = Trim(script.substr(0, end));
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    // Blank lines do not end the header. The first line that does not start with '#' does, so
    // comments further down are never read as header lines.
    if (line.empty()) continue;
    if (line[0] != '#') break;
    line = Trim(line.substr(1));
    // The mark is matched as a prefix, so the recorder's first line, which goes on past the mark,
    // still sets is_recording.
    if (line.starts_with(kRecordingMark)) header->is_recording = true;
    const size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : Trim(line.substr(space + 1));
    // A repeated key overwrites the earlier value, and unlisted keys are ignored.
    if (key == "seed") {
      // The seed parses as decimal into the uint32_t field; a value too large for it, or trailing
      // text, rejects the header.
      const auto r = std::from_chars(value.data(), value.data() + value.size(), header->seed);
      if (r.ec != std::errc() || r.ptr != value.data() + value.size()) return false;
      header->has_seed = true;
    } else if (key == "keyconfig") {
      if (!ParseHex(value, &header->key_config)) return false;
      header->has_key_config = true;
    } else if (key == "gamedata") {
      if (!ParseHex(value, &header->game_data)) return false;
      header->has_game_data = true;
    } else if (key == "version") {
      if (value.empty() || value.size() > 64) return false;
      header->version = std::string(value);
    } else if (key == "options") {
      if (!ParseOptionsLine(value, header)) return false;
      header->has_options = true;
    }
  }
  return true;
}

namespace {

// A save file as it stands, through the game's own reader (and its folder resolution).
bool ReadSaveFile(const char* name, std::vector<uint8_t>* bytes) {
  unsigned char buffer[4096];
  const long size = ReadSmallFile(name, buffer, sizeof buffer);
  if (size < 0 || size > static_cast<long>(sizeof buffer)) return false;  // none, or not ours
  bytes->assign(buffer, buffer + size);
  return true;
}

}  // namespace

// If the process is still working inside the folder, it moves to the temp directory first so the
// folder can be removed. All errors are swallowed through ec.
StartStateFolder::~StartStateFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  if (std::filesystem::current_path(ec).string().starts_with(path_)) {
    std::filesystem::current_path(std::filesystem::temp_directory_path(ec), ec);
  }
  std::filesystem::remove_all(path_, ec);
}

bool StartStateFolder::Make(const RecordingHeader& header, const std::string& data_folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!MakeScratchFolder("zelvane-run-", &path_)) return false;
  const fs::path root = path_;
  // On any failure below, path_ is already set, so the destructor still removes whatever was made.
  fs::create_directory(root / "セーブデータ", ec);
  if (ec) return false;
  if (!data_folder.empty()) {
    const fs::path data = fs::absolute(data_folder, ec);
    for (const char* folder : {"画像", "音楽"}) {
      // A data folder without one of the asset folders is not an error; that link is just skipped.
      if (fs::exists(data / folder, ec))
        fs::create_directory_symlink(data / folder, root / folder, ec);
      if (ec) return false;
    }
  }
  const auto write = [&root](const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream file(root / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Reports whether the write and the flush both succeeded.
    return static_cast<bool>(file.flush());
  };
  if (header.has_key_config && !write(KeyConfigPath, header.key_config)) return false;
  if (header.has_game_data && !write(SaveDataPath, header.game_data)) return false;
  return true;
}

// Each has_ flag is whether that file could be read, so a missing save file writes no header line
// and a replay starts without one.
RecordingHeader StartStateHeader() {
  RecordingHeader header;
  header.is_recording = true;
  header.has_key_config = ReadSaveFile(KeyConfigPath, &header.key_config);
  header.has_game_data = ReadSaveFile(SaveDataPath, &header.game_data);
  return header;
}

// The table name is used only when ResolveKeyName maps it back to this same code. Code 1 becomes
// the alias "Esc", and a code whose name is "L" comes out as dik:N.
std::string ScriptKeyName(int scan_code) {
  const int index = KeyNameIndex(scan_code);
  if (index >= 0 && index < KEY_NAME_COUNT) {
    const std::string_view name = KeyNameTable[index];
    // The bare letters L and R are the mouse buttons; '#' would start a comment.
    if (name != "L" && name != "R" && name.find('#') == std::string_view::npos &&
        ResolveKeyName(name) == scan_code) {
      return std::string(name);
    }
  }
  if (scan_code == 1) return "Esc";
  return "dik:" + std::to_string(scan_code);
}

ScriptRecorder::~ScriptRecorder() {
  Close();
}

bool ScriptRecorder::Open(const std::string& path, const RecordingHeader& header) {
  // Any earlier file is closed first, and the per-file state is reset so that the first input line
  // always carries the mouse position.
  Close();
  fd_ = OpenWrittenFile(path.c_str());
  if (fd_ < 0) return false;
  failed_ = false;
  has_line_ = false;
  mouse_known_ = false;
  end_ = 0;
  std::string text =
      "# " + std::string(kRecordingMark) + ": replay with zelvane-replay --script FILE\n";
  if (header.has_seed) text += "# seed " + std::to_string(header.seed) + "\n";
  if (header.has_key_config) text += "# keyconfig " + Hex(header.key_config) + "\n";
  if (header.has_game_data) text += "# gamedata " + Hex(header.game_data) + "\n";
  if (!header.version.empty()) text += "# version " + header.version + "\n";
  if (header.has_options) {
    text += "# options assist=" + std::to_string(header.assist) +
            " speed=" + std::to_string(header.speed) +
            " layer_cue=" + std::to_string(header.layer_cue) +
            " timer=" + std::to_string(header.timer) + "\n";
  }
  // If the header write fails, failed_ turns every later write into a no-op until the next Open.
  return Append(text);
}

bool ScriptRecorder::Append(const std::string& text) {
  if (fd_ < 0 || failed_) return false;
  // Writes at end_ explicitly, because WriteCount writes at an earlier offset of the same file.
  if (!WriteFileAt(fd_, text.data(), static_cast<long>(text.size()), end_)) {
    failed_ = true;
    return false;
  }
  end_ += static_cast<int64_t>(text.size());
  return true;
}

void ScriptRecorder::WriteCount() {
  if (fd_ < 0 || failed_) return;
  char field[24];
  // Right-aligned in kCountWidth characters, so a count of 12 becomes five spaces and "12". That
  // is the same length as the "      1" WriteLine wrote, so the line never changes length.
  std::snprintf(field, sizeof field, "%*lld", kCountWidth, static_cast<long long>(count_));
  if (!WriteFileAt(fd_, field, kCountWidth, count_offset_)) failed_ = true;
}

void ScriptRecorder::WriteLine(const KitInput& input) {
  // end_ is taken before the line is appended, so count_offset_ points at this line's own count
  // field.
  count_offset_ = end_;
  count_ = 1;
  std::string line(kCountWidth, ' ');
  line[kCountWidth - 1] = '1';
  for (int code = 0; code < 256; ++code) {
    if (!input.keys[code]) continue;
    line += ' ';
    line += ScriptKeyName(code);
  }
  // The mouse position is written only when it changes, and always on the first line after Open.
  if (!mouse_known_ || input.mouse_x != mouse_x_ || input.mouse_y != mouse_y_) {
    line += " @";
    line += std::to_string(input.mouse_x);
    line += ',';
    line += std::to_string(input.mouse_y);
    mouse_known_ = true;
    mouse_x_ = input.mouse_x;
    mouse_y_ = input.mouse_y;
  }
  if (input.buttons & 1) line += " L";
  if (input.buttons & 2) line += " R";
  // The pad's presses are written as the keys they press: whether it was the pad decides
  // what the key prompts name.
  if (input.pad_last) line += " padlast";
  line += "\n";
  Append(line);
  current_ = input;
  has_line_ = true;
}

void ScriptRecorder::AddFrame(const KitInput& input) {
  if (fd_ < 0) return;
  // A line stops growing at kMaxLineCount frames so its count fits the field. The next identical
  // frame starts a new line with a count of 1.
  if (has_line_ && count_ < kMaxLineCount && SameInput(input, current_)) {
    ++count_;
    WriteCount();
  } else {
    WriteLine(input);
  }
}

void ScriptRecorder::AddResult(const std::string& text) {
  if (fd_ < 0) return;
  Append("# result " + text + "\n");
}

bool ScriptRecorder::Close() {
  // Once the file is closed, an earlier write failure is still reported on later calls.
  if (fd_ < 0) return !failed_;
  const bool closed = CloseWrittenFile(fd_);
  fd_ = -1;
  return !failed_ && closed;
}
