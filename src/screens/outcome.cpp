// SPDX-License-Identifier: GPL-3.0-or-later
// The screens after a round: the miss, a round cleared, all rounds cleared, game over.
#include "screens/outcome.h"

#include <cstdint>
#include <cstdio>

#include "play/enemies.h"
#include "play/map_draw.h"
#include "platform/kit.h"
#include "play/player.h"
#include "play/play_frame.h"
#include "core/assets.h"
#include "core/settings.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "world/stage_packs.h"
#include "play/run_timer.h"
#include "screens/run_records.h"

// The project's version, given by the build (src/CMakeLists.txt).
#ifndef ZELVANE_VERSION
#error "ZELVANE_VERSION is not defined"
#endif

namespace {

constexpr int32_t MISS_KEY_DELAY = 60;  // frames before the miss screen takes a key
constexpr int MISS_PROMPT_Y = 372;      // under the give-up and time-over banners
constexpr int MISS_HINT_Y = 402;
constexpr int OUTCOME_PROMPT_Y = 310;
constexpr int TIMES_Y = 360;  // the times under the prompt
constexpr int TIMES_STEP = 26;
constexpr int32_t BLINK_SHOWN = 40;   // "Prease Push Any Key" while the counter is below
constexpr int32_t BLINK_PERIOD = 80;  // and the counter restarts once above
constexpr int32_t PERFECT_KEY_FRAME = 180;
constexpr int32_t PERFECT_SHOWN = 220;
constexpr int32_t PERFECT_PERIOD = 260;

// The version, small in the lower left corner of the all clear screen: the one screen a
// player may photograph to show which release they finished.
constexpr int VERSION_X = 8;
constexpr int VERSION_Y = 458;

constexpr int BANNER_WIDTH = 1120;
constexpr int BANNER_HEIGHT = 240;
constexpr int BANNER_Y = 120;
constexpr int GIVE_UP_BAND = 0;
constexpr int TIME_OVER_BAND = 240;

// Written by this file only: the counters of whichever outcome screen is up.
struct OutcomeRecord {
  int32_t frame;  // frames since the screen opened (the miss, the perfect all clear)
  int32_t blink;  // the key prompt's blink
  bool perfect;   // the all clear without a miss
  bool prompt_shown;
  bool life_up_shown;
  bool assist_hint;  // this miss tells where the assist is turned on
};
OutcomeRecord outcome;

bool IsPlaying(int slot) {
  return KitIsSoundPlaying(SoundTable[slot]) != 0;
}

void StopSound(int slot) {
  KitStopSound(SoundTable[slot]);
}

void DrawPushAnyKey() {
  DrawKeyPrompt(OUTCOME_PROMPT_Y);
}

// A switch into a wall is the miss the assist prevents: the first few say where it is.
void DrawAssistHint() {
  const char* lines[2] = {
      GameText("ヒント：アシストをオンにすると、もう一方のレイヤーが薄く見えます"),
      GameText("メインメニューかポーズメニューの「設定」でオンにできます")};
  int width = 0;
  for (const char* line : lines) {
    const int w = KitTextWidth(line, FontHandles.menu);
    if (w > width) width = w;
  }
  // On a box of its own, so that the stage behind does not show through the letters.
  const int left = (KIT_SCREEN_WIDTH - width) / 2 - 8;
  DrawFramedBox(left, MISS_HINT_Y - 4, KIT_SCREEN_WIDTH - left, MISS_HINT_Y + 42, Black());
  for (int i = 0; i < 2; ++i) {
    DrawMenuText(CentredTextX(lines[i], FontHandles.menu), MISS_HINT_Y + 20 * i, lines[i], White());
  }
}

// The blink of the key prompt once a jingle has ended: shown on counts 1 to 39.
void BlinkPushAnyKey() {
  outcome.blink += 1;
  outcome.prompt_shown = outcome.blink < BLINK_SHOWN;
  if (outcome.blink > BLINK_PERIOD) outcome.blink = 0;
}

void DrawMissBanner() {
  if (player.gave_up == 1) {
    KitDrawImageRect(0, BANNER_Y, 0, GIVE_UP_BAND, BANNER_WIDTH, BANNER_HEIGHT, ImageHandles.over,
                     1, 0);
  } else if (player.time_over == 1) {
    KitDrawImageRect(0, BANNER_Y, 0, TIME_OVER_BAND, BANNER_WIDTH, BANNER_HEIGHT, ImageHandles.over,
                     1, 0);
  }
}

void UpdateAllClearWithMisses() {
  const bool jingle_over = !IsPlaying(SND_ALL_CLEAR);
  outcome.prompt_shown = false;
  if (jingle_over) BlinkPushAnyKey();
  if (FirstPressedKey(true) >= 0 && jingle_over) {
    scene = SCENE_TITLE;
    StopSound(SND_ALL_CLEAR);
  }
}

// Without a miss the screen does not wait for its jingle: keys count from frame 180.
void UpdateAllClearPerfect() {
  outcome.frame += 1;
  outcome.prompt_shown = false;
  if (outcome.frame >= PERFECT_KEY_FRAME) {
    outcome.prompt_shown = outcome.frame < PERFECT_SHOWN;
    if (outcome.frame > PERFECT_PERIOD) outcome.frame = PERFECT_KEY_FRAME;
  }
  if (FirstPressedKey(true) >= 0 && outcome.frame >= PERFECT_KEY_FRAME) {
    scene = SCENE_TITLE;
    StopSound(SND_PERFECT);
  }
}

// One line of a label and a time, centred on the screen.
void DrawTimeLine(int y, const char* label, int32_t frames, uint32_t color) {
  char time[24];
  FormatFrames(frames, time, sizeof time);
  char text[128];
  std::snprintf(text, sizeof text, "%s  %s", label, time);
  DrawMenuText(CentredTextX(text, FontHandles.menu), y, text, color);
}

// Under the key prompt: the clear's time, the round's best (or that it is a new one) and in
// a story the run's time so far.
void DrawRoundTimes() {
  const RoundClear& clear = run_timer.last_clear;
  DrawTimeLine(TIMES_Y, GameText("タイム"), clear.frames, White());
  if (run_records_note.new_best) {
    const char* best = GameText("ベストタイム更新！");
    DrawMenuText(CentredTextX(best, FontHandles.menu), TIMES_Y + TIMES_STEP, best,
                 KitMakeColor(255, 220, 80));
  } else if (run_records_note.best_frames > 0) {
    DrawTimeLine(TIMES_Y + TIMES_STEP, GameText("ベスト"), run_records_note.best_frames,
                 KitMakeColor(200, 200, 200));
  }
  if (progress.free_mode == 0 && run_timer.run_active) {
    DrawTimeLine(TIMES_Y + 2 * TIMES_STEP, GameText("合計"), run_timer.run_frames,
                 KitMakeColor(200, 200, 200));
  }
}

// The run's total, and in the lower left corner the version with a mark for each option
// that changed the picture or the pace: what a speed-runner's photograph must show.
void DrawRunTime() {
  if (run_timer.run_finished) {
    DrawTimeLine(TIMES_Y, GameText("合計タイム"), run_timer.finished_run_frames, White());
    if (!run_timer.run_from_start) {
      // A saved game's run: its time is no full run's.
      char begun[64];
      std::snprintf(begun, sizeof begun, GameText("ラウンド %d からのタイム"),
                    run_timer.run_first_round + 1);
      DrawMenuText(CentredTextX(begun, FontHandles.menu), TIMES_Y + TIMES_STEP, begun,
                   KitMakeColor(200, 200, 200));
    } else if (run_records_note.new_run_best) {
      const char* best = GameText("ベストタイム更新！");
      DrawMenuText(CentredTextX(best, FontHandles.menu), TIMES_Y + TIMES_STEP, best,
                   KitMakeColor(255, 220, 80));
    }
  }
  char line[160];
  int length = std::snprintf(line, sizeof line, "Zelvane %s", ZELVANE_VERSION);
  if (show_other_layer && length > 0 && length < static_cast<int>(sizeof line)) {
    length += std::snprintf(line + length, sizeof line - static_cast<size_t>(length), "  [%s]",
                            GameText("アシスト"));
  }
  if (KitGameSpeed() != MAX_GAME_SPEED && length > 0 && length < static_cast<int>(sizeof line)) {
    std::snprintf(line + length, sizeof line - static_cast<size_t>(length), "  [%s %d%%]",
                  GameText("速度"), KitGameSpeed());
  }
  KitDrawText(VERSION_X, VERSION_Y, line, KitMakeColor(150, 150, 150), FontHandles.menu, 0);
}

}  // namespace

