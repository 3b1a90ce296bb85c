// SPDX-License-Identifier: GPL-3.0-or-later
// Free mode lists each round's best time with its mark, the records of the round under the
// cursor, and once the notice of a records file set aside.
#include "screens/free_mode.h"

#include <gtest/gtest.h>

#include "core/scene_state.h"
#include "loop/game.h"
#include "screens/title_menu.h"
#include "scene_driver_fixture.h"
#include "world/records.h"
#include "world/stage_file.h"
#include "world/stage_table.h"

namespace {

using namespace scene_keys;

class FreeModeRecordsTest : public scene_driver::SceneTest {
 protected:
  void Run() {
    Arm();
    scene = SCENE_MENU;
    MenuState.screen = MENU_SCREEN_FREE_MODE;
    MenuState.initialised = 0;
    RunSceneFrames(false);  // straight into free mode, past the main list
  }
};

TEST_F(FreeModeRecordsTest, BestTimesMarksAndTheCursorsRecords) {
  // Round 1 perfect in 6.45 s; round 3 cleared after a miss in 1:00.00 less a frame; round 2
  // only missed.
  NoteRoundClear(StageHash(StageTable[0]), 387, 0, 6, 6, nullptr, 0);
  NoteRoundClear(StageHash(StageTable[2]), 3599, 1, 4, 5, nullptr, 0);
  NoteRoundMiss(StageHash(StageTable[2]));
  NoteRoundMiss(StageHash(StageTable[1]));
  Hold(1, {});
  Hold(1, {DOWN});
  Hold(1, {});
  Hold(1, {DOWN});
  Run();
  ASSERT_EQ(frames.size(), 4u);
  const scene_driver::Frame& first = frames[0];
  EXPECT_TRUE(first.HasText("0:06.45"));
  EXPECT_TRUE(first.HasText("0:59.98"));
  EXPECT_TRUE(first.HasText("◎")) << "round 1: no miss, every coin";
  EXPECT_TRUE(first.HasText("○")) << "round 3: cleared";
  EXPECT_TRUE(first.HasText("クリア 1回　ミス 0回　コイン 6枚"));
  EXPECT_TRUE(frames[1].HasText("クリア 0回　ミス 1回　コイン 0枚")) << "round 2";
  EXPECT_TRUE(frames[3].HasText("クリア 1回　ミス 1回　コイン 4枚")) << "round 3";
  EXPECT_FALSE(first.HasText("記録を新しく始めました"));
}

TEST_F(FreeModeRecordsTest, ASetAsideFileIsToldUntilFreeModeIsLeft) {
  records.set_aside = 1;
  Hold(3, {});
  Hold(1, {CANCEL});
  Run();
  ASSERT_GE(frames.size(), 4u);
  EXPECT_TRUE(frames[0].HasText("記録を新しく始めました"));
  EXPECT_TRUE(frames[2].HasText("記録を新しく始めました"));
  EXPECT_EQ(records.set_aside, 0);
}

}  // namespace
