#pragma once

// One play frame's input, timer and updates, up to the drawing.
void UpdatePlayFrame();
// Clears and draws the whole play picture with the HUD; advances nothing, does not flip.
void DrawPlayFrame();
