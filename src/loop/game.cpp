#include "loop/game.h"

#include "platform/kit.h"
#include "screens/title_menu.h"
#include "screens/tutorial.h"
#include "screens/outcome.h"
#include "play/play_frame.h"
#include "core/assets.h"
#include "core/input.h"
#include "screens/play_screen.h"

static void RunScene(uint32_t code) {
  switch (code) {
    case SCENE_TITLE:
      RunTitleScene();
      break;
    case SCENE_MENU:
      RunMenuScene();
      break;
    case SCENE_PLAY:
      RunPlayScene();
      break;
    case SCENE_ROUND_CLEAR:
      RunRoundClearScene();
      break;
    case SCENE_ALL_CLEAR:
      RunAllClearScene();
      break;
    case SCENE_MISS:
      RunMissScene();
      break;
    case SCENE_GAME_OVER:
      RunGameOverScene();
      break;
    case SCENE_TUTORIAL:
      PrepareTutorial();
      RunTutorialViewer();
      break;
    default:
      // No part of the game sets another code; the machine just keeps looping.
      break;
  }
}

void RunScenes() {
  scene = SCENE_TITLE;
  progress.round = 0;
  LoadAssets();
  while (KitProcessMessages() == 0 && KitCheckKey(KIT_KEY_ESCAPE) == 0 && scene != SCENE_QUIT) {
    KitSelectBackBuffer();
    RunScene(scene);
  }
}

int GameMain() {
  return RunGame(GameSettings{}, nullptr);
}

int RunGame(const GameSettings& window, GameSettings* ended_with) {
  KitSetCaption("Zelvane");
  KitSetIconPath("画像/Icon102.ghp");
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
