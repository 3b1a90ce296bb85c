// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tutorial.h"

#include <cstdio>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/texts.h"

TutorialStateRecord TutorialState;

namespace {

constexpr int LAST_PAGE = TUTORIAL_PAGE_COUNT - 1;
constexpr int SLIDE_STEP = 15;
enum SlideDirection { SLIDE_BACK = 0, SLIDE_FORWARD = 1 };

int WrapPage(int page) {
  if (page > LAST_PAGE) return 0;
  if (page < 0) return LAST_PAGE;
  return page;
}

void FindNeighbours() {
  TutorialState.next_page = WrapPage(TutorialState.page + 1);
  TutorialState.previous_page = WrapPage(TutorialState.page - 1);
}

static_assert(PICTURE_TUTORIAL_12 - PICTURE_TUTORIAL_01 == TUTORIAL_PAGE_COUNT - 1 &&
                  PICTURE_TUTORIAL_EN_12 - PICTURE_TUTORIAL_EN_01 == TUTORIAL_PAGE_COUNT - 1,
              "the tutorial's pages are listed in order, one picture each");

// The English page when playing in English; without it, the Japanese one. A page that cannot
// be loaded stays -1, which draws nothing.
int LoadPage(int page) {
  if (CurrentLanguage() == LANGUAGE_ENGLISH) {
    const int english = KitLoadImage(PicturePaths[PICTURE_TUTORIAL_EN_01 + page]);
    if (english >= 0) return english;
  }
  return KitLoadImage(PicturePaths[PICTURE_TUTORIAL_01 + page]);
}

// Holds the pages on screen, at most the two of a slide, and lets every other one go first,
// so that no more than two are ever held: a page is one 640x480 picture, read in a few
// milliseconds when it is turned to.
void HoldPages(int a, int b) {
  for (int p = 0; p < TUTORIAL_PAGE_COUNT; ++p) {
    int& handle = TutorialState.pages[p];
    if (p != a && p != b && handle >= 0) {
      KitFreeImage(handle);
      handle = -1;
    }
  }
  const int wanted[] = {a, b};
  for (int p : wanted) {
    if (p >= 0 && p < TUTORIAL_PAGE_COUNT && TutorialState.pages[p] < 0) {
      TutorialState.pages[p] = LoadPage(p);
    }
  }
}

enum TutorialPhase : int32_t { PHASE_VIEWING, PHASE_SLIDING };
enum TutorialShown : int32_t { SHOWN_PAGE, SHOWN_SLIDE };

// One viewer frame's turns run as frames of their own: a slide of one page, perhaps a second
// in the other direction, then the page (or Cancel). Written by this file only.
struct TutorialFrameRecord {
  int32_t phase;
  int32_t direction;  // of the slide running
  int32_t offset;     // of the slide's next step
  bool forward_pending;
  bool cancel_pending;
  int32_t shown;
  int32_t shown_offset;
  bool page_cleared;  // the page is drawn on a cleared screen (no slide came before it)
};
TutorialFrameRecord viewer;

// Checked before each step, as the slide's own loop: only Escape cuts it short.
bool SlideGoes() {
  return viewer.offset <= KIT_SCREEN_WIDTH && KitCheckKey(KIT_KEY_ESCAPE) == 0;
}

// The slide's next step, or false once it is over: the page it brought in is then shown.
bool StepSlide() {
  if (SlideGoes()) {
    viewer.phase = PHASE_SLIDING;
    viewer.shown = SHOWN_SLIDE;
    viewer.shown_offset = viewer.offset;
    viewer.offset += SLIDE_STEP;
    return true;
  }
  viewer.phase = PHASE_VIEWING;
  viewer.page_cleared = false;
  TutorialState.page =
      viewer.direction == SLIDE_BACK ? TutorialState.previous_page : TutorialState.next_page;
  HoldPages(TutorialState.page, TutorialState.page);
  return false;
}

// The neighbours are found again for every turn: Left and Right in one frame turn twice, and
// the second slide must start from the page the first one brought in.
bool StartSlide(int direction) {
  KitPlaySound(TutorialState.page_sound, KIT_PLAY_ONCE, 1);
  FindNeighbours();
  HoldPages(TutorialState.page,
            direction == SLIDE_BACK ? TutorialState.previous_page : TutorialState.next_page);
  viewer.direction = direction;
  viewer.offset = 0;
  return StepSlide();
}

// The end of a viewer frame: Cancel leaves it undrawn, otherwise the page shows.
bool FinishViewerFrame() {
  if (viewer.cancel_pending) {
    viewer.cancel_pending = false;
    PlaySoundOnce(SND_CANCEL);
    scene = SCENE_MENU;
    return false;
  }
  viewer.shown = SHOWN_PAGE;
  return true;
}

bool AfterBackSlide() {
  if (viewer.forward_pending) {
    viewer.forward_pending = false;
    if (StartSlide(SLIDE_FORWARD)) return true;
  }
  return FinishViewerFrame();
}

// The help line in its box at the bottom right; a longer text (a translation, a wider font)
// widens the box to the left rather than running off the screen.
void DrawFooter() {
  const char* help = GameText("左右キー:ページ変更　キャンセル：メニュー画面");
  // With the pad in hand the line names its buttons instead.
  char pad_help[160];
  if (KitPadUsedLast()) {
    std::snprintf(pad_help, sizeof pad_help, GameText("%s%s:ページ変更　%s：メニュー画面"),
                  ActionControlName(KEY_LEFT), ActionControlName(KEY_RIGHT),
                  ActionControlName(KEY_CANCEL));
    help = pad_help;
  }
  int left = KIT_SCREEN_WIDTH - KitTextWidth(help, FontHandles.menu) - 10;
  if (left > 225) left = 225;
  if (left < 0) left = 0;
  DrawFramedBox(left, 460, KIT_SCREEN_WIDTH, 480, Black());
  DrawMenuText(left + 5, 461, help, White());
}

}  // namespace

