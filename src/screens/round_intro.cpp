// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/round_intro.h"

#include "core/assets.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "platform/kit.h"
#include "world/round_records.h"

namespace {

// By objective code.
const char* const ObjectiveTexts[3] = {
    N_("コインを全てとれ"),
    N_("敵をすべて倒せ"),
    N_("コインをとって敵を倒せ"),
};

// Taken when the intro opens, so every frame of it shows the same.
struct RoundIntroRecord {
  int round_tens, round_ones;
  int lives_tens, lives_ones;
  int objective;
  bool cleared;
};
RoundIntroRecord intro;

}  // namespace

void EnterRoundIntro() {
  intro.round_tens = (progress.round + 1) / 10;
  intro.round_ones = (progress.round + 1) % 10;
  intro.lives_tens = progress.lives / 10;
  intro.lives_ones = progress.lives % 10;
  // Any objective other than coins-only or enemies-only asks for both, as the goal does.
  intro.objective =
      round_state.objective == OBJECTIVE_COINS || round_state.objective == OBJECTIVE_ENEMIES
          ? round_state.objective
          : OBJECTIVE_BOTH;
  intro.cleared = false;
  KitPlaySound(SoundTable[SND_START], KIT_PLAY_ONCE, 1);
}

bool RoundIntroGoes() {
  return KitIsSoundPlaying(SoundTable[SND_START]) != 0;
}

void DrawRoundIntro() {
  // Drawn over itself from then on: the edged texts are not blended again onto black.
  if (!intro.cleared) KitClearScreen();
  intro.cleared = true;
  const uint32_t white = KitMakeColor(255, 255, 255);
  const uint32_t black = KitMakeColor(0, 0, 0);
  KitDrawText(180, 205, GameText("ラウンド"), white, FontHandles.intro, black);
  DrawSmallDigit(290, 203, intro.round_tens);
  DrawSmallDigit(306, 203, intro.round_ones);
  if (progress.free_mode == 0) {
    DrawSheetCell(340, 203, HUD_LIVES_ICON, ImageHandles.map);
    DrawSmallDigit(388, 203, intro.lives_tens);
    DrawSmallDigit(404, 203, intro.lives_ones);
  }
  KitDrawText(180, 250, GameText(ObjectiveTexts[intro.objective]), white, FontHandles.intro, black);
}

void EndRoundIntro() {
  KitPlaySound(SoundTable[SND_BGM], KIT_PLAY_LOOP, 1);
}
