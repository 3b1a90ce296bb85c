// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/pause_menu.h"

#include <cstdint>
#include <cstdio>

#include "core/assets.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/save_data.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "platform/kit.h"
#include "play/play_frame.h"
#include "screens/key_config.h"
#include "screens/menu_cursor.h"
#include "screens/options.h"

namespace {

struct PauseItem {
  const char* label;  // a source text, drawn through GameText
  // What OK on the entry does; false when the menu closes with it.
  bool (*choose)();
};

const char* const SaveFailedNotice = N_("セーブできませんでした");

// A warning tint, so the notice does not read as one more entry.
uint32_t NoticeColor() {
  return KitMakeColor(255, 112, 112);
}

// How each sound was playing when the menu opened.
enum HeldSound : uint8_t { HELD_NONE = 0, HELD_ONCE = 1, HELD_LOOP = 2 };

enum PauseMode : int32_t { MODE_MENU, MODE_SAVE_PROMPT, MODE_KEY_CONFIG, MODE_OPTIONS };

// One piece of a frame's picture, in the order the frame draws them.
enum PauseDrawStep : uint8_t {
  STEP_PLAY_FRAME,
  STEP_CLEAR,
  STEP_PAUSE_WINDOW,
  STEP_SAVE_PROMPT,
  STEP_KEY_CONFIG,
  STEP_OPTIONS,
};
constexpr int MAX_DRAW_STEPS = 8;

// Written by this file only.
struct PauseRecord {
  int32_t mode;
  int32_t cursor;
  bool save_failed;  // the notice stays up until the next key press
  uint8_t held[SOUND_COUNT];
  // The save prompt asked before leaving, and the scene it leaves for once answered.
  int32_t prompt_choice;
  bool prompt_failed;
  uint32_t prompt_leaves_for;
  uint8_t steps[MAX_DRAW_STEPS];
  int step_count;
};
PauseRecord pause;

void AddStep(PauseDrawStep step) {
  if (pause.step_count < MAX_DRAW_STEPS) pause.steps[pause.step_count++] = step;
}

// Stops every sound that is playing and notes which, and how, so that continuing can
// resume them.
void HoldSounds() {
  for (int slot = 0; slot < SOUND_COUNT; ++slot) {
    pause.held[slot] = HELD_NONE;
    if (KitIsSoundPlaying(SoundTable[slot]) == 1) {
      pause.held[slot] = KitIsSoundLooping(SoundTable[slot]) == 1 ? HELD_LOOP : HELD_ONCE;
      KitStopSound(SoundTable[slot]);
    }
  }
}

// Without rewinding: each sound goes on from where it stopped. A looping sound (the round
// music) loops on; restarted once, it would fall silent for the rest of the round.
void ResumeSounds() {
  for (int slot = 0; slot < SOUND_COUNT; ++slot) {
    if (pause.held[slot] == HELD_NONE) continue;
    KitPlaySound(SoundTable[slot], pause.held[slot] == HELD_LOOP ? KIT_PLAY_LOOP : KIT_PLAY_ONCE,
                 0);
  }
}

// One frame of the save prompt. false once it is answered: the menu closes, leaving for the
// scene it was asked for.
bool UpdateSavePrompt() {
  AddStep(STEP_CLEAR);
  SampleKeyboard(HeldCounters);
  if (FirstPressedKey(true) >= 0) pause.prompt_failed = false;
  // No way back from here: Cancel does nothing.
  if (UpdateYesNoPrompt(pause.prompt_choice, KEY_LEFT, KEY_RIGHT, PROMPT_CANCEL_IGNORED).answered) {
    // A failed "はい" keeps the prompt open with the notice, so the progress is never lost
    // without a word: the player may try again or answer "いいえ".
    if (pause.prompt_choice == 1 || WriteSaveData()) {
      PlaySoundOnce(SND_CHOICE);
      scene = pause.prompt_leaves_for;
      return false;
    }
    PlaySoundOnce(SND_CANCEL);
    pause.prompt_failed = true;
  }
  AddStep(STEP_PLAY_FRAME);
  AddStep(STEP_SAVE_PROMPT);
  return true;
}

// A story game asks before it is left, unless this round is already saved.
bool LeaveFor(uint32_t next_scene) {
  PlaySoundOnce(SND_CHOICE);
  if (editor_trial) next_scene = SCENE_EDITOR;  // a tried stage goes back to its editor
  if (progress.free_mode == 0 && progress.saved_in_round == 0) {
    pause.mode = MODE_SAVE_PROMPT;
    pause.prompt_choice = 0;
    pause.prompt_failed = false;
    pause.prompt_leaves_for = next_scene;
    return UpdateSavePrompt();
  }
  scene = next_scene;
  return false;
}

bool ChooseContinue() {
  ResumeSounds();
  return false;
}

bool ChooseSave() {
  // Only a written file counts as saved: after a failure, leaving asks again.
  if (WriteSaveData()) {
    PlaySoundOnce(SND_CHOICE);
    progress.saved_in_round = 1;
  } else {
    PlaySoundOnce(SND_CANCEL);
    pause.save_failed = true;
  }
  AddStep(STEP_PAUSE_WINDOW);
  return true;
}

bool ChooseBackToMenu() {
  return LeaveFor(SCENE_MENU);
}

bool UpdateKeyConfig();

bool ChooseKeyConfig() {
  PlaySoundOnce(SND_CHOICE);
  OpenPauseKeyConfig();
  pause.mode = MODE_KEY_CONFIG;
  return UpdateKeyConfig();
}

bool UpdateOptionsMode() {
  SampleKeyboard(HeldCounters);
  SampleMouse();
  AddStep(STEP_PLAY_FRAME);
  if (UpdateOptions()) {
    pause.mode = MODE_MENU;
    AddStep(STEP_PAUSE_WINDOW);
  } else {
    AddStep(STEP_OPTIONS);
  }
  return true;
}

bool ChooseOptions() {
  PlaySoundOnce(SND_CHOICE);
  OpenOptions();
  pause.mode = MODE_OPTIONS;
  // The options' first frame is the next one: OK, still down, must not change a value.
  AddStep(STEP_OPTIONS);
  return true;
}

bool ChooseQuit() {
  return LeaveFor(SCENE_QUIT);
}

// In PauseEntry order.
const PauseItem PauseItems[PAUSE_ENTRY_COUNT] = {
    {N_("続ける"), ChooseContinue},
    {N_("セーブ"), ChooseSave},
    {N_("メニューに戻る"), ChooseBackToMenu},
    {N_("キーコンフィグ"), ChooseKeyConfig},
    {N_("設定"), ChooseOptions},
    {N_("終了"), ChooseQuit},
};

bool UpdateKeyConfig() {
  AddStep(STEP_KEY_CONFIG);
  if (UpdatePauseKeyConfig()) {
    // The window comes back over the round, in the frame the configuration is left.
    pause.mode = MODE_MENU;
    AddStep(STEP_PLAY_FRAME);
    AddStep(STEP_PAUSE_WINDOW);
  }
  return true;
}

bool UpdateMenu() {
  SampleKeyboard(HeldCounters);
  AddStep(STEP_PLAY_FRAME);
  if (FirstPressedKey(true) >= 0) pause.save_failed = false;

  UpdateCursor(pause.cursor, KEY_UP, KEY_DOWN, PAUSE_ENTRY_COUNT);

  if (ActionPressed(KEY_CANCEL)) {
    ResumeSounds();
    return false;
  }
  if (ActionPressed(KEY_OK) && pause.cursor >= 0 && pause.cursor < PAUSE_ENTRY_COUNT) {
    return PauseItems[pause.cursor].choose();
  }
  AddStep(STEP_PAUSE_WINDOW);
  return true;
}

void DrawPauseWindow() {
  DrawFramedBox(220, 168, 420, 200, KitMakeColor(50, 50, 255));
  DrawFramedBox(220, 200, 420, 400, KitMakeColor(0, 0, 0));
  char title[32];
  std::snprintf(title, sizeof title, GameText("ラウンド　%d"),
                static_cast<int>(progress.round) + 1);
  KitDrawTextDefault(250, 178, title, White());
  for (int i = 0; i < PAUSE_ENTRY_COUNT; ++i)
    KitDrawTextDefault(250, 210 + 30 * i, GameText(PauseItems[i].label), White());
  DrawCursor(230, 210 + 30 * pause.cursor);
  if (pause.save_failed) KitDrawTextDefault(230, 378, GameText(SaveFailedNotice), NoticeColor());
}

}  // namespace

