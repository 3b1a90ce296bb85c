// SPDX-License-Identifier: GPL-3.0-or-later
// Writing RGB pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgb holds width * height pixels as 0xRRGGBB, row by row. The picture goes to a
// temporary file next to path and is renamed into place only when complete, so a failed
// write never leaves a truncated picture behind. False, with a reason in *error, on failure.
bool WritePngRgb(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb,
                 std::string* error);
