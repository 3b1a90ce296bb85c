// SPDX-License-Identifier: GPL-3.0-or-later
// Which enemy picture shows in which frame, and where it is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "play/enemies.h"
#include "play/enemy_kinds.h"
#include "core/sheet_layout.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "scene_driver_fixture.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "world/round_records.h"

namespace {

// Clears every enemy slot, the animation counters, the player and the camera, and returns to the
// play scene. Each test, and each case inside a looping test, calls this because AnimateEnemies
// keeps its counters from one call to the next.
void ResetEnemies() {
  for (EnemyState& e : enemies) e = EnemyState{};
  EnemyAnimation = EnemyAnimationSet{};
  player = PlayerState{};
  camera = CameraState{};
  scene = SCENE_PLAY;
}

// Sets only the active flag and leaves every other field as the last reset left it. It returns the
// record so that a caller can set more flags on it in the same statement.
EnemyState& Activate(int slot) {
  EnemyState& e = enemies[slot];
  e.active = 1;
  return e;
}

// The column shown after each of `frames` animation steps.
std::vector<int> Columns(int slot, int frames) {
  // Each pass runs one animation step and then samples the column, so entry 0 is the column after
  // the first step, not before it.
  std::vector<int> columns;
  for (int i = 0; i < frames; ++i) {
    AnimateEnemies();
    columns.push_back(EnemyAnimation.sprite_column[slot]);
  }
  return columns;
}

// Frame n of the returned run (1-based) is the column expected in that frame.
std::vector<int> Spans(std::initializer_list<std::pair<int, int>> spans) {
  std::vector<int> columns;
  // Each pair adds `count` copies of `column`, so {{0, 2}, {1, 1}} gives {0, 0, 1}.
  for (const auto& [column, count] : spans) columns.insert(columns.end(), count, column);
  return columns;
}

class EnemyAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEnemies(); }
};

// 201 frames is 49 + 51 + 49 + 51 + 1: two whole 100-frame walking cycles and then the first frame
// of a third. That last frame shows the cycle wraps back to column 0 rather than holding column 1.
TEST_F(EnemyAnimationTest, WalkingShowsColumnZeroFor49FramesThenOneFor51) {
  Activate(2);
  EXPECT_EQ(Columns(2, 201), Spans({{0, 49}, {1, 51}, {0, 49}, {1, 51}, {0, 1}}));
}

// set_state puts a freshly activated enemy, or the global scene, into a state whose two-picture
// cycle begins at first_column.
struct CycleCase {
  const char* name;
  int first_column;
  void (*set_state)(EnemyState&);
};

TEST_F(EnemyAnimationTest, ShortCyclesShowTheFirstPictureFor14FramesAndTheSecondFor16) {
  // 61 frames is two 30-frame cycles (14 + 16) plus one more frame, which checks the wrap. The
  // miss case changes the global scene rather than the enemy record.
  const CycleCase cases[] = {
      {"airborne", 2, [](EnemyState& e) { e.airborne = 1; }},
      {"hemmed in", 5, [](EnemyState& e) { e.hemmed_in = 1; }},
      {"miss screen", 7, [](EnemyState&) { scene = SCENE_MISS; }},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed inside the loop: the previous case leaves its counters advanced, and the miss case
    // leaves scene at SCENE_MISS.
    ResetEnemies();
    c.set_state(Activate(0));
    const int a = c.first_column;
    EXPECT_EQ(Columns(0, 61), Spans({{a, 14}, {a + 1, 16}, {a, 14}, {a + 1, 16}, {a, 1}}));
    // None of these states advances the walking counter, so it stays at its reset value.
    EXPECT_EQ(EnemyAnimation.walk_counter[0], 0);
  }
}

TEST_F(EnemyAnimationTest, LandingRestartsTheWalkAndTakingOffRestartsTheFall) {
  EnemyState& e = Activate(0);
  Columns(0, 60);  // deep into the walking cycle: column 1
  e.airborne = 1;
  // Taking off starts the short cycle from its first frame (14 frames of column 2), rather than
  // carrying on from the 60 frames already walked.
  EXPECT_EQ(Columns(0, 15), Spans({{2, 14}, {3, 1}}));
  e.airborne = 0;
  // Landing starts the walk again at 49 frames of column 0, rather than resuming at frame 60 where
  // the earlier walk stopped.
  EXPECT_EQ(Columns(0, 50), Spans({{0, 49}, {1, 1}}));
  e.airborne = 1;
  // Taking off a second time starts over at column 2, even though the first flight had reached
  // column 3.
  EXPECT_EQ(Columns(0, 1), Spans({{2, 1}}));
}

