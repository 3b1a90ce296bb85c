// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial: twelve explanation pages, turned with a sideways slide.
#pragma once

#include <cstdint>

constexpr int TUTORIAL_PAGE_COUNT = 12;

// Written by the tutorial only.
struct TutorialStateRecord {
  // Image handles, 640 x 480 each; -1 for a page not held.
  int pages[TUTORIAL_PAGE_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t page;  // 0..TUTORIAL_PAGE_COUNT - 1, the page shown
  int32_t next_page;
  int32_t previous_page;
  int page_sound;
  int32_t loaded;  // 1 once the page sound has been loaded
};
extern TutorialStateRecord TutorialState;

// The tutorial scene. Entering opens the first page, its picture loaded (the page sound is
// loaded on the first visit); Cancel goes back to the menu without drawing that frame;
// leaving lets the pages go.
void EnterTutorialScene();
bool UpdateTutorialScene();
void DrawTutorialScene();
void LeaveTutorialScene();
// A slide runs to its end whatever the window does; only Escape cuts it short.
bool TutorialSceneGoes();
