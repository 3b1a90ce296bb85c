// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's core, the same for every backend: settings, start-up and shut-down around the
// backend's own, the message check, the flip with its hooks and frame log, random numbers.
#include <chrono>
#include <string>

#include "platform/kit_state.h"

namespace kit {
KitState g;

std::string FilePath(const char* name) {
  if (!name) return std::string();
  if (!g.resolver) return name;
  char path[4096];
  return g.resolver(name, path, sizeof path) ? std::string(path) : std::string();
}

int64_t FrameDurationNs() {
  return kFrameNs * 100 / g.game_speed;
}
}  // namespace kit

using kit::g;

void KitSetCaption(const char* utf8) {
  g.caption = utf8 ? utf8 : "";
  if (g.started && !g.headless) kit::ShowCaption();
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
void KitSetLoadAhead(int on) {
  g.load_ahead = on != 0;
}
void KitSetGameSpeed(int percent) {
  const int speed = percent < 50 ? 50 : percent > 100 ? 100 : percent;
  if (speed == g.game_speed) return;
  g.game_speed = speed;
  if (g.started && !g.headless) kit::GameSpeedChanged();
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
const char* KitStartError() {
  return g.start_error.c_str();
}

int KitStart() {
  if (g.started) return 0;
  g.frame = 0;
  g.calls_without_flip = 0;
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
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    g.rng.seed(static_cast<uint32_t>(now ^ (now >> 32) ^ wall ^ (wall >> 32)));
  }
  g.start_error.clear();
  if (!kit::BackendStart()) return -1;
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
  // Sound first: the SDL device may still be coming up on a thread that starts and stops
  // SDL's audio, which must be done before another subsystem goes down.
  kit::SoundEnd();
  kit::PadEnd();
  kit::TextEnd();
  kit::BackendEnd();
  g.started = false;
  // The next start begins open, with every key up, unless told otherwise before it.
  g.closed = false;
  g.input = KitInput{};
  g.frame_input = KitInput{};
  g.pad_controls_held = 0;
  g.pad_used_last = false;
}

int KitProcessMessages() {
  if (g.hang_hook && g.hang_limit > 0 && ++g.calls_without_flip >= g.hang_limit) {
    g.calls_without_flip = 0;
    g.hang_hook(g.hang_user);
  }
  kit::PadPump();
  if (!g.started || g.headless) return g.closed ? -1 : 0;
  kit::PumpWindowMessages();
  kit::PadPump();
  return g.closed ? -1 : 0;
}

void KitCloseWindow() {
  g.closed = true;
}

void KitFlip() {
  if (!g.started) return;
  kit::PresentFrame();
  kit::SoundAdvanceFrame();
  ++g.frame;
  g.calls_without_flip = 0;
  if (g.flip_hook) g.flip_hook(g.frame, g.flip_user);
  g.frame_sounds.Clear();
  g.frame_texts.Clear();
  g.frame_images.clear();
  kit::AwaitNextFrame();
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

void KitDrawTextDefault(int x, int y, const char* utf8, uint32_t color) {
  if (!g.default_font_tried) {
    g.default_font_tried = true;
    g.default_font = KitCreateFont(nullptr, 16, 6, KIT_FONT_PLAIN);
  }
  KitDrawText(x, y, utf8, color, g.default_font, 0);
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
