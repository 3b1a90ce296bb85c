// SPDX-License-Identifier: GPL-3.0-or-later
#include "loop/scene_table.h"

#include "core/scene_state.h"
#include "screens/editor.h"
#include "screens/outcome.h"
#include "screens/play_screen.h"
#include "screens/title_menu.h"
#include "screens/tutorial.h"

namespace {

// clang-format off
const SceneRow SceneTable[] = {
    {SCENE_TITLE, EnterTitleScene, UpdateTitleScene, DrawTitleScene,
     nullptr, nullptr, nullptr, nullptr},
    {SCENE_MENU, EnterMenuScene, UpdateMenuScene, DrawMenuScene,
     nullptr, nullptr, nullptr, nullptr},
    {SCENE_PLAY, EnterPlayScene, UpdatePlayScene, DrawPlayScene,
     nullptr, nullptr, nullptr, PlaySceneHolds},
    {SCENE_ROUND_CLEAR, EnterRoundClearScene, UpdateRoundClearScene, DrawRoundClearScene,
     AfterRoundClearFlip, nullptr, nullptr, nullptr},
    {SCENE_ALL_CLEAR, EnterAllClearScene, UpdateAllClearScene, DrawAllClearScene,
     nullptr, nullptr, nullptr, nullptr},
    {SCENE_MISS, EnterMissScene, UpdateMissScene, DrawMissScene,
     AfterMissFlip, nullptr, nullptr, nullptr},
    {SCENE_GAME_OVER, EnterGameOverScene, UpdateGameOverScene, DrawGameOverScene,
     AfterGameOverFlip, nullptr, nullptr, nullptr},
    {SCENE_EDITOR, EnterEditorScene, UpdateEditorScene, DrawEditorScene,
     nullptr, nullptr, nullptr, nullptr},
    {SCENE_TUTORIAL, EnterTutorialScene, UpdateTutorialScene, DrawTutorialScene,
     nullptr, LeaveTutorialScene, TutorialSceneGoes, nullptr},
};
// clang-format on

}  // namespace

// Walks the rows in table order and returns the first whose code matches; each code sits in one
// row only. The pointer is into a namespace-scope constant array, so it stays valid for the whole
// run and is never to be freed or written through.
const SceneRow* FindScene(uint32_t code) {
  for (const SceneRow& row : SceneTable) {
    if (row.code == code) return &row;
  }
  // A code that no row carries gives nullptr, which a caller must test before calling through the
  // row's enter, update or draw.
  return nullptr;
}
