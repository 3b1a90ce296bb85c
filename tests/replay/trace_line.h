// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one line of a replay's trace (JSON Lines) in the replay tests: a number field by its
// name, and the texts the frame drew.
#pragma once

#include <string>
#include <vector>

// The first field of that name on the line (nested ones included), or -1 when there is none.
inline double TraceNumber(const std::string& line, const std::string& name) {
  const size_t at = line.find("\"" + name + "\":");
  return at == std::string::npos ? -1 : std::stod(line.substr(at + name.size() + 3));
}

// The texts drawn here hold no quotes or escapes of their own.
inline std::vector<std::string> TraceTexts(const std::string& line) {
  std::vector<std::string> texts;
  const size_t at = line.find("\"texts\":[");
  if (at == std::string::npos) return texts;
  for (size_t i = at + 9; i < line.size() && line[i] == '"';) {
    const size_t end = line.find('"', i + 1);
    texts.push_back(line.substr(i + 1, end - i - 1));
    i = end + 1;
    if (i < line.size() && line[i] == ',') ++i;
  }
  return texts;
}
