#include "screens/title_menu.h"

#include "platform/kit.h"
#include "screens/free_mode.h"
#include "screens/key_config.h"
#include "core/key_bindings.h"
#include "screens/menu_cursor.h"
#include "core/save_data.h"
#include "screens/tutorial.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"

MenuStateRecord MenuState;

namespace {

// Ended by an empty entry; the list is drawn up to it.
const char* const MainListEntries[] = {
    N_("ゲームスタート"), N_("フリーモード"), N_("ゲーム説明"), N_("キーコンフィグ"), N_("終了"), "",
};
constexpr int32_t MAIN_LIST_COUNT = sizeof MainListEntries / sizeof MainListEntries[0] - 1;

enum MainListEntry {
  ENTRY_START = 0,
  ENTRY_FREE_MODE,
  ENTRY_TUTORIAL,
  ENTRY_KEY_CONFIG,
  ENTRY_QUIT
};
enum MainListMode { MODE_LIST = 0, MODE_NEW_OR_LOAD = 1 };
enum MenuScreen { SCREEN_MAIN_LIST = 0, SCREEN_FREE_MODE = 1, SCREEN_KEY_CONFIG = 2 };

void DrawMenuText(int x, int y, const char* text) {
  ::DrawMenuText(x, y, text, White());
}

void StartNewGame() {
  progress.round = 0;
  progress.lives = 3;
  progress.clear_streak = 0;
  progress.miss_count = 0;
  scene = SCENE_PLAY;
}

void UpdateListMode() {
  UpdateCursor(MenuState.cursor, KEY_UP, KEY_DOWN, MAIN_LIST_COUNT);

  for (int i = 0; MainListEntries[i][0] != '\0'; ++i)
    DrawMenuText(140, 110 + 40 * i, GameText(MainListEntries[i]));
  DrawCursor(120, 110 + 40 * MenuState.cursor);

  if (ActionPressed(KEY_OK)) {
    switch (MenuState.cursor) {
      case ENTRY_START:
        progress.free_mode = 0;
        if (SaveDataExists()) {
          PlaySoundOnce(SND_CHOICE);
          MenuState.mode = MODE_NEW_OR_LOAD;
        } else {
          StartNewGame();
        }
        break;
      case ENTRY_FREE_MODE:
        PlaySoundOnce(SND_CHOICE);
        MenuState.screen = SCREEN_FREE_MODE;
        MenuState.initialised = 0;
        break;
      case ENTRY_TUTORIAL:
        PlaySoundOnce(SND_CHOICE);
        scene = SCENE_TUTORIAL;
        break;
      case ENTRY_KEY_CONFIG:
        PlaySoundOnce(SND_CHOICE);
        MenuState.screen = SCREEN_KEY_CONFIG;
        MenuState.initialised = 0;
        break;
      case ENTRY_QUIT:
        scene = SCENE_QUIT;
        break;
      default:
        break;
    }
  }
  // After OK on purpose: both in one frame go back to the title.
  if (ActionPressed(KEY_CANCEL)) scene = SCENE_TITLE;
}

void UpdateNewOrLoadPrompt() {
  const PromptStep step =
      UpdateYesNoPrompt(MenuState.choice, KEY_UP, KEY_DOWN, PROMPT_CANCEL_CLOSES);
  if (step.cancelled) MenuState.mode = MODE_LIST;
  // After Cancel on purpose: both in one frame still start the game.
  if (step.answered) {
    if (MenuState.choice == 1) {
      ReadSaveData();
      scene = SCENE_PLAY;
    } else {
      StartNewGame();
    }
  }

  DrawMenuText(140, 110, GameText("新しく始める"));
  DrawMenuText(140, 150, GameText("ロードする"));
  DrawCursor(120, 110 + 40 * MenuState.choice);
}

void UpdateMainList() {
  progress.free_mode = 0;
  progress.lives = 1;  // a free-mode round is played with one life
  DrawMenuPanel();
  if (MenuState.initialised == 0) {
    MenuState.cursor = 0;
    MenuState.choice = 0;
    MenuState.mode = MODE_LIST;
    MenuState.initialised = 1;
  }
  // One mode per frame: the prompt opened by OK first shows on the next frame.
  if (MenuState.mode == MODE_LIST) {
    UpdateListMode();
  } else {
    UpdateNewOrLoadPrompt();
  }
}

}  // namespace

void RunTitleScene() {
  const int music = SoundTable[SND_TITLE];
  KitRewindSound(music);
  int blink = 0;
  int frame_count = 0;

  while (FrameLoopGoes() && scene == SCENE_TITLE) {
    SampleKeyboard(HeldCounters);
    KitClearScreen();
    // Rewound above, so the music always starts from its beginning here.
    if (frame_count == 0) KitPlaySound(music, KIT_PLAY_LOOP, 0);
    ++frame_count;

    KitDrawImage(0, 0, ImageHandles.title, 1);
    ++blink;
    if (blink > 80) blink = 0;
    if (blink <= 40) {
      KitDrawText(180, 320, GameText("Prease Push Any Key"), White(), FontHandles.large, Black());
    }

    // Escape never leaves the title for the menu: it ends the program instead.
    if (FirstPressedKey(true) >= 0) {
      PlaySoundOnce(SND_CHOICE);
      KitStopSound(music);
      scene = SCENE_MENU;
    }
    KitFlip();
  }
}

void RunMenuScene() {
  MenuState.screen = SCREEN_MAIN_LIST;
  MenuState.initialised = 0;
  DecodeTutorialAhead();  // the tutorial is one choice away from here

  while (FrameLoopGoes() && scene == SCENE_MENU) {
    SampleKeyboard(HeldCounters);
    KitClearScreen();
    progress.free_mode = 0;
    KitDrawImage(0, 0, ImageHandles.title, 1);
    switch (MenuState.screen) {
      case SCREEN_MAIN_LIST:
        UpdateMainList();
        break;
      case SCREEN_FREE_MODE:
        UpdateFreeModeSelect();
        break;
      case SCREEN_KEY_CONFIG:
        UpdateMenuKeyConfig();
        break;
      default:
        break;
    }
    KitFlip();
  }
}
