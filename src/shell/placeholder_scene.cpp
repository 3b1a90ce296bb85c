/*
 * Shows a scene's name and a fixed line each frame until OK or Cancel plays the cancel sound and
 * names next_scene.
 */
#include "shell/placeholder_scene.h"

#include "kit/kit.h"
#include "menus/key_bindings.h"
#include "shell/assets.h"
#include "shell/game.h"
#include "shell/input.h"

void RunPlaceholderScene(uint32_t own_scene, const char* name, uint32_t next_scene) {
  const uint32_t white = KitMakeColor(255, 255, 255);
  // Setting next_scene ends the loop at its next check, so the frame drawn before it is the last.
  while (FrameLoopGoes() && scene == own_scene) {
    SampleKeyboard(HeldCounters);
    KitClearScreen();
    KitDrawText(200, 200, name, white, FontHandles.large, 0);
    KitDrawText(200, 260, "準備中", white, FontHandles.menu, 0);
    KitFlip();
    if (ActionPressed(KEY_OK) || ActionPressed(KEY_CANCEL)) {
      PlaySoundOnce(SND_CANCEL);
      scene = next_scene;
    }
  }
}
