// The two carried tools: pick-up and drop with the item key, and tools lying on the map.
#pragma once

void UpdateWarpTool();
void UpdateShotTool();
void DrawTools();
