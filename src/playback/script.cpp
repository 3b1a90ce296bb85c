// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>

#include "playback/key_names.h"

namespace {

// Frame counts and `max` limits are stored as int64_t but capped at the largest int32_t;
// ParseCount and the error messages both use this bound.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();
// ParseMouse rejects any coordinate whose magnitude is above this, so "@100001,0" fails.
constexpr int kMaxMouseCoordinate = 100000;

// Newline is not listed because ParseScript splits on '\n' before any line gets here; '\r' is, so
// a CRLF line loses its trailing CR as blank space.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The tokens are views into `line`, so they stay valid only while the script text does. A blank or
// all-space line gives an empty vector, e.g. "  3  up\t@1,2" gives {"3", "up", "@1,2"}.
std::vector<std::string_view> SplitTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// Succeeds only when from_chars consumes the whole text: "12x" stops at 'x' and fails, a leading
// '+' or space is rejected, and an out-of-range number fails through result.ec.
template <typename T>
bool ParseWhole(std::string_view text, T* value) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no floating-point from_chars: strtod, held to what
// from_chars accepts (no sign, space or hexadecimal; out of range fails).
bool ParseWhole(std::string_view text, double* value) {
  // A sign, a leading space or any 'x' is turned away here, to keep strtod within what from_chars
  // would accept.
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find_first_of("xX") != std::string_view::npos) {
    return false;
  }
  // strtod needs a terminated string, and the view may run on into the rest of the script.
  const std::string copy(text);
  char* end = nullptr;
  // Reset first so that only an ERANGE from this call fails the parse.
  errno = 0;
  *value = std::strtod(copy.c_str(), &end);
  return errno != ERANGE && end == copy.c_str() + copy.size();
}
#endif

// A negative number such as "-1" parses but falls outside 0..kMaxCount, so it fails.
bool ParseCount(std::string_view text, int64_t* value) {
  return ParseWhole(text, value) && *value >= 0 && *value <= kMaxCount;
}

// Whole-token match against the table, so "=<" or a lone "=" is not a comparison.
bool ParseOp(std::string_view text, CompareOp* op) {
  static constexpr std::pair<const char*, CompareOp> kOps[] = {
      {"==", CompareOp::kEqual},     {"!=", CompareOp::kNotEqual}, {"<", CompareOp::kLess},
      {"<=", CompareOp::kLessEqual}, {">", CompareOp::kGreater},   {">=", CompareOp::kGreaterEqual},
  };
  for (const auto& [name, value] : kOps) {
    if (text == name) {
      *op = value;
      return true;
    }
  }
  return false;
}

// A leading '+' is dropped before ParseWhole, which would reject it, so "+5" reads as 5; isfinite
// turns away "inf" and "nan", which the number parse accepts.
bool ParseValue(std::string_view text, double* value) {
  // The trace writes flags as 0 and 1; true and false read the same.
  if (text == "true" || text == "false") {
    *value = text == "true" ? 1 : 0;
    return true;
  }
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  return ParseWhole(text, value) && std::isfinite(*value);
}

// "@X,Y": the pointer in window coordinates.
bool ParseMouse(std::string_view text, int* x, int* y) {
  // The caller only passes tokens longer than one character that start with '@'. For "@320,-40", x
  // is 320 and y is -40; "@1,2,3" fails because "2,3" is not a whole number.
  text.remove_prefix(1);
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  if (!ParseWhole(text.substr(0, comma), x) || !ParseWhole(text.substr(comma + 1), y)) {
    return false;
  }
  return std::abs(*x) <= kMaxMouseCoordinate && std::abs(*y) <= kMaxMouseCoordinate;
}

constexpr std::string_view kPadPrefix = "pad:";

// An axis whose name ends in "trigger" takes only 0..32767 in ParsePad; every other axis takes
// -32768..32767.
bool IsTrigger(int axis) {
  return std::string_view(KitPadAxisName(axis)).ends_with("trigger");
}

