#pragma once

// The free-mode round select: one update-and-draw step inside the menu scene's frame.
void UpdateFreeModeSelect();