void OpenPauseMenu() {
  pause.mode = MODE_MENU;
  pause.cursor = PAUSE_ENTRY_CONTINUE;
  pause.save_failed = false;
  pause.step_count = 0;
  HoldSounds();
  PlaySoundOnce(SND_OPTION);
}

void OpenPauseMenuAtKeyConfig() {
  pause = PauseRecord{};
  pause.mode = MODE_KEY_CONFIG;
  OpenPauseKeyConfig();
}

bool PauseKeyConfigOpen() {
  return pause.mode == MODE_KEY_CONFIG;
}

bool UpdatePauseMenu() {
  switch (pause.mode) {
    case MODE_SAVE_PROMPT:
      return UpdateSavePrompt();
    case MODE_KEY_CONFIG:
      return UpdateKeyConfig();
    case MODE_OPTIONS:
      return UpdateOptionsMode();
    default:
      return UpdateMenu();
  }
}

void DrawPauseMenu() {
  for (int i = 0; i < pause.step_count; ++i) {
    switch (pause.steps[i]) {
      case STEP_PLAY_FRAME:
        DrawPlayFrame();  // clears the screen first
        break;
      case STEP_CLEAR:
        KitClearScreen();
        break;
      case STEP_PAUSE_WINDOW:
        DrawPauseWindow();
        break;
      case STEP_SAVE_PROMPT:
        DrawYesNoBox(200, 440, N_("ゲームを保存しますか？"), pause.prompt_choice,
                     pause.prompt_failed ? SaveFailedNotice : nullptr, NoticeColor());
        break;
      case STEP_KEY_CONFIG:
        DrawPauseKeyConfig();
        break;
      case STEP_OPTIONS:
        DrawOptions(true);
        break;
      default:
        break;
    }
  }
  pause.step_count = 0;
}
