// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings.h"

#include "platform/game_paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_io.h"
#include "core/texts.h"

GameSettings game_settings;

namespace {

// Caps the parser's input; ReadSettings reads into a buffer of this size, and ParseSettings
// rejects any longer size.
constexpr long MAX_SETTINGS_BYTES = 4096;

// A whole number in min..max spelled by exactly the characters [begin, end).
bool ParseNumber(const char* begin, const char* end, int min, int max, int* value) {
  // Six digits at most keep v under 1,000,000, so it cannot overflow an int; signs fail the digit
  // test, while leading zeros pass ("007" is 7).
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

// Also drops '\r', so files saved with CRLF line ends parse the same.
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
  // Length is compared first, so "scale" does not match "scale2"; memcmp is used because the range
  // is not NUL-terminated.
  return static_cast<size_t>(end - begin) == length && std::memcmp(begin, key, length) == 0;
}

}  // namespace

bool ParseSettings(const char* text, long size, GameSettings* settings) {
  if (!text || size < 0 || size > MAX_SETTINGS_BYTES) return false;
  // Built from the member defaults, so a key absent from the text gets its default, and a failure
  // leaves *settings as it was.
  GameSettings read;
  const char* const text_end = text + size;
  for (const char* line = text; line < text_end;) {
    // Searched within the size, so the text needs no terminating NUL.
    const char* line_end = static_cast<const char*>(std::memchr(line, '\n', text_end - line));
    if (!line_end) line_end = text_end;
    const char* begin = TrimStart(line, line_end);
    const char* end = TrimEnd(begin, line_end);
    line = line_end + 1;
    // Only a '#' that starts a line makes a comment: "scale=2 # big" reaches ParseNumber with "2 #
    // big" and fails the whole text.
    if (begin == end || *begin == '#') continue;
    const char* equals = static_cast<const char*>(std::memchr(begin, '=', end - begin));
    if (!equals) return false;
    // Blanks around both sides are dropped: "scale = 2" gives the key "scale" and the value "2".
    const char* key_end = TrimEnd(begin, equals);
    const char* value = TrimStart(equals + 1, end);
    if (KeyIs(begin, key_end, "fullscreen")) {
      if (!ParseNumber(value, end, 0, 1, &read.fullscreen)) return false;
    } else if (KeyIs(begin, key_end, "scale")) {
      if (!ParseNumber(value, end, 0, MAX_WINDOW_SCALE, &read.scale)) return false;
    } else if (KeyIs(begin, key_end, "assist")) {
      if (!ParseNumber(value, end, 0, 1, &read.assist)) return false;
    } else if (KeyIs(begin, key_end, "assist_hints")) {
      if (!ParseNumber(value, end, 0, ASSIST_HINT_LIMIT, &read.assist_hints)) return false;
    } else if (KeyIs(begin, key_end, "music_volume")) {
      if (!ParseNumber(value, end, 0, MAX_VOLUME, &read.music_volume)) return false;
    } else if (KeyIs(begin, key_end, "effects_volume")) {
      if (!ParseNumber(value, end, 0, MAX_VOLUME, &read.effects_volume)) return false;
    } else if (KeyIs(begin, key_end, "speed")) {
      // The step check runs after the range check: 80 passes, 75 fails.
      if (!ParseNumber(value, end, MIN_GAME_SPEED, MAX_GAME_SPEED, &read.speed) ||
          read.speed % 10 != 0)
        return false;
    } else if (KeyIs(begin, key_end, "layer_cue")) {
      if (!ParseNumber(value, end, 0, 1, &read.layer_cue)) return false;
    } else if (KeyIs(begin, key_end, "timer")) {
      if (!ParseNumber(value, end, 0, 1, &read.timer)) return false;
    } else if (KeyIs(begin, key_end, "ghost")) {
      if (!ParseNumber(value, end, 0, 1, &read.ghost)) return false;
    } else if (KeyIs(begin, key_end, "lang")) {
      char name[3] = {};
      Language language;
      // Exactly two characters, copied into a NUL-terminated buffer because the value itself ends
      // only at the line's end.
      if (end - value != 2) return false;
      std::memcpy(name, value, 2);
      if (!ParseLanguageName(name, &language)) return false;
      read.lang = language;
    }
  }
  *settings = read;
  return true;
}

int FormatSettings(const GameSettings& settings, char* out, int capacity) {
  // Without a lang line the game follows the locale; the comment tells the player the choice.
  char lang[16] = "";
  // A stored -1 writes no lang line, and reading that text back yields -1 again.
  if (settings.lang >= 0)
    std::snprintf(lang, sizeof lang, "lang=%s\n",
                  LanguageName(static_cast<Language>(settings.lang)));
  // Boolean fields are written as 0 or 1 whatever nonzero value they hold; numeric fields as
  // stored.
  const int length = std::snprintf(
      out, static_cast<size_t>(capacity),
      "# Zelvane's settings, written by the game.\n"
      "# fullscreen: 1 for full screen (Alt+Enter switches)\n"
      "# scale: the window's size in multiples of 640x480, "
      "0 for the largest that fits\n"
      "# assist: 1 shows the other layer dimmed while playing\n"
      "# assist_hints: how often a miss has told where the assist is (0 to 3)\n"
      "# music_volume, effects_volume: 0 (silent) to 10\n"
      "# speed: game speed in percent (50 to 100, in steps of 10)\n"
      "# layer_cue: 1 marks the character's layer beyond its colours\n"
      "# timer: 1 shows the in-game timer; ghost: 1 shows the best run's ghost\n"
      "# lang: ja or en; without it, the system's language\n"
      "fullscreen=%d\nscale=%d\nassist=%d\nassist_hints=%d\n"
      "music_volume=%d\neffects_volume=%d\nspeed=%d\nlayer_cue=%d\ntimer=%d\n"
      "ghost=%d\n%s",
      settings.fullscreen ? 1 : 0, settings.scale, settings.assist ? 1 : 0, settings.assist_hints,
      settings.music_volume, settings.effects_volume, settings.speed, settings.layer_cue ? 1 : 0,
      settings.timer ? 1 : 0, settings.ghost ? 1 : 0, lang);
  // snprintf returns the length it needed; a value at or above capacity means the text was cut
  // off, reported as -1.
  return length >= 0 && length < capacity ? length : -1;
}

GameSettings ReadSettings() {
  GameSettings settings;
  char text[MAX_SETTINGS_BYTES];
  const long size =
      ReadSmallFile(SettingsFileName, reinterpret_cast<unsigned char*>(text), sizeof text);
  // The parse result is not checked: on bad text ParseSettings leaves settings untouched, so the
  // member defaults come back; a negative size skips parsing too.
  if (size >= 0 && size <= MAX_SETTINGS_BYTES) ParseSettings(text, size, &settings);
  return settings;
}

bool WriteSettings(const GameSettings& settings) {
  char text[1024];
  const int length = FormatSettings(settings, text, sizeof text);
  // When the text does not fit the 1024-byte buffer, nothing is written and the existing file
  // stays as it was.
  if (length < 0) return false;
  return WriteFileAtomically(SettingsFileName, reinterpret_cast<const unsigned char*>(text),
                             length);
}
