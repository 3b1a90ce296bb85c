// SPDX-License-Identifier: GPL-3.0-or-later
// The replay trace: one JSON object per flip, read from the game's records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "playback/trace_fields.h"

// Appends the JSON object of the state after flip `frame`, without a line end.
void AppendTraceFrame(std::string& out, int64_t frame);

class TraceWriter {
 public:
  TraceWriter() = default;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;
  ~TraceWriter();

  // False (with errno set) when the file cannot be created.
  bool Open(const char* path);
  bool is_open() const { return file_ != nullptr; }
  void WriteFrame(int64_t frame);
  void Flush();
  // False when any write failed.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::string line_;
  bool failed_ = false;
};
