// A screen whose real content has not been built yet: shows its name, keeps the window
// responsive and leaves on OK or Cancel.
#pragma once

#include <cstdint>

void RunPlaceholderScene(uint32_t own_scene, const char* name, uint32_t next_scene);