// A new parser is made for each line, so Fail stamps that line's number into the shared error.
class LineParser {
 public:
  LineParser(int line, ScriptError* error) : line_(line), error_(error) {}

  // Always returns false, so callers can write `return Fail(...)`; it overwrites whatever the
  // error held.
  bool Fail(std::string message) {
    error_->line = line_;
    error_->message = std::move(message);
    return false;
  }

  // Keys, the pointer and the buttons, in any order.
  bool ParseInput(const std::vector<std::string_view>& tokens, size_t first, ScriptStep* step) {
    // Only one @ token is allowed per step; a second fails the line.
    bool saw_mouse = false;
    // Tokens may come in any order. A repeated key name is pushed into keys again, while a
    // repeated L or R only sets the same bit.
    for (size_t i = first; i < tokens.size(); ++i) {
      const std::string_view token = tokens[i];
      // The buttons take the bare letters; the letter keys L and R are dik:38 and dik:19.
      if (token == "L") {
        step->buttons |= 1;
      } else if (token == "R") {
        step->buttons |= 2;
      } else if (token.size() > 1 && token[0] == '@') {
        if (saw_mouse) return Fail("more than one mouse position");
        if (!ParseMouse(token, &step->mouse_x, &step->mouse_y)) {
          return Fail("bad mouse position '" + std::string(token) + "' (expected @X,Y)");
        }
        step->moves_mouse = saw_mouse = true;
      } else if (token == "padlast") {
        step->pad_last = true;
      } else if (token.starts_with(kPadPrefix)) {
        if (!ParsePad(token, step)) return false;
      } else {
        // A negative code means the name is unknown; an empty hint means no suggestion is added to
        // the message.
        const int code = ResolveKeyName(token);
        if (code < 0) {
          std::string message = "unknown key '" + std::string(token) + "'";
          const std::string hint = SuggestKeyName(token);
          if (!hint.empty()) message += " (did you mean '" + hint + "'?)";
          return Fail(message);
        }
        step->keys.push_back(static_cast<uint8_t>(code));
      }
    }
    return true;
  }

  // "pad:NAME" holds a button, "pad:AXIS=VALUE" holds an axis there; names as SDL's game
  // controller API spells them.
  bool ParsePad(std::string_view token, ScriptStep* step) {
    // When there is no '=', `equals` is npos and substr takes the whole rest as the name.
    const std::string_view control = token.substr(kPadPrefix.size());
    const size_t equals = control.find('=');
    const std::string name(control.substr(0, equals));
    // Set before the name is checked, but a failed token ends the whole parse, so the flag only
    // survives on success.
    step->uses_pad = true;
    if (equals == std::string_view::npos) {
      const int button = KitPadButtonFromName(name.c_str());
      if (button >= 0) {
        step->pad_buttons |= 1u << button;
        return true;
      }
      // A bare axis name gets its own message asking for the =N form, rather than "unknown pad
      // button".
      if (KitPadAxisFromName(name.c_str()) >= 0) {
        return Fail("pad axis '" + std::string(token) + "' needs a value (pad:" + name + "=N)");
      }
      return Fail("unknown pad button '" + std::string(token) + "'");
    }
    const int axis = KitPadAxisFromName(name.c_str());
    if (axis < 0) return Fail("unknown pad axis '" + std::string(token) + "'");
    int value = 0;
    // For example, a trigger axis given -5 fails and reports "expected 0..32767".
    const int low = IsTrigger(axis) ? 0 : -32768;
    if (!ParseWhole(control.substr(equals + 1), &value) || value < low || value > 32767) {
      return Fail("bad value in '" + std::string(token) + "' (expected " + std::to_string(low) +
                  "..32767)");
    }
    // A later token for the same axis overwrites the earlier value.
    step->pad_axes[axis] = static_cast<int16_t>(value);
    return true;
  }

