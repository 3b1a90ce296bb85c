// SPDX-License-Identifier: GPL-3.0-or-later
// Stage authoring aids: the stage table as JSON and a picture of a whole stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The stage table as JSON: an array of fifteen objects with objective, warp_pairs,
// shot_charges and layers (front, back), each layer fifteen 35-character rows.
std::string StageTableJson();

constexpr int kStagePictureWidth = 1120;
constexpr int kStagePictureHeight = 960;

// Draws stage `stage` (1..15) with the game's own map drawing: the front layer above, the
// back layer below, with the start, enemies and tools as their sprites. Needs the kit
// started and the assets loaded; the result is 1120x960 pixels of 0xRRGGBB, row by row.
std::vector<uint32_t> DrawStagePicture(int stage);
