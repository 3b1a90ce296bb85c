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
// Run by the scene machine on every entry to the tutorial scene, before the viewer.
void PrepareTutorial();
// Returns once Cancel has sent the game back to the menu, or when the program is to end.
void RunTutorialViewer();
