#include "screens/pause_menu.h"

#include <cstdint>
#include <cstdio>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "screens/key_config.h"
#include "screens/menu_cursor.h"
#include "core/save_data.h"
#include "play/play_frame.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"

namespace {

// Ended by an empty entry; the list is drawn up to it.
const char* const PauseEntries[] = {
    N_("続ける"), N_("セーブ"), N_("メニューに戻る"), N_("キーコンフィグ"), N_("終了"), "",
};
constexpr int32_t PAUSE_COUNT = sizeof PauseEntries / sizeof PauseEntries[0] - 1;

enum PauseEntry {
  ENTRY_CONTINUE = 0,
  ENTRY_SAVE,
  ENTRY_BACK_TO_MENU,
  ENTRY_KEY_CONFIG,
  ENTRY_QUIT,
};

const char* const SaveFailedNotice = N_("セーブできませんでした");

// A warning tint, so the notice does not read as one more entry.
uint32_t NoticeColor() {
  return KitMakeColor(255, 112, 112);
}

void DrawPauseWindow(int cursor, bool save_failed) {
  DrawFramedBox(220, 168, 420, 200, KitMakeColor(50, 50, 255));
  DrawFramedBox(220, 200, 420, 370, KitMakeColor(0, 0, 0));
  char title[32];
  std::snprintf(title, sizeof title, GameText("ラウンド　%d"),
                static_cast<int>(progress.round) + 1);
  KitDrawTextDefault(250, 178, title, White());
  for (int i = 0; PauseEntries[i][0] != '\0'; ++i)
    KitDrawTextDefault(250, 210 + 30 * i, GameText(PauseEntries[i]), White());
  DrawCursor(230, 210 + 30 * cursor);
  if (save_failed) KitDrawTextDefault(230, 348, GameText(SaveFailedNotice), NoticeColor());
}

// How each sound was playing when the menu opened.
enum HeldSound : uint8_t { HELD_NONE = 0, HELD_ONCE = 1, HELD_LOOP = 2 };

// Stops every sound that is playing and notes which, and how, so that continuing can
// resume them.
void HoldSounds(uint8_t* held) {
  for (int slot = 0; slot < SOUND_COUNT; ++slot) {
    held[slot] = HELD_NONE;
    if (KitIsSoundPlaying(SoundTable[slot]) == 1) {
      held[slot] = KitIsSoundLooping(SoundTable[slot]) == 1 ? HELD_LOOP : HELD_ONCE;
      KitStopSound(SoundTable[slot]);
    }
  }
}

// Without rewinding: each sound goes on from where it stopped. A looping sound (the round
// music) loops on; restarted once, it would fall silent for the rest of the round.
void ResumeSounds(const uint8_t* held) {
  for (int slot = 0; slot < SOUND_COUNT; ++slot) {
    if (held[slot] == HELD_NONE) continue;
    KitPlaySound(SoundTable[slot], held[slot] == HELD_LOOP ? KIT_PLAY_LOOP : KIT_PLAY_ONCE, 0);
  }
}

void RunSavePrompt() {
  int32_t choice = 0;
  bool save_failed = false;
  while (FrameLoopGoes()) {
    KitClearScreen();
    SampleKeyboard(HeldCounters);
    if (FirstPressedKey(true) >= 0) save_failed = false;
    // No way back from here: Cancel does nothing.
    if (UpdateYesNoPrompt(choice, KEY_LEFT, KEY_RIGHT, PROMPT_CANCEL_IGNORED).answered) {
      // A failed "はい" keeps the prompt open with the notice, so the progress is never lost
      // without a word: the player may try again or answer "いいえ".
      if (choice == 1 || WriteSaveData()) {
        PlaySoundOnce(SND_CHOICE);
        return;
      }
      PlaySoundOnce(SND_CANCEL);
      save_failed = true;
    }
    DrawPlayFrame();
    DrawYesNoBox(200, 440, N_("ゲームを保存しますか？"), choice,
                 save_failed ? SaveFailedNotice : nullptr, NoticeColor());
    KitFlip();
  }
}

// A story game asks before it is left, unless this round is already saved.
void SavePromptIfNeeded() {
  if (progress.free_mode == 0 && progress.saved_in_round == 0) RunSavePrompt();
}

void RunPauseMenu() {
  int32_t cursor = ENTRY_CONTINUE;
  bool save_failed = false;  // the notice stays up until the next key press
  uint8_t held[SOUND_COUNT];
  HoldSounds(held);
  PlaySoundOnce(SND_OPTION);

  while (FrameLoopGoes()) {
    SampleKeyboard(HeldCounters);
    DrawPlayFrame();  // clears the screen first
    if (FirstPressedKey(true) >= 0) save_failed = false;

    UpdateCursor(cursor, KEY_UP, KEY_DOWN, PAUSE_COUNT);

    if (ActionPressed(KEY_CANCEL)) {
      ResumeSounds(held);
      return;
    }
    if (ActionPressed(KEY_OK)) {
      switch (cursor) {
        case ENTRY_CONTINUE:
          ResumeSounds(held);
          return;
        case ENTRY_SAVE:
          // Only a written file counts as saved: after a failure, leaving asks again.
          if (WriteSaveData()) {
            PlaySoundOnce(SND_CHOICE);
            progress.saved_in_round = 1;
          } else {
            PlaySoundOnce(SND_CANCEL);
            save_failed = true;
          }
          break;
        case ENTRY_BACK_TO_MENU:
          PlaySoundOnce(SND_CHOICE);
          SavePromptIfNeeded();
          scene = SCENE_MENU;
          return;
        case ENTRY_KEY_CONFIG:
          PlaySoundOnce(SND_CHOICE);
          RunPauseKeyConfig();
          // The window goes back over the round, not over the key configuration's panel.
          DrawPlayFrame();
          break;
        case ENTRY_QUIT:
          PlaySoundOnce(SND_CHOICE);
          SavePromptIfNeeded();
          scene = SCENE_QUIT;
          return;
        default:
          break;
      }
    }

    DrawPauseWindow(cursor, save_failed);
    KitFlip();
  }
}

}  // namespace

void CheckPause() {
  if (!ActionPressed(KEY_OPTION)) return;
  RunPauseMenu();
}
