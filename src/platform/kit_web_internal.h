// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend of the kit (kit_web_*.cpp): its own state and its files' shared
// functions; the core both backends share is kit_state.h. Only these files include
// emscripten's headers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kit_state.h"

namespace kit {

struct WebState {
  uint32_t back[kScreenW * kScreenH];  // the back buffer, 0xAARRGGBB
};

extern WebState web;

// kit_web_draw.cpp
void DrawStart();
// A picture the page decoded, as RGBA bytes; false when the page has none by that name.
bool ReadPictureRgba(const char* name, int* w, int* h, std::vector<uint8_t>* rgba);
void DrawEnd();
void Present();  // the back buffer to the page's canvas, with the pad's pointer on top
// Blends a w x h mask of the text atlas: value `level` of the mask in `color`.
void BlendMask(int x, int y, const uint8_t* mask, int stride, int w, int h, uint8_t level,
               uint32_t color);

}  // namespace kit
