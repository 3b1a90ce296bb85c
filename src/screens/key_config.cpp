// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/key_config.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "screens/menu_cursor.h"
#include "screens/title_menu.h"
#include "play/play_frame.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"

namespace {

constexpr int ROW_DEFAULTS = KEY_CONFIG_ROW_DEFAULTS;
constexpr int ROW_SAVE_AND_LEAVE = KEY_CONFIG_ROW_SAVE_AND_LEAVE;
constexpr int ROW_LAST = ROW_SAVE_AND_LEAVE;
constexpr int32_t ROW_COUNT = ROW_LAST + 1;
constexpr int MENU_GROUP_SIZE = 6;  // slots 0..5; the game keys are 6..14

constexpr int32_t MODE_SELECTING = KEY_CONFIG_SELECTING;
constexpr int32_t MODE_WAITING = KEY_CONFIG_WAITING;
constexpr int32_t MODE_SAVE_PROMPT = KEY_CONFIG_SAVE_PROMPT;

// How a waiting frame treats several fresh keys at once. The menu screen looks at every
// one (the last bound wins); the pause screen stops at the first it acts on.
enum ScanStyle { SCAN_ALL, SCAN_FIRST };

// What one frame of a key configuration shows, recorded by its update for its draw.
enum KeyConfigShown { SHOWN_NOTHING = -1 };
struct KeyConfigView {
  int32_t mode;  // the mode whose picture the frame shows, or SHOWN_NOTHING
  int32_t row;
  int32_t answer;
  bool name_shown;  // the waiting slot's name, blinking
};

// The keyboard's page and the pad's: the same rows, Left and Right turn from one to the other.
enum KeyConfigPage : int32_t { PAGE_KEYS = 0, PAGE_PAD = 1 };

// Everything the screen keeps besides row, mode and answer.
struct KeyConfigWork {
  uint8_t changed;  // a key or pad control was assigned since the screen opened
  int32_t blink;    // 0..80, the edited slot's name shows while at most 40
  int32_t page;
  int32_t snapshot[ACTION_COUNT];
  int32_t pad_snapshot[KIT_PAD_CONTROL_COUNT][GROUP_COUNT];
  int pointer_x, pointer_y;  // where the pointer was last frame
  KeyConfigView view;
};

// What the mouse did in one frame, and what it points at (-1: nothing).
struct PointerFrame {
  int row;
  int page;
  int answer;  // of the save prompt
  bool moved;
  bool left, right;  // clicked in this frame
};

// The menu screen's own fields; row, mode and answer live in MenuState.
KeyConfigWork menu_work;

// The pause menu's screen, with its row, mode and answer.
struct PauseKeyConfigRecord {
  int32_t row;
  int32_t mode;
  int32_t answer;
  KeyConfigWork work;
};
PauseKeyConfigRecord pause_config;

// Rows sit on the label lines, skipping the blank line after each group.
int RowY(int row) {
  const int gaps = row < MENU_GROUP_SIZE ? 0 : (row < ACTION_COUNT ? 1 : 2);
  return 50 + 20 * row + 20 * gaps;
}

// The slot's key on the keyboard page, the controls standing for it on the pad's.
void DrawKeyName(const KeyConfigWork& work, int slot, uint32_t color) {
  if (work.page == PAGE_PAD) {
    char names[64] = "";
    const int layout = KitPadLayoutUsedLast();
    const int group = GroupOfAction(slot);
    for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
      if (work.pad_snapshot[control][group] != slot) continue;
      const size_t used = std::strlen(names);
      std::snprintf(names + used, sizeof names - used, "%s%s", used ? "/" : "",
                    PadControlName(control, layout));
    }
    DrawMenuText(400, RowY(slot), names, color);
    return;
  }
  const int index = KeyNameIndex(work.snapshot[slot]);
  // A code the table does not name (only a hand-edited file can bind one) shows nothing.
  if (index < 0 || index >= KEY_NAME_COUNT) return;
  DrawMenuText(400, RowY(slot), KeyNameTable[index], color);
}

constexpr int HEADER_Y = 26;
constexpr int HINT_Y = 434;

