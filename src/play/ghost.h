// SPDX-License-Identifier: GPL-3.0-or-later
// The ghost: the character's best clear of a round run beside the player as a faint copy, from
// the positions and poses it was drawn with frame by frame. Capturing and drawing read the
// play state and change none of it.
#pragma once

#include <cstdint>

#include "world/records.h"

// Written by this file only.
struct GhostState {
  // The attempt being played, frame by frame, so a new best clear keeps it.
  GhostFrame capture[GHOST_FRAME_CAPACITY];
  int32_t capture_count;
  uint8_t capture_full;  // the attempt outlasted the capacity: it leaves no ghost
  // The ghost shown in this attempt; null for none.
  const GhostFrame* shown;
  int32_t shown_count;
};
extern GhostState ghost;

// A new attempt: the capture starts empty; frames (count of them, null for none) is shown.
void StartGhost(const GhostFrame* frames, int32_t count);
// After a play frame's animation: the character as the frame draws it.
void CaptureGhostFrame();
// The shown ghost at the attempt's current play frame, dimmed, fainter still on the layer the
// character is not on; nothing past its last frame.
void DrawGhost();
