// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/ghost.h"

#include "core/assets.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/sheet_layout.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "play/run_timer.h"

GhostState ghost;

namespace {

// Faint on the character's layer, fainter on the other.
constexpr int GHOST_BRIGHT = 110;
constexpr int GHOST_OTHER_LAYER_BRIGHT = 50;

// Rounds to whole pixels by truncation after clamping into plus or minus 30000, so the int16_t
// cast cannot overflow: 31000.5 gives 30000, -12.7 gives -12, and NaN, which fails both
// comparisons, gives -30000.
int16_t Whole(float value) {
  if (!(value > -30000.0f)) return -30000;
  if (!(value < 30000.0f)) return 30000;
  return static_cast<int16_t>(value);
}

}  // namespace

// Either test alone empties the ghost: a count of 0 or less leaves shown null, and null frames
// leave shown_count 0, so DrawGhost stops in both cases.
void StartGhost(const GhostFrame* frames, int32_t count) {
  ghost.capture_count = 0;
  ghost.capture_full = 0;
  ghost.shown = count > 0 ? frames : nullptr;
  ghost.shown_count = frames ? count : 0;
}

void CaptureGhostFrame() {
  // Once the capture is full, every later frame is dropped and only the flag records it;
  // capture_count stays at the capacity.
  if (ghost.capture_count >= GHOST_FRAME_CAPACITY) {
    ghost.capture_full = 1;
    return;
  }
  uint8_t flags = 0;
  if (player.crouching) flags |= GHOST_CROUCHED;
  if (player.shooting_pose) flags |= GHOST_SHOOTING;
  if (player.anim_row == CHAR_ROW_LEFT) flags |= GHOST_FACING_LEFT;
  if (player.anim_row_offset != 0) flags |= GHOST_TOOL_BAND;
  if (player.anim_extra_x != 0) flags |= GHOST_AIR_SHIFT;
  if (player.layer != 0) flags |= GHOST_BACK_LAYER;
  // A column outside the sheet is stored as the still picture, so the uint8_t always holds a
  // column CharCell can read.
  const int column = player.anim_column >= 0 && player.anim_column < CHAR_COLUMNS
                         ? player.anim_column
                         : CHAR_STILL;
  ghost.capture[ghost.capture_count++] =
      GhostFrame{Whole(player.x), Whole(player.y), static_cast<uint8_t>(column), flags};
}

void DrawGhost() {
  if (!ghost.shown || scene != SCENE_PLAY) return;
  // Capture entry n is shown when round_frames is n + 1, so round_frames 1 reads entry 0 and 0 or
  // less draws nothing.
  const int32_t index = run_timer.round_frames - 1;
  if (index < 0 || index >= ghost.shown_count) return;
  const GhostFrame& frame = ghost.shown[index];
  const bool crouched = (frame.flags & GHOST_CROUCHED) != 0;
  const SheetRect cell =
      CharCell(crouched, (frame.flags & GHOST_SHOOTING) != 0, frame.column,
               (frame.flags & GHOST_AIR_SHIFT) ? CHAR_AIR_SHOT_SHIFT : 0,
               (frame.flags & GHOST_FACING_LEFT) ? CHAR_ROW_LEFT : CHAR_ROW_RIGHT,
               (frame.flags & GHOST_TOOL_BAND) ? CHAR_TOOL_BAND : 0);
  const int layer = (frame.flags & GHOST_BACK_LAYER) ? 1 : 0;
  const int bright = layer == player.layer ? GHOST_BRIGHT : GHOST_OTHER_LAYER_BRIGHT;
  const int w = crouched ? CHAR_CROUCHED_W : CHAR_STANDING_W;
  const int h = crouched ? CHAR_CROUCHED_H : CHAR_STANDING_H;
  // The recorded x and y are the centre; the box size of the recorded pose turns them into a
  // top-left corner, scrolled like the stage.
  const int dx = static_cast<int>(frame.x - w / 2.0f - camera.scroll_x);
  const int dy = static_cast<int>(frame.y - h / 2.0f);
  KitSetDrawBright(bright, bright, bright);
  DrawSheetCell(dx, dy, cell, ImageHandles.chr);
  KitSetDrawBright(255, 255, 255);
}