// Which page is up, and how to turn to the other one (or, while waiting for a pad control,
// what to press), in the names of the device used last.
void DrawPageLines(const KeyConfigWork& work, bool waiting) {
  const uint32_t dim = KitMakeColor(128, 128, 128);
  DrawMenuText(140, HEADER_Y, GameText("キーボード"), work.page == PAGE_KEYS ? White() : dim);
  DrawMenuText(280, HEADER_Y, GameText("パッド"), work.page == PAGE_PAD ? White() : dim);
  char hint[160];
  if (waiting && work.page == PAGE_PAD) {
    std::snprintf(hint, sizeof hint, "%s",
                  GameText("パッドのボタンを押してください（キーで中止）"));
  } else if (waiting) {
    return;
  } else {
    std::snprintf(hint, sizeof hint, GameText("%s%s：キーボード／パッド"),
                  ActionControlName(KEY_LEFT), ActionControlName(KEY_RIGHT));
  }
  DrawMenuText(140, HINT_Y, hint, White());
}

// The labels and the names of the bound keys; `editing` leaves that slot's name out.
void DrawRows(const KeyConfigWork& work, int editing) {
  for (int e = 0; KeyConfigLabels[e][0] != '\0'; ++e)
    DrawMenuText(140, 50 + 20 * e, GameText(KeyConfigLabels[e]), White());
  for (int slot = 0; slot < ACTION_COUNT; ++slot) {
    if (slot != editing) DrawKeyName(work, slot, White());
  }
  DrawPageLines(work, editing >= 0);
}

// Opens on the page of the device used last. A pointer resting where it was does not move
// the cursor; only a move or a click does.
void OpenKeyConfig(int32_t& row, int32_t& mode, int32_t& answer, KeyConfigWork& work) {
  row = 0;
  mode = MODE_SELECTING;
  answer = 0;
  work.changed = 0;
  work.blink = 0;
  work.page = KitPadUsedLast() ? PAGE_PAD : PAGE_KEYS;
  KitReadMousePosition(&work.pointer_x, &work.pointer_y);
}

// The save prompt's answers as DrawYesNoBox places them in a box from x 220.
constexpr int ANSWER_LEFT = 240;
constexpr int ANSWER_WIDTH = 100;
constexpr int ANSWER_TOP = 225;
constexpr int ANSWER_BOTTOM = 250;

// The mouse is sampled once a frame by the screen holding the configuration.
PointerFrame ReadPointer(KeyConfigWork& work) {
  int x = 0, y = 0;
  KitReadMousePosition(&x, &y);
  PointerFrame p{-1,
                 -1,
                 -1,
                 x != work.pointer_x || y != work.pointer_y,
                 MouseCounters.left == 1,
                 MouseCounters.right == 1};
  work.pointer_x = x;
  work.pointer_y = y;
  for (int row = 0; row < ROW_COUNT; ++row) {
    if (x >= 110 && x < 570 && y >= RowY(row) - 2 && y < RowY(row) + 18) p.row = row;
  }
  if (y >= HEADER_Y - 4 && y < HEADER_Y + 18) {
    if (x >= 130 && x < 270) p.page = PAGE_KEYS;
    if (x >= 270 && x < 400) p.page = PAGE_PAD;
  }
  if (y >= ANSWER_TOP && y < ANSWER_BOTTOM && x >= ANSWER_LEFT &&
      x < ANSWER_LEFT + 2 * ANSWER_WIDTH) {
    p.answer = (x - ANSWER_LEFT) / ANSWER_WIDTH;
  }
  return p;
}

void SaveBindings() {
  SaveKeyBindings();
  SavePadBindings();
}

// Returns true when the screen is left.
bool UpdateSelecting(int32_t& row, int32_t& mode, KeyConfigWork& work, const PointerFrame& p) {
  bool leave = false;
  UpdateCursor(row, KEY_UP, KEY_DOWN, ROW_COUNT);
  // Two pages: each of Left and Right turns to the other one; a click on a page's name
  // turns to it.
  for (int slot : {KEY_LEFT, KEY_RIGHT}) {
    if (!ActionPressed(slot)) continue;
    PlaySoundOnce(SND_CURSOR);
    work.page = work.page == PAGE_PAD ? PAGE_KEYS : PAGE_PAD;
  }
  if (p.left && p.page >= 0 && p.page != work.page) {
    PlaySoundOnce(SND_CURSOR);
    work.page = p.page;
  }
  // The pointer moved onto a row, or clicked it, brings the cursor there.
  if ((p.moved || p.left) && p.row >= 0 && p.row != row) {
    if (!p.left) PlaySoundOnce(SND_CURSOR);
    row = p.row;
  }
  work.view = {MODE_SELECTING, row, 0, false};

  if (ActionPressed(KEY_CANCEL) || p.right) {
    PlaySoundOnce(SND_CANCEL);
    if (work.changed == 1) {
      mode = MODE_SAVE_PROMPT;  // the answer is still "はい" from the opening
    } else {
      leave = true;
    }
  }
  if (ActionPressed(KEY_OK) || (p.left && p.row >= 0)) {
    PlaySoundOnce(SND_CHOICE);
    if (row == ROW_DEFAULTS && work.page == PAGE_PAD) {
      std::memcpy(PadBindings, DefaultPadBindings, sizeof PadBindings);
    } else if (row == ROW_DEFAULTS) {
      // Not counted as a change: restoring alone leaves without asking.
      for (int i = 0; i < ACTION_COUNT; ++i) KeyBindings[i] = DefaultBindings[i];
    } else if (row == ROW_SAVE_AND_LEAVE) {
      SaveBindings();
      leave = true;
    } else {
      work.blink = 0;
      mode = MODE_WAITING;
    }
  }
  return leave;
}

