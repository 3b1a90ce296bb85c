/*
 * Reads and writes the window settings as a small key=value text file. ReadSettings loads the file
 * into a fixed buffer and hands it to ParseSettings. ParseSettings fills a local WindowSettings
 * and copies it out only when every line is valid, so the defaults survive a missing or bad file.
 * WriteSettings goes the other way through FormatSettings, which prints the values under
 * explanatory comment lines, and then replaces the file atomically.
 */
#include "shell/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/file_io.h"

const char* const SettingsFileName = "zelvane.ini";

namespace {

constexpr long MAX_SETTINGS_BYTES = 4096;

// A whole number in min..max spelled by exactly the characters [begin, end).
bool ParseNumber(const char* begin, const char* end, int min, int max, int* value) {
  // At most six digits are accepted, so v stays below 1,000,000 and cannot overflow; an empty
  // value such as "scale=" fails.
  if (begin == end || end - begin > 6) return false;
  int v = 0;
  for (const char* p = begin; p < end; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
  }
  if (v < min || v > max) return false;
  *value = v;
  return true;
}

const char* TrimEnd(const char* begin, const char* end) {
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r')) --end;
  return end;
}

const char* TrimStart(const char* begin, const char* end) {
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  return begin;
}

bool KeyIs(const char* begin, const char* end, const char* key) {
  const size_t length = std::strlen(key);
  return static_cast<size_t>(end - begin) == length && std::memcmp(begin, key, length) == 0;
}

}  // namespace

bool ParseSettings(const char* text, long size, WindowSettings* settings) {
  if (!text || size < 0 || size > MAX_SETTINGS_BYTES) return false;
  WindowSettings read;
  const char* const text_end = text + size;
  // Each line is trimmed at both ends, so "  scale = 3\r" gives the key "scale" and the value "3".
  // Blank lines and lines starting with '#' are skipped and unknown keys are ignored, but a line
  // without '=' rejects the whole file.
  for (const char* line = text; line < text_end;) {
    const char* line_end = static_cast<const char*>(std::memchr(line, '\n', text_end - line));
    if (!line_end) line_end = text_end;
    const char* begin = TrimStart(line, line_end);
    const char* end = TrimEnd(begin, line_end);
    line = line_end + 1;
    if (begin == end || *begin == '#') continue;
    const char* equals = static_cast<const char*>(std::memchr(begin, '=', end - begin));
    if (!equals) return false;
    const char* key_end = TrimEnd(begin, equals);
    const char* value = TrimStart(equals + 1, end);
    if (KeyIs(begin, key_end, "fullscreen")) {
      if (!ParseNumber(value, end, 0, 1, &read.fullscreen)) return false;
    } else if (KeyIs(begin, key_end, "scale")) {
      if (!ParseNumber(value, end, 0, MAX_WINDOW_SCALE, &read.scale)) return false;
    }
  }
  *settings = read;
  return true;
}

int FormatSettings(const WindowSettings& settings, char* out, int capacity) {
  const int length = std::snprintf(out, static_cast<size_t>(capacity),
                                   "# Zelvane's window settings, written by the game.\n"
                                   "# fullscreen: 1 for full screen (Alt+Enter switches)\n"
                                   "# scale: the window's size in multiples of 640x480, "
                                   "0 for the largest that fits\n"
                                   "fullscreen=%d\nscale=%d\n",
                                   settings.fullscreen ? 1 : 0, settings.scale);
  // snprintf reports the length it needed, so a length at or past capacity means the text was cut,
  // and -1 is returned.
  return length >= 0 && length < capacity ? length : -1;
}

WindowSettings ReadSettings() {
  WindowSettings settings;
  char text[MAX_SETTINGS_BYTES];
  const long size =
      ReadSmallFile(SettingsFileName, reinterpret_cast<unsigned char*>(text), sizeof text);
  // The parse result is ignored because a failed parse leaves settings holding its defaults.
  if (size >= 0 && size <= MAX_SETTINGS_BYTES) ParseSettings(text, size, &settings);
  return settings;
}

bool WriteSettings(const WindowSettings& settings) {
  char text[512];
  const int length = FormatSettings(settings, text, sizeof text);
  if (length < 0) return false;
  return WriteFileAtomically(SettingsFileName, reinterpret_cast<const unsigned char*>(text),
                             length);
}
