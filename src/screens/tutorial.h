// The tutorial: eleven explanation pages, turned with a sideways slide.
#pragma once

#include <cstdint>

constexpr int TUTORIAL_PAGE_COUNT = 11;

struct TutorialStateRecord {
  int pages[TUTORIAL_PAGE_COUNT];  // image handles, 640 x 480 each
  int32_t page;                    // 0..10, the page shown
  int32_t next_page;
  int32_t previous_page;
  int page_sound;
  int32_t loaded;  // 1 once the pages and the sound have been loaded
};
extern TutorialStateRecord TutorialState;

// Starts decoding the pages ahead in the window's spare time, until the first visit takes them
// (so that visit does not stall a frame); nothing once they are loaded.
void DecodeTutorialAhead();
// Loads the pages on the first visit and opens the first page.
void PrepareTutorial();

// The tutorial scene. Cancel goes back to the menu without drawing that frame.
void EnterTutorialScene();
bool UpdateTutorialScene();
void DrawTutorialScene();
void LeaveTutorialScene();
// A slide runs to its end whatever the window does; only Escape cuts it short.
bool TutorialSceneGoes();