// Whether `code` is already bound to another slot of the row's group.
bool BoundInGroup(int32_t code, int row, const KeyConfigWork& work, int* hits) {
  const int first = row < MENU_GROUP_SIZE ? 0 : MENU_GROUP_SIZE;
  const int last = row < MENU_GROUP_SIZE ? MENU_GROUP_SIZE - 1 : ACTION_COUNT - 1;
  *hits = 0;
  for (int slot = first; slot <= last; ++slot) {
    if (slot != row && work.snapshot[slot] == code) ++*hits;
  }
  return *hits > 0;
}

void ScanForKey(int row, int32_t& mode, KeyConfigWork& work, ScanStyle style) {
  bool accept = true;
  // The pads' own codes say which control went down; its key comes with it.
  for (int code = 0; code < PAD_CONTROL_FIRST_CODE; ++code) {
    if (!KeyPressed(code)) continue;
    if (KeyNameIndex(code) == KEY_NAME_UNBINDABLE) {
      PlaySoundOnce(SND_CANCEL);
      mode = MODE_SELECTING;
      if (style == SCAN_FIRST) return;
      continue;
    }
    int hits = 0;
    if (BoundInGroup(code, row, work, &hits)) {
      for (int i = 0; i < hits; ++i) PlaySoundOnce(SND_CANCEL);
      accept = false;
    }
    if (accept) {
      PlaySoundOnce(SND_CHOICE);
      KeyBindings[row] = code;
      work.changed = 1;
      mode = MODE_SELECTING;
      if (style == SCAN_FIRST) return;
    }
  }
}

// The pad page's wait: the first control pressed takes the action (the two variants alike);
// a key instead gives up, as the keyboard has nothing to bind here.
void ScanForPadControl(int row, int32_t& mode, KeyConfigWork& work) {
  const int control = PadControlPressed();
  if (control >= 0) {
    PlaySoundOnce(SND_CHOICE);
    BindPadControl(control, row);
    work.changed = 1;
    mode = MODE_SELECTING;
    return;
  }
  for (int code = 0; code < PAD_CONTROL_FIRST_CODE; ++code) {
    if (code == KIT_KEY_ESCAPE || !KeyPressed(code)) continue;
    PlaySoundOnce(SND_CANCEL);
    mode = MODE_SELECTING;
    return;
  }
}

void UpdateWaiting(int row, int32_t& mode, KeyConfigWork& work, ScanStyle style,
                   const PointerFrame& p) {
  if (p.right) {
    // The mouse has nothing to bind: its Cancel gives up the wait.
    PlaySoundOnce(SND_CANCEL);
    mode = MODE_SELECTING;
  } else if (work.page == PAGE_PAD) {
    ScanForPadControl(row, mode, work);
  } else {
    ScanForKey(row, mode, work, style);
  }
  // Shown from the snapshot: a key bound just now shows from the next frame on.
  work.view = {MODE_WAITING, row, 0, work.blink <= 40};
  ++work.blink;
  if (work.blink > 80) work.blink = 0;
}

// Returns true when the screen is left.
bool UpdateSavePrompt(int32_t& answer, KeyConfigWork& work, const PointerFrame& p) {
  bool leave = false;
  bool clicked = false;
  if ((p.moved || p.left) && p.answer >= 0) {
    if (p.answer != answer && !p.left) PlaySoundOnce(SND_CURSOR);
    answer = p.answer;
    clicked = p.left;
  }
  // Cancel does nothing here (nor does a right click); the bindings stay in effect either way.
  if (clicked || UpdateYesNoPrompt(answer, KEY_LEFT, KEY_RIGHT, PROMPT_CANCEL_IGNORED).answered) {
    if (answer == 0) {
      PlaySoundOnce(SND_CHOICE);
      SaveBindings();
    } else {
      PlaySoundOnce(SND_CANCEL);
    }
    leave = true;
  }
  work.view = {MODE_SAVE_PROMPT, 0, answer, false};
  return leave;
}

