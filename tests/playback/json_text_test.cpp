// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks the JSON text helpers. AppendJsonString must quote and escape strings, and
// AppendJsonFloat must write nine significant digits or null. AppendJsonInt must write signed and
// wide integers. Quoted runs AppendJsonString on an empty buffer, so each string case compares one
// whole quoted result.
std::string Quoted(const std::string& s) {
  std::string out;
  AppendJsonString(out, s);
  return out;
}

TEST(JsonText, StringEscapes) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", "\"\""},
      {"Prease Push Any Key", "\"Prease Push Any Key\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"line\nnext\r\ttab", "\"line\\nnext\\r\\ttab\""},
      {"\b\f", "\"\\b\\f\""},
      {std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
      {"/ and \x7f stay", "\"/ and \x7f stay\""},
      // UTF-8 passes through untouched, up to four-byte sequences.
      {"ラウンド１ クリアー！", "\"ラウンド１ クリアー！\""},
      {"\xF0\x9F\x8E\xAE", "\"\xF0\x9F\x8E\xAE\""},
      // Bytes that are not UTF-8 become U+FFFD one by one, keeping the JSON valid.
      {"\xff", "\"\xEF\xBF\xBD\""},
      {"a\xE3\x83", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  // Each case compares the full quoted output, so a missing quote or an extra escape fails. Each
  // byte that cannot start or continue a valid sequence becomes its own replacement character, so
  // the truncated prefix after 'a' yields two.
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.in), c.out);
}

TEST(JsonText, FloatsRoundTripAsNineDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},     {-0.0f, "-0"},         {118.5f, "118.5"},     {3600.0f, "3600"},
      {-30.0f, "-30"}, {0.1f, "0.100000001"}, {0.3f, "0.300000012"}, {1e20f, "1.00000002e+20"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendJsonFloat(out, c.value);
    EXPECT_EQ(out, c.text);
    char printf_text[32];
    // The text must match printf's %.9g on the value widened to double. 0.1f is really about
    // 0.1000000015, which nine significant digits round to 0.100000001.
    std::snprintf(printf_text, sizeof printf_text, "%.9g", static_cast<double>(c.value));
    EXPECT_EQ(out, printf_text);
  }
}

// NaN and both infinities have no JSON number form, so each must come out as the bare literal
// null.
TEST(JsonText, NonFiniteFloatsAreNull) {
  for (float value :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    std::string out;
    AppendJsonFloat(out, value);
    EXPECT_EQ(out, "null");
  }
}

TEST(JsonText, Integers) {
  std::string out;
  AppendJsonInt(out, -5);
  out += ',';
  // 4294967295 does not fit a 32-bit int, so this checks the wide path. The expected comma shows
  // that each call adds to the existing text instead of replacing it.
  AppendJsonInt(out, 4294967295LL);
  EXPECT_EQ(out, "-5,4294967295");
}

}  // namespace
