// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings: a run's input written as an input script while it runs, with the state it
// started from in its header, so that the replay runner plays it back frame for frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"

// What a recording's header comments carry besides the input.
struct RecordingHeader {
  // Set by the recorder's first line: the run starts from exactly the save files below
  // (none when absent), never from those of the folder it is replayed in.
  bool is_recording = false;
  bool has_seed = false;
  uint32_t seed = 0;
  // The save files the run started with; absent when the player had none.
  bool has_key_config = false;
  std::vector<uint8_t> key_config;
  bool has_game_data = false;
  std::vector<uint8_t> game_data;
  // The version that recorded it, and the options that change the picture or the pace;
  // absent in recordings made before they were written.
  std::string version;
  bool has_options = false;
  int assist = 0;
  int speed = 100;
  int layer_cue = 0;
  int timer = 0;
};

// A recording's last line, written when it was closed: "# result TEXT". Absent when the run
// was cut short (or recorded before it was written).
bool ReadRecordingResult(std::string_view script, std::string* result);

// Reads the header comments at the top of a script ("# zelvane recording", "# seed N",
// "# keyconfig HEX", "# gamedata HEX", "# version V", "# options assist=A speed=S
// layer_cue=L timer=T"); other comments and the input lines are left alone. False
// when a header line is malformed.
bool ReadRecordingHeader(std::string_view script, RecordingHeader* header);

// A scratch game folder that holds exactly the save files of a recording's header (none
// when absent), so a replay never reads or changes a player's own; removed on destruction.
class StartStateFolder {
 public:
  StartStateFolder() = default;
  ~StartStateFolder();
  StartStateFolder(const StartStateFolder&) = delete;
  StartStateFolder& operator=(const StartStateFolder&) = delete;
  // With a data folder, its 画像 and 音楽 are linked in, so the folder serves as a whole game
  // folder.
  bool Make(const RecordingHeader& header, const std::string& data_folder = "");
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The save files in the current game folder, as a recording's header carries them.
RecordingHeader StartStateHeader();

// A name the script parser reads back as exactly this scan code: the key-configuration
// name where it is unambiguous, dik:N otherwise.
std::string ScriptKeyName(int scan_code);

// Writes one line per run of identical frames: "COUNT [KEY ...] [@X,Y] [L] [R]". The
// current line's count is rewritten in place every frame, so that the file on disk always
// holds the run up to the last recorded frame, even when the program dies.
class ScriptRecorder {
 public:
  ScriptRecorder() = default;
  ~ScriptRecorder();
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  bool Open(const std::string& path, const RecordingHeader& header);
  bool IsOpen() const { return fd_ >= 0; }
  // The input one frame was played with.
  void AddFrame(const KitInput& input);
  // The last line, after the last frame: "# result TEXT".
  void AddResult(const std::string& text);
  // False when any write failed.
  bool Close();

 private:
  void WriteLine(const KitInput& input);
  void WriteCount();
  bool Append(const std::string& text);

  int fd_ = -1;
  bool failed_ = false;
  bool has_line_ = false;
  KitInput current_{};
  int64_t count_ = 0;
  int64_t count_offset_ = 0;  // where the current line's count field starts
  int64_t end_ = 0;           // the file's length
  bool mouse_known_ = false;
  int mouse_x_ = 0, mouse_y_ = 0;
};
