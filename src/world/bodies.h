// SPDX-License-Identifier: GPL-3.0-or-later
// The character's body: its fall and its boxes, which the map's wall queries measure.
#pragma once

constexpr float GRAVITY = 0.3f;

// The character's box around its centre: standing 24x45, crouched 45x30.
constexpr float STANDING_HALF_WIDTH = 12.0f;
constexpr float STANDING_HALF_HEIGHT = 22.5f;
constexpr float CROUCHED_HALF_WIDTH = 22.5f;
constexpr float CROUCHED_HALF_HEIGHT = 15.0f;
// The floor probe, one pixel below the standing feet.
constexpr float FOOT_PROBE_Y = STANDING_HALF_HEIGHT + 1.0f;
// How far the centre drops on the first crouched frame.
constexpr float CROUCH_DROP = 7.0f;
// How far a crouched box that touches a side wall is pushed back in.
constexpr float CROUCH_SIDE_SHIFT = CROUCHED_HALF_WIDTH - STANDING_HALF_WIDTH;
