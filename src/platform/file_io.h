// SPDX-License-Identifier: GPL-3.0-or-later
// Small files of the game (save data, key bindings, settings). Paths are the game's
// relative names, resolved to the data or save folder (platform/game_paths.h).
#pragma once

#include <cstdint>
#include <string>

// Reads at most `capacity` bytes; returns the file's size, capacity + 1 for any longer file,
// or -1 when it cannot be opened. A pipe reads as empty; nothing beyond one byte past
// capacity is ever read.
long ReadSmallFile(const char* path, unsigned char* buffer, long capacity);
// Writes through a temporary file in the same folder and renames it over the old one, so
// the file is either the old one or the new one, never half-written. A missing folder is
// created first. false on failure.
bool WriteFileAtomically(const char* path, const unsigned char* data, long size);
// Whether the file can be opened for reading; nothing is read.
bool GameFileExists(const char* path);
// A file written at chosen offsets, which a recording uses to rewrite its last line's count
// in place. OpenWrittenFile creates or empties the file (by its path as given, not resolved)
// and gives a handle, or -1. CloseWrittenFile flushes it to the disk first; true when every
// write and the close succeeded.
int OpenWrittenFile(const char* path);
bool WriteFileAt(int handle, const void* data, long size, int64_t offset);
bool CloseWrittenFile(int handle);
// Makes a new empty folder of a unique name beginning with prefix in the system's temporary
// folder and writes its path into *path; false when none can be made.
bool MakeScratchFolder(const char* prefix, std::string* path);

inline int32_t ReadLE32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}
inline void WriteLE32(unsigned char* p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  p[0] = v & 0xff;
  p[1] = (v >> 8) & 0xff;
  p[2] = (v >> 16) & 0xff;
  p[3] = (v >> 24) & 0xff;
}
