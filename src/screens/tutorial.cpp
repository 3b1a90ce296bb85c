#include "screens/tutorial.h"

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

// Runs inside one viewer frame: no sampling and no message processing, so only Escape can
// cut it short. The last position (640) is left to the viewer, which draws the page in place.
void SlidePage(int direction) {
  const TutorialStateRecord& t = TutorialState;
  for (int offset = 0; offset <= KIT_SCREEN_WIDTH && KitCheckKey(KIT_KEY_ESCAPE) == 0;
       offset += SLIDE_STEP) {
    KitClearScreen();
    if (direction == SLIDE_BACK) {
      KitDrawImage(offset, 0, t.pages[t.page], 1);
      KitDrawImage(offset - KIT_SCREEN_WIDTH, 0, t.pages[t.previous_page], 1);
    } else {
      KitDrawImage(-offset, 0, t.pages[t.page], 1);
      KitDrawImage(KIT_SCREEN_WIDTH - offset, 0, t.pages[t.next_page], 1);
    }
    KitFlip();
  }
}

// The neighbours are found again for every turn: Left and Right in one frame turn twice, and
// the second slide must start from the page the first one brought in.
void TurnPage(int direction) {
  KitPlaySound(TutorialState.page_sound, KIT_PLAY_ONCE, 1);
  FindNeighbours();
  SlidePage(direction);
  TutorialState.page =
      direction == SLIDE_BACK ? TutorialState.previous_page : TutorialState.next_page;
}

void DrawFooter() {
  DrawFramedBox(225, 460, 640, 480, Black());
  DrawMenuText(230, 461, GameText("左右キー:ページ変更　キャンセル：メニュー画面"), White());
}

// The English sheet when playing in English; without it, the Japanese one.
const char* const kSheets[] = {"画像/Tutorial_en.ghp", "画像/Tutorial.ghp"};
constexpr int kSheetCount = 2;

int FirstSheet() {
  return CurrentLanguage() == LANGUAGE_ENGLISH ? 0 : 1;
}

}  // namespace

void DecodeTutorialAhead() {
  if (TutorialState.loaded != 0) return;
  for (int s = FirstSheet(); s < kSheetCount; ++s) {
    if (KitDecodeAhead(kSheets[s]) == 0) return;
  }
}

void PrepareTutorial() {
  if (TutorialState.loaded == 0) {
    // Loaded on the first visit only and kept for the rest of the run; a failed load leaves
    // -1 handles, which draw and play nothing.
    for (int s = FirstSheet(); s < kSheetCount; ++s) {
      if (KitLoadDividedImage(kSheets[s], TUTORIAL_PAGE_COUNT, 6, 2, 640, 480,
                              TutorialState.pages) == 0) {
        break;
      }
    }
    KitDecodeAhead(nullptr);  // whatever is left of one decoded ahead is not needed now
    TutorialState.page_sound = KitLoadSound("音楽/tutochange.snd", 3);
    TutorialState.loaded = 1;
  }
  TutorialState.page = 0;
}

void RunTutorialViewer() {
  // The scene code is not watched: the viewer leaves by itself on Cancel.
  while (FrameLoopGoes()) {
    KitClearScreen();
    SampleKeyboard(HeldCounters);
    FindNeighbours();
    if (ActionPressed(KEY_LEFT)) TurnPage(SLIDE_BACK);
    if (ActionPressed(KEY_RIGHT) || ActionPressed(KEY_OK)) TurnPage(SLIDE_FORWARD);
    if (ActionPressed(KEY_CANCEL)) {
      PlaySoundOnce(SND_CANCEL);
      scene = SCENE_MENU;
      return;  // nothing more is drawn or flipped this frame
    }
    KitDrawImage(0, 0, TutorialState.pages[TutorialState.page], 1);
    DrawFooter();
    KitFlip();
  }
}