// Each case switches on the winning state and every state ranked below it, and expects the
// winner's first column. One step is enough because every cycle opens on its first column.
TEST_F(EnemyAnimationTest, PrecedenceWhereStatesOverlap) {
  struct Case {
    const char* name;
    bool miss, hemmed_in, dying, airborne;
    int column;
  };
  const Case cases[] = {
      {"miss beats everything", true, true, true, true, 7},
      {"hemmed in beats dying", false, true, true, true, 5},
      {"dying beats airborne", false, false, true, true, 4},
      {"airborne beats walking", false, false, false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEnemies();
    scene = c.miss ? SCENE_MISS : SCENE_PLAY;
    EnemyState& e = Activate(1);
    e.hemmed_in = c.hemmed_in;
    e.dying = c.dying;
    e.airborne = c.airborne;
    AnimateEnemies();
    EXPECT_EQ(EnemyAnimation.sprite_column[1], c.column);
  }
}

TEST_F(EnemyAnimationTest, DyingKeepsBothCountersAndTheRowFollowsTheFacing) {
  EnemyState& e = Activate(3);
  e.airborne = 1;
  // Twenty airborne steps bring step_counter to 20.
  Columns(3, 20);
  e.dying = 1;
  e.facing_right = 1;
  // Dying shows column 4 and leaves step_counter at 20, neither reset nor advanced. The row is 1
  // while facing right and 0 while facing left, and it is updated on each step even while dying.
  AnimateEnemies();
  EXPECT_EQ(EnemyAnimation.sprite_column[3], 4);
  EXPECT_EQ(EnemyAnimation.sprite_row[3], 1);
  EXPECT_EQ(EnemyAnimation.step_counter[3], 20);
  e.facing_right = 0;
  AnimateEnemies();
  EXPECT_EQ(EnemyAnimation.sprite_row[3], 0);
}

TEST_F(EnemyAnimationTest, EmptySlotsAreLeftAlone) {
  // Slot 4 is never activated. Its fields are preset to non-zero values so that any write by
  // AnimateEnemies would show.
  EnemyAnimation.sprite_column[4] = 6;
  EnemyAnimation.walk_counter[4] = 33;
  EnemyAnimation.sprite_row[4] = 1;
  AnimateEnemies();
  EXPECT_EQ(EnemyAnimation.sprite_column[4], 6);
  EXPECT_EQ(EnemyAnimation.walk_counter[4], 33);
  EXPECT_EQ(EnemyAnimation.sprite_row[4], 1);
}

// ---- drawing ------------------------------------------------------------------------------

class EnemyDrawTest : public scene_driver::SceneTest {
 protected:
  // The base scene set-up runs first, and the enemy, player, camera and scene reset runs after it.
  void SetUp() override {
    SceneTest::SetUp();
    ResetEnemies();
  }
  // Reads `width` pixels of row y, left to right, starting at x.
  std::vector<int32_t> Strip(int x, int y, int width) {
    std::vector<int32_t> pixels;
    for (int i = 0; i < width; ++i) pixels.push_back(KitReadPixel(x + i, y));
    return pixels;
  }
};

// Slot 1 is active but on the other layer, and slot 2 is on the player's layer but inactive;
// neither is visible. The dying enemy in slot 3 still counts as visible.
TEST_F(EnemyDrawTest, OnlyActiveEnemiesOnTheCharactersLayerAreVisible) {
  player.layer = 1;
  Activate(0).layer = 1;
  Activate(1).layer = 0;
  enemies[2].layer = 1;  // empty slot
  EnemyState& dying = Activate(3);
  dying.layer = 1;
  dying.dying = 1;
  DrawEnemies();
  EXPECT_EQ(enemies[0].visible, 1);
  EXPECT_EQ(enemies[1].visible, 0);
  EXPECT_EQ(enemies[2].visible, 0);
  EXPECT_EQ(enemies[3].visible, 1);
}

TEST_F(EnemyDrawTest, PictureIsPlacedByTheScrolledCentreAndClippedAtTheEdge) {
  ASSERT_NE(ImageHandles.enemy, -1);
  EnemyState& e = Activate(0);
  e.y = 215.0f;  // picture rows 200..229
  // Fully on screen at x 100..129.
  camera.scroll_x = 0.0f;
  // A centre of 115 with no scroll puts the picture's left edge at 115 - 15 = 100.
  e.x = 115.0f;
  KitClearScreen();
  DrawEnemies();
  const std::vector<int32_t> whole = Strip(100, 215, 30);
  // After KitClearScreen a pixel reads 0, so column 99 staying 0 shows nothing is drawn left of
  // the picture.
  EXPECT_EQ(KitReadPixel(99, 215), 0);
  // Its centre 10 pixels left of the view's edge: drawn from x -25, so only its last five
  // columns show.
  camera.scroll_x = 300.0f;
  e.x = 290.0f;
  KitClearScreen();
  DrawEnemies();
  // Picture columns 25..29 land on screen columns 0..4, so they must match the last five pixels of
  // the unscrolled strip.
  EXPECT_EQ(Strip(0, 215, 5), std::vector<int32_t>(whole.begin() + 25, whole.end()));
  EXPECT_EQ(KitReadPixel(5, 215), 0);
}

TEST_F(EnemyDrawTest, EveryLookDrawsFromItsOwnBand) {
  ASSERT_NE(ImageHandles.enemy, -1);
  int width = 0, height = 0;
  ASSERT_EQ(KitImageSize(ImageHandles.enemy, &width, &height), 0);
  // The loaded sheet must be at least as large as the layout constants, so every cell the layout
  // names lies inside the image.
  EXPECT_GE(width, ENEMY_SHEET_WIDTH);
  EXPECT_GE(height, ENEMY_SHEET_HEIGHT);
  // Every look and column of the sheet holds a picture that draws something, and no two
  // looks draw the same walking picture.
  std::vector<std::vector<int32_t>> walking;
  for (int look = 0; look < ENEMY_LOOK_COUNT; ++look) {
    for (int column = 0; column < ENEMY_COLUMNS; ++column) {
      SCOPED_TRACE(testing::Message() << "look " << look << " column " << column);
      ResetEnemies();
      EnemyState& e = Activate(3);
      e.look = look;
      // A centre of 115 on both axes puts the 30x30 picture exactly in the box 100..129 that is
      // read below.
      e.x = 115.0f;
      e.y = 115.0f;
      // The column is written directly, so each sheet cell is drawn without stepping the animation
      // to reach it.
      EnemyAnimation.sprite_column[3] = column;
      KitClearScreen();
      DrawEnemies();
      std::vector<int32_t> box;
      int lit = 0;
      for (int y = 100; y < 130; ++y) {
        for (int x = 100; x < 130; ++x) {
          box.push_back(KitReadPixel(x, y));
          lit += box.back() != 0 ? 1 : 0;
        }
      }
      // More than 30 of the box's 900 pixels must be non-zero.
      EXPECT_GT(lit, 30);
      // Only the walking picture of each look is kept, for the pairwise check that follows.
      if (column == ENEMY_WALK) walking.push_back(box);
    }
  }
  for (size_t a = 0; a < walking.size(); ++a) {
    for (size_t b = a + 1; b < walking.size(); ++b) EXPECT_NE(walking[a], walking[b]) << a << b;
  }
}

// A look or kind out of range (a hand-made record) draws the kind's first look, not a cell
// beyond the sheet.
TEST_F(EnemyDrawTest, LookOrKindOutOfRangeDrawsTheFirstLook) {
  ASSERT_NE(ImageHandles.enemy, -1);
  // Draws slot 0 with the given kind and look, then returns row 115 across the box 100..129.
  auto draw = [this](int32_t kind, int32_t look) {
    ResetEnemies();
    EnemyState& e = Activate(0);
    e.kind = kind;
    e.look = look;
    e.x = 115.0f;
    e.y = 115.0f;
    KitClearScreen();
    DrawEnemies();
    return Strip(100, 115, 30);
  };
  const std::vector<int32_t> first = draw(ENEMY_KIND_WALKER, 0);
  // ENEMY_LOOK_COUNT is one past the last look and -1 is one below the first; both draw the same
  // picture as look 0.
  EXPECT_EQ(draw(ENEMY_KIND_WALKER, ENEMY_LOOK_COUNT), first);
  EXPECT_EQ(draw(ENEMY_KIND_WALKER, -1), first);
  // A kind one past the table draws exactly like the walker with the same in-range look.
  EXPECT_EQ(draw(ENEMY_KIND_COUNT, 2), draw(ENEMY_KIND_WALKER, 2));
  EXPECT_EQ(draw(-5, 0), first);
}

}  // namespace
