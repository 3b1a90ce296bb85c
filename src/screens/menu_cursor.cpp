// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/menu_cursor.h"

#include "core/key_bindings.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"

namespace {

constexpr int32_t YES_NO_COUNT = 2;

// The box's rows and its offsets from the left edge.
constexpr int BOX_TOP = 180;
constexpr int BOX_BOTTOM = 300;
constexpr int QUESTION_Y = 200;
constexpr int ANSWER_Y = 230;
constexpr int NOTICE_Y = 265;
constexpr int TEXT_INSET = 30;
constexpr int CURSOR_INSET = 10;
constexpr int ANSWER_SPACING = 100;

}  // namespace

// Wraps by position, not by modulo: with count 5, a cursor of 5 becomes 0 and -1 becomes 4, and
// any value further out does the same, so 9 also becomes 0.
int32_t WrapCursor(int32_t cursor, int32_t count) {
  if (cursor > count - 1) return 0;
  if (cursor < 0) return count - 1;
  return cursor;
}

CursorStep StepCursor(int32_t cursor, bool back, bool forward, int32_t count) {
  // Back and forward together cancel out to a step of 0. For example, cursor 2 of 3 with forward
  // alone gives 3, which wraps to 0 with presses 1.
  const int32_t step = (forward ? 1 : 0) - (back ? 1 : 0);
  return CursorStep{WrapCursor(cursor + step, count), (back ? 1 : 0) + (forward ? 1 : 0)};
}

PromptStep StepYesNoPrompt(int32_t choice, const PromptKeys& keys, PromptCancel cancel) {
  const CursorStep moved = StepCursor(choice, keys.back, keys.forward, YES_NO_COUNT);
  // OK passes through as answered whatever the cancel policy. Cancel counts only when the prompt
  // closes on it, so PROMPT_CANCEL_IGNORED never sets cancelled.
  return PromptStep{moved.cursor, moved.presses, keys.cancel && cancel == PROMPT_CANCEL_CLOSES,
                    keys.ok};
}

void UpdateCursor(int32_t& cursor, int back_slot, int forward_slot, int32_t count) {
  const CursorStep moved =
      StepCursor(cursor, ActionPressed(back_slot), ActionPressed(forward_slot), count);
  for (int32_t i = 0; i < moved.presses; ++i) PlaySoundOnce(SND_CURSOR);
  cursor = moved.cursor;
}

PromptStep UpdateYesNoPrompt(int32_t& choice, int back_slot, int forward_slot,
                             PromptCancel cancel) {
  const PromptKeys keys{ActionPressed(back_slot), ActionPressed(forward_slot),
                        ActionPressed(KEY_OK), ActionPressed(KEY_CANCEL)};
  const PromptStep step = StepYesNoPrompt(choice, keys, cancel);
  for (int32_t i = 0; i < step.cursor_presses; ++i) PlaySoundOnce(SND_CURSOR);
  // Plays after any cursor sounds of the same frame; OK plays no sound here.
  if (step.cancelled) PlaySoundOnce(SND_CANCEL);
  choice = step.choice;
  return step;
}

void DrawYesNoBox(int left, int right, const char* question, int32_t choice, const char* notice,
                  uint32_t notice_color) {
  const int text_x = left + TEXT_INSET;
  DrawFramedBox(left, BOX_TOP, right, BOX_BOTTOM, Black());
  DrawMenuText(text_x, QUESTION_Y, GameText(question), White());
  DrawMenuText(text_x, ANSWER_Y, GameText("はい"), White());
  DrawMenuText(text_x + ANSWER_SPACING, ANSWER_Y, GameText("いいえ"), White());
  if (notice != nullptr) DrawMenuText(text_x, NOTICE_Y, GameText(notice), notice_color);
  // For choice 0 the cursor sits 10 pixels in from the box's left edge, beside "はい"; for choice 1
  // it sits 100 pixels further right, beside "いいえ".
  DrawCursor(left + CURSOR_INSET + ANSWER_SPACING * choice, ANSWER_Y);
}
