// SPDX-License-Identifier: GPL-3.0-or-later
// Input scripts: what the replay runner holds down, frame by frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"
#include "playback/trace_fields.h"

enum class CompareOp { kEqual, kNotEqual, kLess, kLessEqual, kGreater, kGreaterEqual };

bool Compare(double left, CompareOp op, double right);

struct ScriptStep {
  enum class Kind { kFrames, kUntil };
  Kind kind = Kind::kFrames;
  int line = 0;  // 1-based line of the script
  // kFrames: how many flips this input lasts (0 only moves the pointer).
  int64_t frames = 0;
  // kUntil: hold until `field op value` holds after a flip, for at most max_frames flips.
  TraceFieldRef field{};
  CompareOp op = CompareOp::kEqual;
  double value = 0;
  int64_t max_frames = 0;
  std::string condition;  // as written, for messages
  // Input for the frames of this step.
  std::vector<uint8_t> keys;  // scan codes held
  bool moves_mouse = false;   // the pointer moves to (mouse_x, mouse_y) and stays there
  int mouse_x = 0, mouse_y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right
  // Pad controls held (pad:NAME) and axes set (pad:AXIS=VALUE); the rest rest.
  bool uses_pad = false;
  uint32_t pad_buttons = 0;
  bool pad_last = false;  // padlast: the prompts name the pad (a recording of a pad's run)
  int16_t pad_axes[KIT_PAD_AXIS_COUNT] = {};
};

struct ScriptError {
  int line = 0;
  std::string message;
};

constexpr int64_t kDefaultUntilLimit = 100000;

// Parses a whole script. On failure returns false with the first bad line and why.
bool ParseScript(std::string_view text, std::vector<ScriptStep>* steps, ScriptError* error);
