#include "screens/play_screen.h"

#include "core/scene_state.h"
#include "platform/kit.h"
#include "play/play_frame.h"
#include "play/round_setup.h"
#include "screens/pause_menu.h"
#include "screens/round_intro.h"

void RunPlayLoop() {
  while (FrameLoopGoes() && scene == SCENE_PLAY) {
    UpdatePlayFrame();
    DrawPlayFrame();
    CheckPause();
    KitFlip();
  }
}

void RunPlayScene() {
  PrepareRound();
  RunRoundIntro();
  RunPlayLoop();
}
