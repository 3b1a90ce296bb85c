// SPDX-License-Identifier: GPL-3.0-or-later
#include "loop/game.h"

#include "core/assets.h"
#include "core/key_bindings.h"
#include "loop/autosplit.h"
#include "loop/scene_table.h"
#include "platform/kit.h"
#include "screens/trial_proof.h"

namespace {

// Runs frames until the loop ends, or (with until_left) until the first scene is left or
// `until` holds.
void RunFrames(const SceneRow* current, bool until_left, bool (*until)()) {
  for (;;) {
    const bool goes = current && current->goes ? current->goes() : FrameLoopGoes();
    if (!goes || (until && until())) return;
    if (!current || (scene != current->code && !(current->holds && current->holds()))) {
      if (until_left && current) {
        if (current->leave) current->leave();
        return;
      }
      const SceneRow* next = FindScene(scene);
      if (!next) return;  // SCENE_QUIT, or a code no scene has
      if (current && current->leave) current->leave();
      KitSelectBackBuffer();
      current = next;
      if (current->enter) current->enter();
    }
    // A scene that hands over before drawing leaves this frame unflipped.
    if (!current->update()) continue;
    current->draw();
    NoteTrialFrame(current->code);  // the frame's input, before the flip samples the next
    KitFlip();
    if (current->after_flip) current->after_flip();
    WatchRunForSplits();
  }
}

}  // namespace

void RunScenes() {
  scene = SCENE_TITLE;
  progress.round = 0;
  LoadAssets();
  LoadKeyBindings();
  RunFrames(nullptr, false, nullptr);
}

void RunSceneFrames(bool enter, bool (*until)()) {
  const SceneRow* row = FindScene(scene);
  if (!row) return;
  if (enter && row->enter) row->enter();
  RunFrames(row, true, until);
}

int GameMain() {
  return RunGame(GameSettings{}, nullptr);
}

int RunGame(const GameSettings& window, GameSettings* ended_with) {
  KitSetCaption("Zelvane");
  KitSetIconPath(PicturePaths[PICTURE_ICON]);
  KitSetWindowed(window.fullscreen ? 0 : 1);
  KitSetWindowScale(window.scale);
  if (KitStart() == -1) return -1;
  RunScenes();
  if (ended_with) {
    ended_with->fullscreen = KitIsWindowed() ? 0 : 1;
    ended_with->scale = KitWindowScale();
  }
  KitEnd();
  return 0;
}
