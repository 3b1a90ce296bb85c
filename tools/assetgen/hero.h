// SPDX-License-Identifier: GPL-3.0-or-later
// The character's frames.
#pragma once
#include "image.h"

namespace ag {

struct HeroPose {
  double dx = 0, body_dy = 0, head_dx = 0, head_dy = 0;
  double front_foot_x = 18, front_foot_y = 44, back_foot_x = 12, back_foot_y = 44;
  double front_hand_x = 20, front_hand_y = 28, back_hand_x = 11, back_hand_y = 28;
  int eyes = 0, mouth = 0;
  double scarf_wave = 0;
  bool tool = false, flash = false, sweat = false, curled = false;
  int width = 30;
};

void DrawHeroStanding(Image& img, int ox, int oy, const HeroPose& p);
void DrawHeroCrouched(Image& img, int ox, int oy, const HeroPose& p);
HeroPose StandingPose(int column, bool tool, bool compact_aim);
HeroPose CrouchedPose(int column, bool tool, bool compact_aim);
// One frame of the character sheet at (x, y), facing right or left.
void DrawHeroFrame(Image& img, int x, int y, bool crouched, int column, bool right, bool tool);

}  // namespace ag
