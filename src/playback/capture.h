// SPDX-License-Identifier: GPL-3.0-or-later
// A run captured as it goes: its input as a recording and its state as the replay trace. The
// replay runner and the game in its window use this same code, so their files compare line
// for line.
#pragma once

#include <string>

#include "playback/recording.h"
#include "playback/trace.h"

class PlayCapture {
 public:
  // Opens the files (empty paths capture nothing); the recording's header takes the seed in
  // effect (KitSeed) and the save files of the game folder, so set the seed first. With
  // own_flip_hook the capture hooks every flip itself; otherwise call CaptureFrame. Messages
  // go to stderr, prefixed with program.
  bool Start(const char* program, const std::string& record_path, const std::string& trace_path,
             bool own_flip_hook);
  // The state after flip `frame` and the input that frame played.
  void CaptureFrame(int frame);
  void FlushTrace() { trace_.Flush(); }
  // Closes the recording with its result line. False when a write failed.
  bool Finish();

 private:
  static void OnFlip(int frame, void* user);

  const char* program_ = "zelvane";
  std::string record_path_, trace_path_;
  bool own_flip_hook_ = false;
  int64_t frames_ = 0;  // the last frame recorded
  ScriptRecorder recorder_;
  TraceWriter trace_;
};
