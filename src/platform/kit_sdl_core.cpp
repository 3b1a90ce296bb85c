// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend's start-up and shut-down, and the window's events.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit_internal.h"

namespace kit {
SdlState sdl;

// Pictures first (the menu after the title needs some), then fonts and sounds, while at least half
// the frame is left before it is due; under vsync, where that is not known, one a frame. Nothing
// before the first frame is shown: that one is on screen as soon as it can be.
void LoadAheadInSpareTime() {
  if (g.headless || g.frame == 0) return;
  const int64_t due = FrameDueNs();
  for (int done = 0;; ++done) {
    if (due == 0 ? done > 0 : NowNs() > due - FrameDurationNs() / 2) return;
    if (!LoadNextPictureAhead() && !OpenNextFontAhead() && !LoadNextSoundAhead()) return;
  }
}
}  // namespace kit

using kit::g;
using kit::sdl;

int KitWindowScale() {
  return sdl.window && !g.headless ? kit::VideoWindowScale() : g.window_scale;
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
        if (e.key.keysym.scancode == SDL_SCANCODE_SPACE) sdl.playback_held = !sdl.playback_held;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      sdl.needs_present = true;  // the back buffer may be lost: draw the next frame in full
      break;
    case SDL_KEYMAPCHANGED:
      kit::InputKeymapChanged();
      break;
    case SDL_WINDOWEVENT:
      sdl.needs_present = true;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          g.closed = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          sdl.focused = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          sdl.focused = false;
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

namespace kit {

bool BackendStart() {
  ReturnLargeBlocks();
  sdl.focused = true;
  sdl.playback_held = false;
  // Headless needs no video driver: the software renderer draws on a plain surface.
  Uint32 systems =
      g.headless ? SDL_INIT_TIMER : (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  if (SDL_Init(systems) != 0) {
    g.start_error = std::string("no video driver could start (") + SDL_GetError() + ")";
    return false;
  }
  if (!g.headless && !DriverShowsWindows()) {
    g.start_error = NoDisplayReason();
    SDL_Quit();
    return false;
  }
  TextPrepare();
  if (!VideoStart()) {
    VideoEnd();
    TextEnd();
    SDL_Quit();
    return false;
  }
  return true;
}

void BackendEnd() {
  VideoEnd();
  SDL_Quit();
}

void ShowCaption() {
  if (sdl.window) SDL_SetWindowTitle(sdl.window, g.caption.c_str());
}

void PumpWindowMessages() {
  SDL_Event e;
  while (!g.closed && SDL_PollEvent(&e)) HandleEvent(e);
  if (!g.closed && (!sdl.focused || sdl.playback_held)) {
    // Background standstill: sleep in the event queue until focused again or closed.
    SoundSetPaused(true);
    while (!g.closed && (!sdl.focused || sdl.playback_held) && SDL_WaitEvent(&e)) HandleEvent(e);
    while (!g.closed && SDL_PollEvent(&e)) HandleEvent(e);
    SoundSetPaused(false);
    VideoResetPacing();
  }
}

void PresentFrame() {
  VideoPresent();
}

void AwaitNextFrame() {}

void GameSpeedChanged() {
  PaceSpeedChanged();
  SoundSpeedChanged();
}

}  // namespace kit