// One frame's input in the current mode. Returns true when the screen is left.
bool StepKeyConfig(int32_t& row, int32_t& mode, int32_t& answer, KeyConfigWork& work,
                   ScanStyle style) {
  work.view.mode = SHOWN_NOTHING;
  const PointerFrame pointer = ReadPointer(work);
  // A row out of range (never set by this screen) would index past the bindings.
  if (row < 0 || row > ROW_LAST) row = 0;
  switch (mode) {
    case MODE_SELECTING:
      return UpdateSelecting(row, mode, work, pointer);
    case MODE_WAITING:
      if (row < ACTION_COUNT) {
        UpdateWaiting(row, mode, work, style, pointer);
      } else {
        mode = MODE_SELECTING;
      }
      return false;
    case MODE_SAVE_PROMPT:
      return UpdateSavePrompt(answer, work, pointer);
    default:
      mode = MODE_SELECTING;
      return false;
  }
}

void DrawKeyConfig(const KeyConfigWork& work) {
  const KeyConfigView& view = work.view;
  switch (view.mode) {
    case MODE_SELECTING:
      DrawRows(work, -1);
      DrawCursor(110, RowY(view.row));
      break;
    case MODE_WAITING:
      DrawRows(work, view.row);
      if (view.name_shown) DrawKeyName(work, view.row, KitMakeColor(0, 255, 0));
      break;
    case MODE_SAVE_PROMPT:
      DrawRows(work, -1);
      DrawYesNoBox(220, 420, N_("セーブしますか？"), view.answer, nullptr, White());
      break;
    default:
      break;
  }
}

void TakeSnapshot(KeyConfigWork& work) {
  for (int i = 0; i < ACTION_COUNT; ++i) work.snapshot[i] = KeyBindings[i];
  std::memcpy(work.pad_snapshot, PadBindings, sizeof work.pad_snapshot);
}

}  // namespace

void UpdateMenuKeyConfig() {
  if (MenuState.initialised == 0) {
    OpenKeyConfig(MenuState.cursor, MenuState.mode, MenuState.choice, menu_work);
    MenuState.initialised = 1;
  }
  TakeSnapshot(menu_work);
  MenuView.screen = MENU_SCREEN_KEY_CONFIG;
  if (StepKeyConfig(MenuState.cursor, MenuState.mode, MenuState.choice, menu_work, SCAN_ALL)) {
    // Back to the main list, which starts over on its first entry.
    MenuState.screen = MENU_SCREEN_MAIN_LIST;
    MenuState.initialised = 0;
  }
}

// The title logo's lowest rows would peek out above the panel: plain sky from the title
// picture's left edge goes over them.
constexpr int LOGO_SLIVER_TOP = 11;
constexpr int LOGO_SLIVER_BOTTOM = 20;  // the panel's top
constexpr int SKY_STRIP_WIDTH = 128;    // left of the logo, the same sky in every column

void DrawMenuKeyConfig() {
  for (int x = SKY_STRIP_WIDTH; x < KIT_SCREEN_WIDTH - SKY_STRIP_WIDTH / 2; x += SKY_STRIP_WIDTH) {
    KitDrawImageRect(x, LOGO_SLIVER_TOP, 0, LOGO_SLIVER_TOP, SKY_STRIP_WIDTH,
                     LOGO_SLIVER_BOTTOM - LOGO_SLIVER_TOP, ImageHandles.title, 0, 0);
  }
  KitDrawImageRect(90, 20, 0, 0, 480, 440, ImageHandles.config, 1, 0);
  DrawKeyConfig(menu_work);
}

void OpenPauseKeyConfig() {
  pause_config.work = KeyConfigWork{};
  OpenKeyConfig(pause_config.row, pause_config.mode, pause_config.answer, pause_config.work);
}

bool UpdatePauseKeyConfig() {
  SampleKeyboard(HeldCounters);
  SampleMouse();
  TakeSnapshot(pause_config.work);
  return StepKeyConfig(pause_config.row, pause_config.mode, pause_config.answer, pause_config.work,
                       SCAN_FIRST);
}

void DrawPauseKeyConfig() {
  DrawPlayFrame();  // clears the screen first
  DrawFramedBox(90, 20, 570, 460, Black());
  DrawKeyConfig(pause_config.work);
}
