#include "screens/round_intro.h"

#include "platform/kit.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/screen_parts.h"
#include "core/texts.h"
#include "world/round_records.h"

namespace {

// By objective code.
const char* const ObjectiveTexts[3] = {
    N_("コインを全てとれ"),
    N_("敵をすべて倒せ"),
    N_("コインをとって敵を倒せ"),
};

}  // namespace

void RunRoundIntro() {
  KitClearScreen();

  const int round_tens = (progress.round + 1) / 10;
  const int round_ones = (progress.round + 1) % 10;
  const int lives_tens = progress.lives / 10;
  const int lives_ones = progress.lives % 10;
  // Any objective other than coins-only or enemies-only asks for both, as the goal does.
  const int objective =
      round_state.objective == OBJECTIVE_COINS || round_state.objective == OBJECTIVE_ENEMIES
          ? round_state.objective
          : OBJECTIVE_BOTH;
  const uint32_t white = KitMakeColor(255, 255, 255);
  const uint32_t black = KitMakeColor(0, 0, 0);

  const int jingle = SoundTable[SND_START];
  KitPlaySound(jingle, KIT_PLAY_ONCE, 1);

  // No key skips the intro: it lasts exactly as long as the jingle.
  while (FrameLoopGoes() && KitIsSoundPlaying(jingle)) {
    KitDrawText(180, 205, GameText("ラウンド"), white, FontHandles.intro, black);
    DrawSmallDigit(290, 203, round_tens);
    DrawSmallDigit(306, 203, round_ones);
    if (progress.free_mode == 0) {
      DrawSheetCell(340, 203, HUD_LIVES_ICON, ImageHandles.map);
      DrawSmallDigit(388, 203, lives_tens);
      DrawSmallDigit(404, 203, lives_ones);
    }
    KitDrawText(180, 250, GameText(ObjectiveTexts[objective]), white, FontHandles.intro, black);
    KitFlip();
  }

  // Cut short by Escape or a closed window, the round music stays silent.
  if (!KitIsSoundPlaying(jingle)) KitPlaySound(SoundTable[SND_BGM], KIT_PLAY_LOOP, 1);
}
