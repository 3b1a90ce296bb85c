// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend: start-up, the message check, the flip and its pacing, the headless
// driver. The program's one frame loop runs unchanged: at each flip the page gets control
// back (Asyncify) until its frame callback says the next 1/60 s is due.
#include <emscripten.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/kit_web.h"
#include "platform/kit_web_internal.h"

namespace kit {
WebKitState g;

std::string FilePath(const char* name) {
  if (!name) return std::string();
  if (!g.resolver) return name;
  char path[4096];
  return g.resolver(name, path, sizeof path) ? std::string(path) : std::string();
}
}  // namespace kit

using kit::g;

namespace {

// The page's frame callback hands out one frame per 1/60 s of its clock, whatever the
// display's rate: none on some callbacks of a 120 Hz display, two on some of a 30 Hz one.
// A few frames at most are owed, so a page that was hidden does not race to catch up.
// clang-format off
EM_JS(void, WebStartPacer, (), {
  const pacer = Module.zelvanePacer = {owed: 0, last: null, waiting: null, hidden: false};
  const step = 1000 / 60;
  const tick = (t) => {
    if (pacer.last !== null) pacer.owed += Math.min(t - pacer.last, 100) / step;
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

// Headless runs (the test hook) go as fast as they can, letting the page breathe now and
// then so it can report progress.
constexpr int kHeadlessFramesPerYield = 240;

}  // namespace

void KitSetCaption(const char* utf8) {
  g.caption = utf8 ? utf8 : "";
  if (g.started && !g.headless) WebSetTitle(g.caption.c_str());
}
void KitSetIconPath(const char*) {}  // the page's own icon
void KitSetWindowed(int windowed) {
  g.windowed = windowed != 0;
}
void KitSetWindowScale(int scale) {
  g.window_scale = scale > 0 ? scale : 0;
}
void KitSetPathResolver(KitPathResolver resolver) {
  g.resolver = resolver;
}
int KitIsWindowed() {
  return g.windowed ? 1 : 0;
}
int KitWindowScale() {
  return g.window_scale;
}
// The page decides the canvas's size; the choice is only kept.
void KitApplyWindow(int windowed, int scale) {
  KitSetWindowed(windowed);
  KitSetWindowScale(scale);
}
void KitSetHeadless(int headless) {
  if (!g.started) g.headless = headless != 0;
}
void KitSetSeed(uint32_t seed) {
  g.seed = seed;
  g.seed_set = true;
  if (g.started) g.rng.seed(seed);
}
uint32_t KitSeed() {
  return g.seed;
}
const char* KitStartError() {
  return "";
}

int KitStart() {
  if (g.started) return 0;
  g.frame = 0;
  g.calls_without_flip = 0;
  g.frame_log = g.frame_log || g.headless;
  g.frame_sounds.Clear();
  g.frame_texts.Clear();
  g.frame_images.clear();
  g.frame_sounds.Reserve(1024, 64);
  g.frame_texts.Reserve(4096, 128);
  g.frame_images.reserve(1024);
  if (g.headless || g.seed_set) {
    g.rng.seed(g.seed);
  } else {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    g.rng.seed(static_cast<uint32_t>(now ^ (now >> 32)));
  }
  g.started = true;
  if (!g.headless) {
    WebSetTitle(g.caption.c_str());
    WebStartPacer();
  }
  kit::DrawStart();
  kit::InputStart();
  kit::PadStart();
  kit::TextStart();
  kit::SoundStart();
  kit::PadSyncVirtual();
  kit::SampleInput();
  return 0;
}

void KitEnd() {
  if (!g.started) return;
  kit::SoundEnd();
  kit::PadEnd();
  kit::TextEnd();
  kit::DrawEnd();
  g.started = false;
  g.closed = false;
  g.input = KitInput{};
  g.frame_input = KitInput{};
}

int KitProcessMessages() {
  if (g.hang_hook && g.hang_limit > 0 && ++g.calls_without_flip >= g.hang_limit) {
    g.calls_without_flip = 0;
    g.hang_hook(g.hang_user);
  }
  kit::PadPump();
  if (!g.started || g.headless) return g.closed ? -1 : 0;
  if (WebCloseAsked()) g.closed = true;
  if (!g.closed && WebPageHidden()) {
    kit::SoundSetPaused(true);
    WebWaitWhileHidden();
    kit::SoundSetPaused(false);
  }
  kit::PadPump();
  return g.closed ? -1 : 0;
}

void KitCloseWindow() {
  g.closed = true;
}

void KitSelectBackBuffer() {}

void KitFlip() {
  if (!g.started) return;
  if (!g.headless) kit::Present();
  kit::SoundAdvanceFrame();
  ++g.frame;
  g.calls_without_flip = 0;
  if (g.flip_hook) g.flip_hook(g.frame, g.flip_user);
  g.frame_sounds.Clear();
  g.frame_texts.Clear();
  g.frame_images.clear();
  if (g.headless) {
    if (g.frame % kHeadlessFramesPerYield == 0) emscripten_sleep(0);
  } else {
    WebWaitForFrame();
  }
  kit::SampleInput();
}

void KitSetScriptedInput(int scripted) {
  g.scripted = scripted != 0;
}
// The page has fetched and decoded every file before the game starts, so a load is always
// finished when it returns.
void KitSetLoadAhead(int) {}
void KitSetGameSpeed(int percent) {
  g.game_speed = percent < 50 ? 50 : percent > 100 ? 100 : percent;
}
int KitGameSpeed() {
  return g.game_speed;
}

void KitSetFrameLog(int on) {
  g.frame_log = on != 0 || g.headless;
}
void KitSetFlipHook(KitFlipHook hook, void* user) {
  g.flip_hook = hook;
  g.flip_user = user;
}
void KitSetHangHook(KitHangHook hook, void* user, int limit) {
  g.hang_hook = hook;
  g.hang_user = user;
  g.hang_limit = limit;
  g.calls_without_flip = 0;
}

int KitRandom(int max) {
  if (max <= 0) return 0;
  // The desktop's rejection sampling on the same 32-bit stream.
  const uint64_t range = static_cast<uint64_t>(max) + 1;
  const uint64_t limit = (uint64_t{1} << 32) / range * range;
  uint64_t v;
  do {
    v = g.rng();
  } while (v >= limit);
  return static_cast<int>(v % range);
}

int KitFrameSoundCount() {
  return g.frame_sounds.Count();
}
const char* KitFrameSound(int i) {
  return g.frame_sounds.At(i);
}
int KitFrameTextCount() {
  return g.frame_texts.Count();
}
const char* KitFrameText(int i) {
  return g.frame_texts.At(i);
}
int KitFrameImageDrawCount() {
  return static_cast<int>(g.frame_images.size());
}
const KitImageDraw* KitFrameImageDraw(int i) {
  if (i < 0 || i >= KitFrameImageDrawCount()) return nullptr;
  return &g.frame_images[i];
}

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
