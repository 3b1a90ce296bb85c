// SPDX-License-Identifier: GPL-3.0-or-later
// One reset of every game record, for the fixtures of tests that run one after another in a
// process: what one test leaves behind never reaches the next.
#pragma once

// Every record from core to the screens as a fresh start of the program finds it, the key
// bindings at their defaults (as an empty save folder gives) and the language Japanese.
// Pictures, sounds and fonts are the kit's and stay as loaded.
void ResetGameState();
