// SPDX-License-Identifier: GPL-3.0-or-later
// The two carried tools: pick-up and drop with the item key, and tools lying on the map.
// The two ToolState records live in world/round_records.h.
#pragma once

void UpdateWarpTool();
void UpdateShotTool();
void DrawTools();
// The assist: the tools lying on the other layer, dimmed like its walls.
void DrawOtherLayerTools();
