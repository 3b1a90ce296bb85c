// The screens after a round: the miss, a round cleared, all rounds cleared, game over.
#include "screens/outcome.h"

#include <cstdint>

#include "play/enemies.h"
#include "platform/kit.h"
#include "play/player.h"
#include "play/play_frame.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"

namespace {

constexpr int32_t MISS_KEY_DELAY = 60;  // frames before the miss screen takes a key
constexpr int32_t BLINK_SHOWN = 40;     // "Prease Push Any Key" while the counter is below
constexpr int32_t BLINK_PERIOD = 80;    // and the counter restarts once above
constexpr int32_t PERFECT_KEY_FRAME = 180;
constexpr int32_t PERFECT_SHOWN = 220;
constexpr int32_t PERFECT_PERIOD = 260;
constexpr float HOP_SPEED = -9.0f;

constexpr int BANNER_WIDTH = 1120;
constexpr int BANNER_HEIGHT = 240;
constexpr int BANNER_Y = 120;
constexpr int GIVE_UP_BAND = 0;
constexpr int TIME_OVER_BAND = 240;

bool IsPlaying(int slot) {
  return KitIsSoundPlaying(SoundTable[slot]) != 0;
}

void StopSound(int slot) {
  KitStopSound(SoundTable[slot]);
}

void DrawPushAnyKey() {
  KitDrawText(300, 310, GameText("Prease Push Any Key"), White(), FontHandles.prompt, 0);
}

// The blink of the key prompt once a jingle has ended: shown on counts 1 to 39.
void BlinkPushAnyKey(int32_t& blink) {
  blink += 1;
  if (blink < BLINK_SHOWN) DrawPushAnyKey();
  if (blink > BLINK_PERIOD) blink = 0;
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

void RunAllClearWithMisses() {
  PlaySoundOnce(SND_ALL_CLEAR);
  int32_t blink = 0;
  while (FrameLoopGoes() && scene == SCENE_ALL_CLEAR) {
    SampleKeyboard(HeldCounters);
    KitClearScreen();
    KitDrawText(20, 190, GameText("CONGRATULATION!!"), KitMakeColor(255, 255, 0),
                FontHandles.congratulation, 0);
    KitDrawText(50, 270, GameText("あなたはすべてのステージをクリアしました"), White(),
                FontHandles.large, 0);
    const bool jingle_over = !IsPlaying(SND_ALL_CLEAR);
    if (jingle_over) BlinkPushAnyKey(blink);
    if (FirstPressedKey(true) >= 0 && jingle_over) {
      scene = SCENE_TITLE;
      StopSound(SND_ALL_CLEAR);
    }
    KitFlip();
  }
}

// Without a miss the screen does not wait for its jingle: keys count from frame 180.
void RunAllClearPerfect() {
  PlaySoundOnce(SND_PERFECT);
  int32_t frame = 0;
  while (FrameLoopGoes() && scene == SCENE_ALL_CLEAR) {
    SampleKeyboard(HeldCounters);
    KitClearScreen();
    KitDrawText(34, 105, GameText("PERFECT!!!"), KitMakeColor(100, 100, 255), FontHandles.perfect,
                0);
    KitDrawText(50, 238, GameText("あなたはノーミスですべてのステージをクリアしました"), White(),
                FontHandles.prompt, 0);
    frame += 1;
    if (frame >= PERFECT_KEY_FRAME) {
      if (frame < PERFECT_SHOWN) DrawPushAnyKey();
      if (frame > PERFECT_PERIOD) frame = PERFECT_KEY_FRAME;
    }
    if (FirstPressedKey(true) >= 0 && frame >= PERFECT_KEY_FRAME) {
      scene = SCENE_TITLE;
      StopSound(SND_PERFECT);
    }
    KitFlip();
  }
}

}  // namespace

void RunMissScene() {
  progress.clear_streak = 0;
  progress.miss_count += 1;
  // A refused map change is shown on the layer the character tried to enter.
  if (player.stuck_in_wall == 1) player.layer = player.layer == 0 ? 1 : 0;
  player.crouching = 0;
  play_once = 0;
  int32_t frame = 0;
  player.vertical_speed = HOP_SPEED;

  while (FrameLoopGoes() && scene == SCENE_MISS) {
    SampleKeyboard(HeldCounters);
    frame += 1;
    // Caught or walled in: the character hops and drops through everything.
    if (player.killed == 1 || player.stuck_in_wall == 1) {
      player.vertical_speed += GRAVITY;
      player.dy = player.vertical_speed;
      player.y += player.dy;
    }
    UpdateEnemies();
    AnimateEnemies();
    DrawPlayFrame();
    if (play_once == 0) {
      StopSound(SND_BGM);
      PlaySoundOnce((player.time_over == 1 || player.gave_up == 1) ? SND_TIME_OVER : SND_OVER);
      play_once += 1;
    }
    DrawMissBanner();
    KitFlip();

    if (frame > MISS_KEY_DELAY && FirstPressedKey(false) >= 0) {
      if (progress.lives >= 1) {
        if (progress.free_mode != 1) progress.lives -= 1;
        scene = SCENE_PLAY;
      } else {
        scene = SCENE_GAME_OVER;
      }
    }
  }
}

void RunRoundClearScene() {
  PlaySoundOnce(SND_CLEAR);
  int32_t blink = 0;
  play_once = 0;

  while (FrameLoopGoes() && scene == SCENE_ROUND_CLEAR) {
    SampleKeyboard(HeldCounters);
    KitClearScreen();
    KitDrawText(120, 190, GameText("クリアー"), KitMakeColor(0, 255, 0), FontHandles.clear, 0);
    const bool jingle_over = !IsPlaying(SND_CLEAR);
    if (jingle_over) {
      // The third clear in a row wins a life, granted when the screen is left.
      if (progress.clear_streak > 2) {
        if (play_once == 0) PlaySoundOnce(SND_LIFE_UP);
        KitDrawText(240, 160, GameText("1Pアップ！！"), White(), FontHandles.large, 0);
        play_once += 1;
      }
      BlinkPushAnyKey(blink);
    }
    KitFlip();

    // The jingle is asked again: it may have ended with this flip.
    if (FirstPressedKey(true) >= 0 && !IsPlaying(SND_CLEAR)) {
      if (progress.clear_streak > 2) {
        progress.clear_streak = 0;
        progress.lives += 1;
      }
      if (progress.free_mode == 0) {
        progress.round += 1;
        StopSound(SND_CLEAR);
        scene = SCENE_PLAY;
      } else {
        scene = SCENE_MENU;
        StopSound(SND_CLEAR);
      }
    }
  }
}

void RunAllClearScene() {
  if (progress.miss_count != 0) {
    RunAllClearWithMisses();
  } else {
    RunAllClearPerfect();
  }
}

void RunGameOverScene() {
  play_once = 0;
  int32_t blink = 0;
  while (FrameLoopGoes() && scene == SCENE_GAME_OVER) {
    KitClearScreen();
    SampleKeyboard(HeldCounters);
    if (play_once == 0) {
      PlaySoundOnce(SND_GAME_OVER);
      play_once += 1;
    }
    KitDrawText(85, 190, GameText("GAME OVER"), White(), FontHandles.game_over, 0);
    const bool jingle_over = !IsPlaying(SND_GAME_OVER);
    if (jingle_over) BlinkPushAnyKey(blink);
    KitFlip();
    if (FirstPressedKey(false) >= 0 && !IsPlaying(SND_GAME_OVER)) {
      StopSound(SND_GAME_OVER);
      scene = SCENE_TITLE;
    }
  }
}
