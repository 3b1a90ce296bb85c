// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, shut-down, the message loop, the flip and the headless driver.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit_internal.h"

namespace kit {
KitState g;

// Pictures first (the menu after the title needs some), then fonts and sounds, while at least half
// the frame is left before it is due; under vsync, where that is not known, one a frame. Nothing
// before the first frame is shown: that one is on screen as soon as it can be.
void LoadAheadInSpareTime() {
  if (g.headless || g.frame == 0) return;
  const int64_t due = FrameDueNs();
  for (int done = 0;; ++done) {
    if (due == 0 ? done > 0 : NowNs() > due - kFrameNs / 2) return;
    if (!LoadNextPictureAhead() && !OpenNextFontAhead() && !LoadNextSoundAhead()) return;
  }
}

std::string FilePath(const char* name) {
  if (!name) return std::string();
  if (!g.resolver) return name;
  char path[4096];
  return g.resolver(name, path, sizeof path) ? std::string(path) : std::string();
}
}  // namespace kit

using kit::g;

void KitSetCaption(const char* utf8) {
  g.caption = utf8 ? utf8 : "";
  if (g.window) SDL_SetWindowTitle(g.window, g.caption.c_str());
}
void KitSetIconPath(const char* path) {
  g.icon_path = path ? path : "";
}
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
  return g.window && !g.headless ? kit::VideoWindowScale() : g.window_scale;
}
void KitSetLoadAhead(int on) {
  g.load_ahead = on != 0;
}
void KitSetGameSpeed(int percent) {
  g.game_speed = percent < 50 ? 50 : percent > 100 ? 100 : percent;
}
int KitGameSpeed() {
  return g.game_speed;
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

namespace {

// The drivers SDL falls back to when it finds no display: they draw into memory, so a game
// started on one runs with no window anywhere. Chosen on purpose through SDL_VIDEODRIVER,
// they are the player's business.
bool DriverShowsWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && asked[0] != '\0') return true;
  for (const char* blind : {"offscreen", "dummy", "evdev"}) {
    if (std::strcmp(driver, blind) == 0) return false;
  }
  return true;
}

std::string NoDisplayReason() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool has_x11 = x11 && x11[0] != '\0';
  const bool has_wayland = wayland && wayland[0] != '\0';
  if (!has_x11 && !has_wayland) {
    return "no display found: DISPLAY and WAYLAND_DISPLAY are unset; start the game in a "
           "graphical session";
  }
  const std::string x11_named = has_x11 ? std::string("DISPLAY=") + x11 : "";
  const std::string wayland_named = has_wayland ? std::string("WAYLAND_DISPLAY=") + wayland : "";
  const std::string named = has_x11 && has_wayland
                                ? "neither " + x11_named + " nor " + wayland_named + " can"
                                : (has_x11 ? x11_named : wayland_named) + " cannot";
  return "no display found: " + named +
         " be opened; start the game in a graphical session, "
         "or check the variable";
}

}  // namespace

const char* KitStartError() {
  return g.start_error.c_str();
}

int KitStart() {
  if (g.started) return 0;
  g.focused = true;
  g.frame = 0;
  g.calls_without_flip = 0;
  g.playback_held = false;
  g.frame_log = g.frame_log || g.headless;
  g.frame_sounds.Clear();
  g.frame_texts.Clear();
  g.frame_images.clear();
  // A full play frame's worth: no allocation once running.
  g.frame_sounds.Reserve(1024, 64);
  g.frame_texts.Reserve(4096, 128);
  g.frame_images.reserve(1024);
  if (g.headless || g.seed_set) {
    g.rng.seed(g.seed);
  } else {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    g.rng.seed(static_cast<uint32_t>(now ^ (now >> 32) ^ SDL_GetPerformanceCounter()));
  }
  // Headless needs no video driver: the software renderer draws on a plain surface.
  Uint32 systems =
      g.headless ? SDL_INIT_TIMER : (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  g.start_error.clear();
  if (SDL_Init(systems) != 0) {
    g.start_error = std::string("no video driver could start (") + SDL_GetError() + ")";
    return -1;
  }
  if (!g.headless && !DriverShowsWindows()) {
    g.start_error = NoDisplayReason();
    SDL_Quit();
    return -1;
  }
  kit::TextPrepare();
  if (!kit::VideoStart()) {
    kit::VideoEnd();
    kit::TextEnd();
    SDL_Quit();
    return -1;
  }
  g.started = true;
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
  // Sound first: its device may still be coming up on a thread that starts and stops SDL's
  // audio, which must be done before another subsystem goes down.
  kit::SoundEnd();
  kit::PadEnd();
  kit::TextEnd();
  kit::VideoEnd();
  SDL_Quit();
  g.started = false;
  // The next start begins open, with every key up, unless told otherwise before it.
  g.closed = false;
  g.input = KitInput{};
  g.frame_input = KitInput{};
  g.pad_controls_held = 0;
  g.pad_used_last = false;
}

namespace {

void HandleEvent(const SDL_Event& e) {
  kit::PadHandleEvent(e);
  switch (e.type) {
    case SDL_QUIT:
      g.closed = true;
      break;
    case SDL_KEYDOWN:
      if (kit::IsFullScreenChord(e.key)) kit::VideoToggleFullScreen();
      // Watching a recording, the keyboard only closes or holds the playback.
      if (g.scripted && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) g.closed = true;
        if (e.key.keysym.scancode == SDL_SCANCODE_SPACE) g.playback_held = !g.playback_held;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      g.needs_present = true;  // the back buffer may be lost: draw the next frame in full
      break;
    case SDL_KEYMAPCHANGED:
      kit::InputKeymapChanged();
      break;
    case SDL_WINDOWEVENT:
      g.needs_present = true;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          g.closed = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          g.focused = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          g.focused = false;
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          kit::VideoDisplayChanged();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace

int KitProcessMessages() {
  if (g.hang_hook && g.hang_limit > 0 && ++g.calls_without_flip >= g.hang_limit) {
    g.calls_without_flip = 0;
    g.hang_hook(g.hang_user);
  }
  kit::PadPump();
  if (!g.started || g.headless) return g.closed ? -1 : 0;
  SDL_Event e;
  while (!g.closed && SDL_PollEvent(&e)) HandleEvent(e);
  if (!g.closed && (!g.focused || g.playback_held)) {
    // Background standstill: sleep in the event queue until focused again or closed.
    kit::SoundSetPaused(true);
    while (!g.closed && (!g.focused || g.playback_held) && SDL_WaitEvent(&e)) HandleEvent(e);
    while (!g.closed && SDL_PollEvent(&e)) HandleEvent(e);
    kit::SoundSetPaused(false);
    kit::VideoResetPacing();
  }
  kit::PadPump();
  return g.closed ? -1 : 0;
}

void KitCloseWindow() {
  g.closed = true;
}

void KitFlip() {
  if (!g.started) return;
  kit::VideoPresent();
  kit::SoundAdvanceFrame();
  ++g.frame;
  g.calls_without_flip = 0;
  if (g.flip_hook) g.flip_hook(g.frame, g.flip_user);
  g.frame_sounds.Clear();
  g.frame_texts.Clear();
  g.frame_images.clear();
  // Input changes only here, between frames, so a frame reads one state throughout and a
  // recording of it replays exactly.
  kit::SampleInput();
}

void KitSetScriptedInput(int scripted) {
  g.scripted = scripted != 0;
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
  // Rejection sampling on the raw 32-bit stream: uniform and the same on every platform.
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
