// SPDX-License-Identifier: GPL-3.0-or-later
// Verifiable runs: a recording closes with a line that sums up what the run achieved, and
// --verify plays the recording again headless and prints what it achieves, which must match.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "playback/recording.h"

// What the run played so far achieved, as a recording's result line holds it: the frames,
// clears, misses, the finished story run's total and a check over every clear's round, time,
// misses and coins and the rounds' content.
std::string RunResultText(int64_t frames);
// The options in effect, as a recording's header carries them.
void NoteRunOptions(RecordingHeader* header);

enum VerifyExit {
  VERIFY_MATCHES = 0,   // played to its end as recorded
  VERIFY_DIFFERS = 1,   // cut short, edited, or played otherwise by this version
  VERIFY_BAD_FILE = 2,  // unreadable, or not a recording
};

// Plays the recording headless with the data folder's pictures and sounds, from the save
// files its header carries (in a scratch folder), and prints the report to out.
int VerifyRecording(const std::string& path, const std::string& data_folder, FILE* out);
