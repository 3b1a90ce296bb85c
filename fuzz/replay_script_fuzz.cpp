// SPDX-License-Identifier: GPL-3.0-or-later
// zelvane-replay input scripts: any text either parses into steps the runner can use
// as they stand (counts in range, field elements that exist) or fails naming a line.
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "playback/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  ScriptError error;
  if (!ParseScript(text, &steps, &error)) {
    FUZZ_CHECK(error.line >= 1);
    FUZZ_CHECK(!error.message.empty());
    return 0;
  }
  int previous_line = 0;
  for (const ScriptStep& step : steps) {
    FUZZ_CHECK(step.line > previous_line);
    previous_line = step.line;
    FUZZ_CHECK(step.buttons >= 0 && step.buttons <= 3);
    if (step.kind == ScriptStep::Kind::kFrames) {
      FUZZ_CHECK(step.frames >= 0 && step.frames <= INT32_MAX);
    } else {
      FUZZ_CHECK(step.max_frames >= 1 && step.max_frames <= INT32_MAX);
      // The field is one the trace writes, at an element it writes.
      const int element = step.field.element;
      bool written = false;
      for (const TraceGroup& group : TraceGroups()) {
        const bool element_written = group.array_length > 0
                                         ? element >= 0 && element < group.array_length
                                         : element == group.element;
        for (const TraceField& field : group.fields) {
          written |= &field == step.field.field && element_written;
        }
      }
      FUZZ_CHECK(written);
      // Every comparison answers for any value.
      (void)Compare(0.0, step.op, step.value);
    }
  }
  return 0;
}
