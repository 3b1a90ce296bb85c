// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Round number, lives and objective for as long as the start jingle plays; no key skips it.
// Entered once the round is prepared: starts the jingle.
void EnterRoundIntro();
// Whether the intro still shows: the jingle still sounds.
bool RoundIntroGoes();
// The intro's picture; the screen is cleared on its first frame only.
void DrawRoundIntro();
// Starts the round music once the jingle is over.
void EndRoundIntro();
