// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scene_state.h"

#include "platform/kit.h"

uint32_t scene = SCENE_TITLE;
uint8_t editor_trial = 0;
ProgressState progress;
int32_t play_once;

// Short-circuit order: when message processing returns nonzero, Escape is never polled for that
// frame.
bool FrameLoopGoes() {
  return KitProcessMessages() == 0 && KitCheckKey(KIT_KEY_ESCAPE) == 0;
}
