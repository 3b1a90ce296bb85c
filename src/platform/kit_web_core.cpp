// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend: start-up, the message check, the flip and its pacing, the headless
// driver. The program's one frame loop runs unchanged: at each flip the page gets control
// back (Asyncify) until its frame callback says the next 1/60 s is due.
#include <emscripten.h>

#include "platform/kit_web.h"
#include "platform/kit_web_internal.h"

using kit::g;

namespace {

// The page's frame callback hands out one frame per 1/60 s of its clock, whatever the
// display's rate: none on some callbacks of a 120 Hz display, two on some of a 30 Hz one.
// A few frames at most are owed, so a page that was hidden does not race to catch up.
// clang-format off
EM_JS(void, WebStartPacer, (), {
  const pacer = Module.zelvanePacer = {owed: 0, last: null, waiting: null, hidden: false,
                                       step: 1000 / 60};
  const tick = (t) => {
    if (pacer.last !== null) pacer.owed += Math.min(t - pacer.last, 100) / pacer.step;
    pacer.last = t;
    pacer.owed = Math.min(pacer.owed, 4);
    // Within a twentieth of a frame counts as due: a 60 Hz display's callbacks jitter.
    if (pacer.waiting && pacer.owed >= 0.95) {
      pacer.owed -= 1;
      const go = pacer.waiting;
      pacer.waiting = null;
      go();
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
// clang-format on

// clang-format off
EM_ASYNC_JS(void, WebWaitForFrame, (), {
  const pacer = Module.zelvanePacer;
  await new Promise((go) => { pacer.waiting = go; });
});
// clang-format on

// While the page is hidden the game stands still, as the desktop's does out of focus.
// clang-format off
EM_ASYNC_JS(void, WebWaitWhileHidden, (), {
  if (!document.hidden) return;
  await new Promise((go) => {
    const seen = () => {
      if (document.hidden) return;
      document.removeEventListener('visibilitychange', seen);
      Module.zelvanePacer.last = null;
      Module.zelvanePacer.owed = 0;
      go();
    };
    document.addEventListener('visibilitychange', seen);
  });
});
// clang-format on

// clang-format off
EM_JS(int, WebPageHidden, (), { return document.hidden ? 1 : 0; });
EM_JS(int, WebCloseAsked, (), { return Module.zelvaneCloseAsked ? 1 : 0; });
EM_JS(void, WebSetTitle, (const char* title), { document.title = UTF8ToString(title); });
// Below 100 % each frame lasts 100/percent of a 60th of a second, and the sounds play as
// much slower and lower (Web Audio's playback rate), in step with the frame clock.
EM_JS(void, WebSetSpeed, (int percent), {
  Module.zelvanePacer.step = 1000 / 60 * 100 / percent;
  if (Module.zelvaneSetSoundSpeed) Module.zelvaneSetSoundSpeed(percent / 100);
});
// clang-format on

// Headless runs (the test hook) go as fast as they can, letting the page breathe now and
// then so it can report progress.
constexpr int kHeadlessFramesPerYield = 240;

}  // namespace

// The page decides the canvas's size; the choice is only kept.
void KitApplyWindow(int windowed, int scale) {
  KitSetWindowed(windowed);
  KitSetWindowScale(scale);
}

namespace kit {

bool BackendStart() {
  if (!g.headless) {
    WebSetTitle(g.caption.c_str());
    WebStartPacer();
    WebSetSpeed(g.game_speed);
  }
  DrawStart();
  return true;
}

void BackendEnd() {
  DrawEnd();
}

void ShowCaption() {
  WebSetTitle(g.caption.c_str());
}

void PumpWindowMessages() {
  if (WebCloseAsked()) g.closed = true;
  if (!g.closed && WebPageHidden()) {
    SoundSetPaused(true);
    WebWaitWhileHidden();
    SoundSetPaused(false);
  }
}

void PresentFrame() {
  if (!g.headless) Present();
}

void GameSpeedChanged() {
  WebSetSpeed(g.game_speed);
}

void AwaitNextFrame() {
  if (g.headless) {
    if (g.frame % kHeadlessFramesPerYield == 0) emscripten_sleep(0);
  } else {
    WebWaitForFrame();
  }
}

}  // namespace kit

// The page draws the canvas at the largest whole multiple that fits; the setting is kept for
// the settings file.
int KitWindowScale() {
  return g.window_scale;
}

void KitSelectBackBuffer() {}

// clang-format off
EM_JS(void, WebRunFinished, (int code), {
  if (Module.zelvaneRunFinished) Module.zelvaneRunFinished(code);
});
// clang-format on

void KitWebRunFinished(int code) {
  WebRunFinished(code);
}

// The save folder lives in IndexedDB. Emscripten's file system keeps it in memory; after
// every rename into it (the last step of each atomic save) the folder is written back in
// one IndexedDB transaction, so the stored copy is always a whole save.
// clang-format off
EM_ASYNC_JS(void, WebMountSaves, (const char* folder), {
  const path = UTF8ToString(folder);
  try { FS.mkdir(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  await new Promise((done) => FS.syncfs(true, (err) => {
    if (err) console.warn('zelvane: the saves could not be read', err);
    done();
  }));
  let pending = false;
  const store = () => {
    if (pending) return;
    pending = true;
    setTimeout(() => {
      pending = false;
      FS.syncfs(false, (err) => { if (err) console.warn('zelvane: the save was not stored', err); });
    }, 0);
  };
  const rename = FS.rename;
  FS.rename = function(from, to) {
    const result = rename.apply(this, arguments);
    if (String(to).startsWith(path + '/')) store();
    return result;
  };
});
// clang-format on

void KitWebMountSaves(const char* save_folder) {
  if (save_folder) WebMountSaves(save_folder);
}
