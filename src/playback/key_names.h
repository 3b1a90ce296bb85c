// SPDX-License-Identifier: GPL-3.0-or-later
// Key names in input scripts: the key-configuration names, a few aliases and dik:N.
#pragma once

#include <string>
#include <string_view>

// The scan code (0..255) of a key name, or -1. Names match exactly as the key
// configuration screen spells them ("Space", "↑", "Num／"); the aliases Up, Down, Left,
// Right and Esc; "dik:N" with N decimal or 0x-hex in 0..255.
int ResolveKeyName(std::string_view name);
// For an unknown name: the table spelling it probably meant ("Space" for "space"), or "".
std::string SuggestKeyName(std::string_view name);
