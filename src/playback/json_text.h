// SPDX-License-Identifier: GPL-3.0-or-later
// Appending JSON text to a growing buffer: escaped strings and round-tripping numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends s as a quoted JSON string. Quotes, backslashes and control characters are
// escaped; valid UTF-8 passes through; a byte that is not part of valid UTF-8 becomes
// U+FFFD, so the output is always valid JSON.
void AppendJsonString(std::string& out, std::string_view s);
// Shortest form that reads back to the same float (as %.9g); null for NaN or infinity,
// which JSON cannot hold.
void AppendJsonFloat(std::string& out, float value);
void AppendJsonInt(std::string& out, int64_t value);