  // Kind and default limit are set first, so they hold even when `max` is absent. For "until
  // player.x >= 120 max 300 right", the value is 120, the limit is 300, and input parsing starts
  // at index 6.
  bool ParseUntil(const std::vector<std::string_view>& tokens, ScriptStep* step) {
    step->kind = ScriptStep::Kind::kUntil;
    step->max_frames = kDefaultUntilLimit;
    if (tokens.size() < 4) return Fail("expected: until FIELD OP VALUE [max N] [KEY ...]");
    if (!ParseTraceField(tokens[1], &step->field)) {
      return Fail("unknown field '" + std::string(tokens[1]) + "'");
    }
    if (!ParseOp(tokens[2], &step->op)) {
      return Fail("unknown comparison '" + std::string(tokens[2]) + "' (expected == != < <= > >=)");
    }
    if (!ParseValue(tokens[3], &step->value)) {
      return Fail("bad value '" + std::string(tokens[3]) + "' (expected a number)");
    }
    // Rebuilt from the tokens with single spaces, so messages show the condition in normal form
    // whatever spacing the line used.
    step->condition =
        std::string(tokens[1]) + " " + std::string(tokens[2]) + " " + std::string(tokens[3]);
    size_t next = 4;
    // `max` is only recognised right after the value, and a limit of 0 is rejected, unlike a frame
    // count.
    if (next < tokens.size() && tokens[next] == "max") {
      if (next + 1 >= tokens.size() || !ParseCount(tokens[next + 1], &step->max_frames) ||
          step->max_frames == 0) {
        return Fail("'max' needs a frame count from 1 to " + std::to_string(kMaxCount));
      }
      next += 2;
    }
    return ParseInput(tokens, next, step);
  }

  // A '#' starts a comment anywhere, even inside a token. A blank or comment-only line adds no
  // step and succeeds.
  bool Parse(std::string_view text, std::vector<ScriptStep>* steps) {
    const size_t comment = text.find('#');
    if (comment != std::string_view::npos) text = text.substr(0, comment);
    const std::vector<std::string_view> tokens = SplitTokens(text);
    if (tokens.empty()) return true;
    ScriptStep step;
    step.line = line_;
    // "until" is tested before a count, and the step is only pushed once the whole line has
    // parsed.
    if (tokens[0] == "until") {
      if (!ParseUntil(tokens, &step)) return false;
    } else if (ParseCount(tokens[0], &step.frames)) {
      if (!ParseInput(tokens, 1, &step)) return false;
    } else {
      return Fail("expected a frame count (0 to " + std::to_string(kMaxCount) +
                  ") or 'until', found '" + std::string(tokens[0]) + "'");
    }
    steps->push_back(std::move(step));
    return true;
  }

 private:
  int line_;
  ScriptError* error_;
};

}  // namespace

// Plain double comparison; values from ParseValue are finite. The return after the switch covers a
// value outside the enumerators.
bool Compare(double left, CompareOp op, double right) {
  switch (op) {
    case CompareOp::kEqual:
      return left == right;
    case CompareOp::kNotEqual:
      return left != right;
    case CompareOp::kLess:
      return left < right;
    case CompareOp::kLessEqual:
      return left <= right;
    case CompareOp::kGreater:
      return left > right;
    case CompareOp::kGreaterEqual:
      return left >= right;
  }
  return false;
}

// On failure, steps keeps the steps of the lines before the bad one, and error names the bad line.
bool ParseScript(std::string_view text, std::vector<ScriptStep>* steps, ScriptError* error) {
  steps->clear();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  size_t start = 0;
  // Lines count from 1. A last line without '\n' is still parsed, and a trailing '\n' gives an
  // empty final line that parses as blank.
  for (int line = 1;; ++line) {
    const size_t end = text.find('\n', start);
    // When no '\n' is left, end is npos and substr clamps to the rest of the text.
    const std::string_view content = text.substr(start, end - start);
    // A NUL byte anywhere on a line fails with that line's number before the line is tokenised.
    if (content.find('\0') != std::string_view::npos) {
      *error = {line, "the script holds a NUL byte"};
      return false;
    }
    if (!LineParser(line, error).Parse(content, steps)) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}
