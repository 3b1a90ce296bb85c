// Title scene and the menu scene with its main list.
#pragma once

#include <cstdint>

struct MenuStateRecord {
  int32_t screen;       // 0 main list, 1 free-mode round select, 2 key configuration
  int32_t initialised;  // 0 until the current sub-screen's first frame
  int32_t cursor;
  int32_t choice;
  int32_t mode;
};
extern MenuStateRecord MenuState;

void RunTitleScene();
void RunMenuScene();
