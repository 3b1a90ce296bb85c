// SPDX-License-Identifier: GPL-3.0-or-later
// What the two ways of reading and writing the game's small files share: file_io_posix.cpp
// (the system's own calls) and file_io_portable.cpp (standard C++ elsewhere) each give the
// functions of file_io.h. Not part of the seam: only src/platform/ includes it.
#pragma once

namespace file_io {

// Resolved paths fit here; one longer is treated as a file that cannot be opened.
constexpr int kPathCapacity = 4096;
constexpr int kTempCapacity = kPathCapacity + 8;

// The file's path and, beside it, the temporary file it is written through.
bool ResolveWithTemp(const char* name, char (&path)[kPathCapacity], char (&temp)[kTempCapacity]);

// Makes the folder the file goes in when it is missing; false when it cannot be made or
// something else (a plain file) stands in its place.
bool MakeParentFolder(const char* path);

}  // namespace file_io