void EnterMissScene() {
  progress.clear_streak = 0;
  progress.miss_count += 1;
  // A refused map change is shown on the layer the character tried to enter.
  if (player.stuck_in_wall == 1) player.layer = player.layer == 0 ? 1 : 0;
  player.crouching = 0;
  play_once = 0;
  outcome = OutcomeRecord{};
  NoteRoundMissed();
  if (player.stuck_in_wall == 1 && show_other_layer == 0 &&
      game_settings.assist_hints < ASSIST_HINT_LIMIT) {
    outcome.assist_hint = true;
    game_settings.assist_hints += 1;
  }
  player.vertical_speed = JUMP_SPEED;  // the hop starts as a jump does
}

bool UpdateMissScene() {
  SampleKeyboard(HeldCounters);
  CountRunFrame();
  outcome.frame += 1;
  // Caught or walled in: the character hops and drops through everything.
  if (player.killed == 1 || player.stuck_in_wall == 1) {
    player.vertical_speed += GRAVITY;
    player.dy = player.vertical_speed;
    player.y += player.dy;
  }
  UpdateEnemies();
  AnimateEnemies();
  if (play_once == 0) {
    StopSound(SND_BGM);
    PlaySoundOnce((player.time_over == 1 || player.gave_up == 1) ? SND_TIME_OVER : SND_OVER);
    play_once += 1;
  }
  return true;
}

