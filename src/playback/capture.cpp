// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/capture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "playback/verify.h"

// Stores the program name and both paths first so that Finish can name the files in its messages.
// Returns false at the first file that cannot be opened, after printing the errno text for it.
bool PlayCapture::Start(const char* program, const std::string& record_path,
                        const std::string& trace_path, bool own_flip_hook) {
  program_ = program;
  record_path_ = record_path;
  trace_path_ = trace_path;
  if (!trace_path.empty()) {
    if (!trace_.Open(trace_path.c_str())) {
      std::fprintf(stderr, "%s: cannot write the trace %s: %s\n", program, trace_path.c_str(),
                   std::strerror(errno));
      return false;
    }
    // Turned on only once the trace file is open; a run without a trace leaves it as it was.
    KitSetFrameLog(1);
  }
  if (!record_path.empty()) {
    // KitSeed is read here, so the seed has to be set before Start for the recording's header to
    // hold the seed the run actually uses.
    RecordingHeader header = StartStateHeader();
    header.has_seed = true;
    header.seed = KitSeed();
    NoteRunOptions(&header);
    if (!recorder_.Open(record_path, header)) {
      std::fprintf(stderr, "%s: cannot write the recording %s: %s\n", program, record_path.c_str(),
                   std::strerror(errno));
      // The trace may already be open by this point, so it is closed before Start gives up.
      trace_.Close();
      return false;
    }
  }
  own_flip_hook_ = own_flip_hook;
  if (own_flip_hook) KitSetFlipHook(&PlayCapture::OnFlip, this);
  return true;
}

void PlayCapture::OnFlip(int frame, void* user) {
  static_cast<PlayCapture*>(user)->CaptureFrame(frame);
}

void PlayCapture::CaptureFrame(int frame) {
  if (trace_.is_open()) trace_.WriteFrame(frame);
  // The trace is written whether or not a recording is open, but frames_ only advances while one
  // is open, so Finish's result line names the last frame recorded.
  if (!recorder_.IsOpen()) return;
  frames_ = frame;
  KitInput played;
  KitReadFrameInput(&played);
  recorder_.AddFrame(played);
}

bool PlayCapture::Finish() {
  // The hook is cleared only if Start installed it, so a caller that hooks flips itself and calls
  // CaptureFrame keeps its own hook.
  if (own_flip_hook_) KitSetFlipHook(nullptr, nullptr);
  own_flip_hook_ = false;
  bool ok = true;
  // The result line has to go in before Close shuts the file. Both files are closed even when the
  // first fails, and ok collects both outcomes.
  if (recorder_.IsOpen()) recorder_.AddResult(RunResultText(frames_));
  if (!recorder_.Close()) {
    std::fprintf(stderr, "%s: writing the recording %s failed\n", program_, record_path_.c_str());
    ok = false;
  }
  if (!trace_.Close()) {
    std::fprintf(stderr, "%s: writing the trace %s failed\n", program_, trace_path_.c_str());
    ok = false;
  }
  return ok;
}
