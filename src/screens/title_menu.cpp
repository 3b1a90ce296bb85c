// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/title_menu.h"

#include "core/assets.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/save_data.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "platform/kit.h"
#include "screens/free_mode.h"
#include "screens/key_config.h"
#include "screens/menu_cursor.h"
#include "screens/options.h"
#include "screens/pack_choice.h"

MenuStateRecord MenuState;
MenuViewRecord MenuView;

namespace {

// The title's own frame counters; the music starts on its first frame.
struct TitleRecord {
  int32_t blink;
  int32_t frame_count;
  bool prompt_shown;
};
TitleRecord title;

// Where the pointer was last frame: only a move points at an entry.
int pointer_x = -1, pointer_y = -1;
// Frames after Alt+Enter in which the pointer does not point: the window changed under it,
// which is no move of the player's. The window mode as last seen.
constexpr int32_t POINTER_SETTLE_FRAMES = 30;
int32_t pointer_settling = 0;
int pointer_windowed = -1;

// The row of a list at `top`, `count` rows `pitch` apart, under the pointer; -1 for none.
// On a move the cursor follows it; a left click there chooses it.
int PointedRow(int top, int pitch, int count) {
  int x = 0, y = 0;
  KitReadMousePosition(&x, &y);
  if (KitIsWindowed() != pointer_windowed) {
    if (pointer_windowed >= 0) pointer_settling = POINTER_SETTLE_FRAMES;
    pointer_windowed = KitIsWindowed();
  }
  const bool moved = (x != pointer_x || y != pointer_y) && pointer_settling == 0;
  if (pointer_settling > 0) --pointer_settling;
  pointer_x = x;
  pointer_y = y;
  if (x < 100 || x >= 540 || y < top - 10) return -1;
  const int row = (y - (top - 10)) / pitch;
  if (row >= count || (!moved && MouseCounters.left != 1)) return -1;
  return row;
}

// Moves the cursor to the pointed row (with the cursor sound); true when it was clicked.
bool FollowPointer(int32_t& cursor, int top, int pitch, int count) {
  const int row = PointedRow(top, pitch, count);
  if (row < 0) return false;
  if (row != cursor) PlaySoundOnce(SND_CURSOR);
  cursor = row;
  return MouseCounters.left == 1;
}

void ChooseStart() {
  progress.free_mode = 0;
  if (PacksToChoose()) {
    OpenPackChoice(PACK_FOR_START);
    return;
  }
  if (SaveDataExists()) {
    PlaySoundOnce(SND_CHOICE);
    MenuState.mode = MAIN_MODE_NEW_OR_LOAD;
  } else {
    StartNewStory();
  }
}

void OpenSubScreen(int32_t screen) {
  PlaySoundOnce(SND_CHOICE);
  MenuState.screen = screen;
  MenuState.initialised = 0;
}

void ChooseFreeMode() {
  if (PacksToChoose()) {
    OpenPackChoice(PACK_FOR_FREE_MODE);
    return;
  }
  OpenSubScreen(MENU_SCREEN_FREE_MODE);
}

void ChooseTutorial() {
  PlaySoundOnce(SND_CHOICE);
  scene = SCENE_TUTORIAL;
}

void ChooseKeyConfig() {
  OpenSubScreen(MENU_SCREEN_KEY_CONFIG);
}

void ChooseEditor() {
  PlaySoundOnce(SND_CHOICE);
  scene = SCENE_EDITOR;
}

void ChooseOptions() {
  OpenSubScreen(MENU_SCREEN_OPTIONS);
  OpenOptions();
}

void ChooseQuit() {
  scene = SCENE_QUIT;
}

struct MenuItem {
  const char* label;  // a source text, drawn through GameText
  void (*choose)();
};

// In MainListEntry order.
const MenuItem MainListItems[MAIN_ENTRY_COUNT] = {
    {N_("ゲームスタート"), ChooseStart},
    {N_("フリーモード"), ChooseFreeMode},
    {N_("ゲーム説明"), ChooseTutorial},
    {N_("キーコンフィグ"), ChooseKeyConfig},
    {N_("ステージエディット"), ChooseEditor},
    {N_("設定"), ChooseOptions},
    {N_("終了"), ChooseQuit},
};

void UpdateListMode() {
  UpdateCursor(MenuState.cursor, KEY_UP, KEY_DOWN, MAIN_ENTRY_COUNT);
  const bool clicked = FollowPointer(MenuState.cursor, 110, 40, MAIN_ENTRY_COUNT);
  MenuView = {MENU_SCREEN_MAIN_LIST, MAIN_MODE_LIST, MenuState.cursor, 0};
  if ((ActionPressed(KEY_OK) || clicked) && MenuState.cursor >= 0 &&
      MenuState.cursor < MAIN_ENTRY_COUNT) {
    MainListItems[MenuState.cursor].choose();
  }
  // After OK on purpose: both in one frame go back to the title.
  if (ActionPressed(KEY_CANCEL)) scene = SCENE_TITLE;
}

void UpdateNewOrLoadPrompt() {
  PromptStep step = UpdateYesNoPrompt(MenuState.choice, KEY_UP, KEY_DOWN, PROMPT_CANCEL_CLOSES);
  if (FollowPointer(MenuState.choice, 110, 40, 2)) step.answered = true;
  MenuView = {MENU_SCREEN_MAIN_LIST, MAIN_MODE_NEW_OR_LOAD, 0, MenuState.choice};
  if (step.cancelled) MenuState.mode = MAIN_MODE_LIST;
  // After Cancel on purpose: both in one frame still start the game.
  if (step.answered) {
    if (MenuState.choice == 1) {
      ReadSaveData();
      scene = SCENE_PLAY;
    } else {
      StartNewStory();
    }
  }
}

void UpdateMainList() {
  progress.free_mode = 0;
  progress.lives = 1;  // a free-mode round is played with one life
  if (MenuState.initialised == 0) {
    MenuState.cursor = 0;
    MenuState.choice = 0;
    MenuState.mode = MAIN_MODE_LIST;
    MenuState.initialised = 1;
    // A pointer resting over the list does not move the cursor until it moves.
    KitReadMousePosition(&pointer_x, &pointer_y);
  }
  // One mode per frame: the prompt opened by OK first shows on the next frame.
  if (MenuState.mode == MAIN_MODE_LIST) {
    UpdateListMode();
  } else {
    UpdateNewOrLoadPrompt();
  }
}

void DrawMainList() {
  DrawMenuPanel();
  if (MenuView.mode == MAIN_MODE_LIST) {
    for (int i = 0; i < MAIN_ENTRY_COUNT; ++i)
      DrawMenuText(140, 110 + 40 * i, GameText(MainListItems[i].label), White());
    DrawCursor(120, 110 + 40 * MenuView.cursor);
  } else {
    DrawMenuText(140, 110, GameText("新しく始める"), White());
    DrawMenuText(140, 150, GameText("ロードする"), White());
    DrawCursor(120, 110 + 40 * MenuView.choice);
  }
}

}  // namespace