void DrawMissScene() {
  DrawPlayFrame();
  DrawMissBanner();
  // The prompt blinks once keys are taken.
  if (outcome.frame > MISS_KEY_DELAY && KeyPromptBlinkShown(outcome.frame - MISS_KEY_DELAY)) {
    DrawKeyPrompt(MISS_PROMPT_Y);
  }
  if (outcome.assist_hint) DrawAssistHint();
}

void AfterMissFlip() {
  if (outcome.frame > MISS_KEY_DELAY && FirstPressedKey(false) >= 0) {
    if (editor_trial) {
      scene = SCENE_EDITOR;
    } else if (progress.lives >= 1) {
      if (progress.free_mode != 1) progress.lives -= 1;
      ContinueRunTiming();
      scene = SCENE_PLAY;
    } else {
      scene = SCENE_GAME_OVER;
    }
  }
}

void EnterRoundClearScene() {
  PlaySoundOnce(SND_CLEAR);
  outcome = OutcomeRecord{};
  play_once = 0;
}

bool UpdateRoundClearScene() {
  SampleKeyboard(HeldCounters);
  CountRunFrame();
  outcome.life_up_shown = false;
  outcome.prompt_shown = false;
  if (!IsPlaying(SND_CLEAR)) {
    // The third clear in a row wins a life, granted when the screen is left.
    if (progress.clear_streak > 2) {
      if (play_once == 0) PlaySoundOnce(SND_LIFE_UP);
      outcome.life_up_shown = true;
      play_once += 1;
    }
    BlinkPushAnyKey();
  }
  return true;
}

void DrawRoundClearScene() {
  KitClearScreen();
  const char* clear = GameText("クリアー");
  KitDrawText(CentredTextX(clear, FontHandles.clear), 190, clear, KitMakeColor(0, 255, 0),
              FontHandles.clear, 0);
  if (outcome.life_up_shown) {
    KitDrawText(240, 160, GameText("1Pアップ！！"), White(), FontHandles.large, 0);
  }
  DrawRoundTimes();
  if (outcome.prompt_shown) DrawPushAnyKey();
}

void AfterRoundClearFlip() {
  // The jingle is asked again: it may have ended with this flip.
  if (FirstPressedKey(true) >= 0 && !IsPlaying(SND_CLEAR)) {
    if (progress.clear_streak > 2) {
      progress.clear_streak = 0;
      progress.lives += 1;
    }
    if (progress.free_mode == 0) {
      progress.round = PlayableRoundFrom(progress.round + 1);
      ContinueRunTiming();
      StopSound(SND_CLEAR);
      scene = SCENE_PLAY;
    } else {
      if (editor_trial) editor_trial = 2;  // cleared: the editor counts it
      scene = editor_trial ? SCENE_EDITOR : SCENE_MENU;
      StopSound(SND_CLEAR);
    }
  }
}

void EnterAllClearScene() {
  outcome = OutcomeRecord{};
  outcome.perfect = progress.miss_count == 0;
  PlaySoundOnce(outcome.perfect ? SND_PERFECT : SND_ALL_CLEAR);
}

bool UpdateAllClearScene() {
  SampleKeyboard(HeldCounters);
  if (outcome.perfect) {
    UpdateAllClearPerfect();
  } else {
    UpdateAllClearWithMisses();
  }
  return true;
}

void DrawAllClearScene() {
  KitClearScreen();
  if (outcome.perfect) {
    KitDrawText(34, 105, GameText("PERFECT!!!"), KitMakeColor(100, 100, 255), FontHandles.perfect,
                0);
    KitDrawText(50, 238, GameText("あなたはノーミスですべてのステージをクリアしました"), White(),
                FontHandles.prompt, 0);
  } else {
    KitDrawText(20, 190, GameText("CONGRATULATION!!"), KitMakeColor(255, 255, 0),
                FontHandles.congratulation, 0);
    KitDrawText(50, 270, GameText("あなたはすべてのステージをクリアしました"), White(),
                FontHandles.large, 0);
  }
  DrawRunTime();
  if (outcome.prompt_shown) DrawPushAnyKey();
}

void EnterGameOverScene() {
  StopRunTiming();
  play_once = 0;
  outcome = OutcomeRecord{};
}

bool UpdateGameOverScene() {
  SampleKeyboard(HeldCounters);
  if (play_once == 0) {
    PlaySoundOnce(SND_GAME_OVER);
    play_once += 1;
  }
  outcome.prompt_shown = false;
  if (!IsPlaying(SND_GAME_OVER)) BlinkPushAnyKey();
  return true;
}

void DrawGameOverScene() {
  KitClearScreen();
  KitDrawText(85, 190, GameText("GAME OVER"), White(), FontHandles.game_over, 0);
  if (outcome.prompt_shown) DrawPushAnyKey();
}

void AfterGameOverFlip() {
  if (FirstPressedKey(false) >= 0 && !IsPlaying(SND_GAME_OVER)) {
    StopSound(SND_GAME_OVER);
    scene = SCENE_TITLE;
  }
}
