// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/camera.h"

CameraState camera;

namespace {

float InsideStage(float scroll) {
  if (scroll < 0) return 0;
  if (scroll > SCROLL_X_MAX) return SCROLL_X_MAX;
  return scroll;
}

}  // namespace

// Clamps a view that someone else moved and notes which end it rests on, so FollowCharacter will
// not push it further that way.
void KeepCameraInStage() {
  camera.scroll_left_ok = 1;
  camera.scroll_right_ok = 1;
  if (camera.scroll_x <= 0) {
    camera.scroll_x = 0;
    camera.scroll_left_ok = 0;
  }
  if (camera.scroll_x >= SCROLL_X_MAX) {
    camera.scroll_x = SCROLL_X_MAX;
    camera.scroll_right_ok = 0;
  }
}

void FollowCharacter(float x, float dx) {
  const float screen_x = x - camera.scroll_x;
  if (screen_x <= SCROLL_PUSH_LEFT_X && camera.scroll_left_ok && dx < 0) {
    camera.scroll_x += dx;
  } else if (screen_x >= SCROLL_PUSH_RIGHT_X && camera.scroll_right_ok && dx > 0) {
    camera.scroll_x += dx;
  }
  camera.scroll_x = InsideStage(camera.scroll_x);
}

void BringIntoView(float x) {
  // With scroll_x at 0, x = 900 lies beyond 640, so scroll_x becomes 900 - 320 = 580, clamped to
  // 480.
  if (x < camera.scroll_x || x > camera.scroll_x + KIT_SCREEN_WIDTH) {
    camera.scroll_x = InsideStage(x - SCROLL_CENTRE_OFFSET);
  }
}
