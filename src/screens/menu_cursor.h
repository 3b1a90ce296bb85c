// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor step and the yes/no prompt every menu moves the same way.
#pragma once

#include <cstdint>

// A step past the last of `count` entries comes round to the first, and one before the first
// to the last. For a cursor already moved by its own rules (free mode's column jumps).
int32_t WrapCursor(int32_t cursor, int32_t count);

struct CursorStep {
  int32_t cursor;
  int32_t presses;  // each plays the cursor sound, even when the keys cancel out
};
// One frame of a list cursor: each key pressed moves one entry, both together stay put.
CursorStep StepCursor(int32_t cursor, bool back, bool forward, int32_t count);

// The actions one frame of a prompt saw pressed.
struct PromptKeys {
  bool back;
  bool forward;
  bool ok;
  bool cancel;
};
enum PromptCancel { PROMPT_CANCEL_IGNORED = 0, PROMPT_CANCEL_CLOSES = 1 };
// Both flags may be set at once: the caller acts on Cancel first and then on OK.
struct PromptStep {
  int32_t choice;  // 0 or 1, wrapping like a two-entry list
  int32_t cursor_presses;
  bool cancelled;
  bool answered;
};
PromptStep StepYesNoPrompt(int32_t choice, const PromptKeys& keys, PromptCancel cancel);

// Reads the two action slots, plays the cursor sound once per press and moves `cursor`.
void UpdateCursor(int32_t& cursor, int back_slot, int forward_slot, int32_t count);
// One frame of a two-way prompt moved with the two slots: the cursor sounds, and the cancel
// sound when Cancel closes it. The answer's sounds and effects are the caller's.
PromptStep UpdateYesNoPrompt(int32_t& choice, int back_slot, int forward_slot, PromptCancel cancel);
// The boxed question with "はい" and "いいえ" side by side and the cursor on `choice`; the box
// spans `left`..`right`, everything inside sits at fixed offsets from `left`. A non-null
// `notice` is a line under the answers in `notice_color`.
void DrawYesNoBox(int left, int right, const char* question, int32_t choice, const char* notice,
                  uint32_t notice_color);