void EnterTutorialScene() {
  if (TutorialState.loaded == 0) {
    // The page sound is kept for the rest of the run; a failed load leaves -1, which plays
    // nothing.
    TutorialState.page_sound = KitLoadSound(TutorialPageSoundPath, 3);
    TutorialState.loaded = 1;
  }
  TutorialState.page = 0;
  HoldPages(0, 0);
  viewer = TutorialFrameRecord{};
}

bool UpdateTutorialScene() {
  if (viewer.phase == PHASE_SLIDING) {
    if (StepSlide()) return true;
    return viewer.direction == SLIDE_BACK ? AfterBackSlide() : FinishViewerFrame();
  }
  SampleKeyboard(HeldCounters);
  FindNeighbours();
  HoldPages(TutorialState.page, TutorialState.page);  // the page on screen, and no other
  viewer.page_cleared = true;
  viewer.forward_pending = ActionPressed(KEY_RIGHT) || ActionPressed(KEY_OK);
  viewer.cancel_pending = ActionPressed(KEY_CANCEL);
  if (ActionPressed(KEY_LEFT) && StartSlide(SLIDE_BACK)) return true;
  return AfterBackSlide();
}

void DrawTutorialScene() {
  const TutorialStateRecord& t = TutorialState;
  if (viewer.shown == SHOWN_SLIDE) {
    const int offset = viewer.shown_offset;
    KitClearScreen();
    if (viewer.direction == SLIDE_BACK) {
      KitDrawImage(offset, 0, t.pages[t.page], 1);
      KitDrawImage(offset - KIT_SCREEN_WIDTH, 0, t.pages[t.previous_page], 1);
    } else {
      KitDrawImage(-offset, 0, t.pages[t.page], 1);
      KitDrawImage(KIT_SCREEN_WIDTH - offset, 0, t.pages[t.next_page], 1);
    }
    return;
  }
  // After a slide the page goes over its last step, as it always has.
  if (viewer.page_cleared) KitClearScreen();
  KitDrawImage(0, 0, t.pages[t.page], 1);
  DrawFooter();
}

void LeaveTutorialScene() {
  HoldPages(-1, -1);
}

bool TutorialSceneGoes() {
  return viewer.phase == PHASE_SLIDING || FrameLoopGoes();
}
