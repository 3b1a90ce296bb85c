// SPDX-License-Identifier: GPL-3.0-or-later
// The pack choice: which stages "Game Start" and free mode play, shown only when packs exist
// (the built-in fifteen first). It opens the chosen pack (world/stage_packs.h) and hands on.
#pragma once

#include <cstdint>

enum PackChoicePurpose : int32_t { PACK_FOR_START = 0, PACK_FOR_FREE_MODE = 1 };

// Whether there is any pack to choose from.
bool PacksToChoose();
void OpenPackChoice(PackChoicePurpose purpose);
void UpdatePackChoice();
void DrawPackChoice();
// Wrapped lines of a message (a stage's error) from y down, inside the menu panel.
void DrawPanelNote(int y, const char* text, uint32_t color);