void StartNewStory() {
  progress.round = 0;
  progress.lives = 3;
  progress.clear_streak = 0;
  progress.miss_count = 0;
  scene = SCENE_PLAY;
}

void EnterTitleScene() {
  // Rewound here, so the music always starts from its beginning on the first frame.
  KitRewindSound(SoundTable[SND_TITLE]);
  title = TitleRecord{};
}

bool UpdateTitleScene() {
  SampleKeyboard(HeldCounters);
  SampleMouse();
  const int music = SoundTable[SND_TITLE];
  if (title.frame_count == 0) KitPlaySound(music, KIT_PLAY_LOOP, 0);
  ++title.frame_count;
  ++title.blink;
  if (title.blink > 80) title.blink = 0;
  title.prompt_shown = title.blink <= 40;
  // Escape never leaves the title for the menu: it ends the program instead.
  if (FirstPressedKey(true) >= 0 || MouseCounters.left == 1) {
    PlaySoundOnce(SND_CHOICE);
    KitStopSound(music);
    scene = SCENE_MENU;
  }
  return true;
}

void DrawTitleScene() {
  KitClearScreen();
  KitDrawImage(0, 0, ImageHandles.title, 1);
  if (title.prompt_shown) {
    // Centred on the title's banner (which is centred on the screen), whatever its length.
    const char* prompt = KeyPromptText();
    KitDrawText(CentredTextX(prompt, FontHandles.large), 320, prompt, White(), FontHandles.large,
                Black());
  }
}

void EnterMenuScene() {
  MenuState.screen = MENU_SCREEN_MAIN_LIST;
  MenuState.initialised = 0;
}

bool UpdateMenuScene() {
  SampleKeyboard(HeldCounters);
  SampleMouse();
  progress.free_mode = 0;
  switch (MenuState.screen) {
    case MENU_SCREEN_MAIN_LIST:
      UpdateMainList();
      break;
    case MENU_SCREEN_FREE_MODE:
      UpdateFreeModeSelect();
      break;
    case MENU_SCREEN_KEY_CONFIG:
      UpdateMenuKeyConfig();
      break;
    case MENU_SCREEN_PACK_CHOICE:
      UpdatePackChoice();
      break;
    case MENU_SCREEN_OPTIONS:
      MenuView.screen = MENU_SCREEN_OPTIONS;
      if (UpdateOptions()) {
        MenuState.screen = MENU_SCREEN_MAIN_LIST;
        MenuState.initialised = 0;
      }
      break;
    default:
      MenuView.screen = -1;  // nothing but the title picture
      break;
  }
  return true;
}

void DrawMenuScene() {
  KitClearScreen();
  KitDrawImage(0, 0, ImageHandles.title, 1);
  switch (MenuView.screen) {
    case MENU_SCREEN_MAIN_LIST:
      DrawMainList();
      break;
    case MENU_SCREEN_FREE_MODE:
      DrawFreeModeSelect();
      break;
    case MENU_SCREEN_KEY_CONFIG:
      DrawMenuKeyConfig();
      break;
    case MENU_SCREEN_PACK_CHOICE:
      DrawPackChoice();
      break;
    case MENU_SCREEN_OPTIONS:
      DrawOptions(false);
      break;
    default:
      break;
  }
}
