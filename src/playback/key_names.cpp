// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/key_names.h"

#include <charconv>

#include "core/key_bindings.h"

namespace {

struct Alias {
  const char* name;
  int scan_code;
};
// Plain-ASCII spellings for the keys whose table names are arrows, and for Escape, which
// the table leaves out because it cannot be bound.
constexpr Alias kAliases[] = {
    {"Up", 200}, {"Down", 208}, {"Left", 203}, {"Right", 205}, {"Esc", 1},
};

// Only A to Z are folded, so non-ASCII names such as the arrow glyphs still have to match byte for
// byte.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Takes plain decimal, or "0x"/"0X" followed by at least one hex digit. A sign, trailing text,
// overflow or a value past 255 gives -1. For example, "0x1C" gives 28, and "0x" gives -1: it is
// too short for the hex branch, and decimal parsing stops at 'x'.
int ParseDikCode(std::string_view digits) {
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  if (digits.empty()) return -1;
  int value = -1;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return -1;
  return value >= 0 && value <= 255 ? value : -1;
}

}  // namespace

int ResolveKeyName(std::string_view name) {
  // A "dik:" name never falls through to the table: a malformed number returns -1 directly.
  if (name.starts_with("dik:")) return ParseDikCode(name.substr(4));
  for (int i = 0; i < KEY_NAME_COUNT; ++i) {
    // Table names are tried before the aliases, so an alias can never shadow a table spelling.
    if (name == KeyNameTable[i]) return KeyNameScanCodes[i];
  }
  for (const Alias& alias : kAliases) {
    if (name == alias.name) return alias.scan_code;
  }
  return -1;
}

std::string SuggestKeyName(std::string_view name) {
  for (int i = 0; i < KEY_NAME_COUNT; ++i) {
    if (EqualsIgnoringAsciiCase(name, KeyNameTable[i])) return KeyNameTable[i];
  }
  for (const Alias& alias : kAliases) {
    if (EqualsIgnoringAsciiCase(name, alias.name)) return alias.name;
  }
  // These two checks come last, so a table or alias spelling that matches case-insensitively wins
  // over them.
  if (EqualsIgnoringAsciiCase(name, "Escape")) return "Esc";
  if (EqualsIgnoringAsciiCase(name, "Return")) return "Enter";
  return "";
}
